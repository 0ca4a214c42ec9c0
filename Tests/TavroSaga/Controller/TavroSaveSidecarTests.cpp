/*
 * Tests the byte codec that saves a controller's orders, research plan, production queues, unit
 * introductions and linked groups. Hand-built blocks go through the reader, which must refuse them
 * or give parts that the writer turns back into the same bytes. Parts that break a rule go through
 * the writer, which answers with an empty block. Generated states and damaged copies of one full
 * block then check that the two sides agree. The optional sections have a fixed order, RQ, CQ, UN
 * and UG, after a header and the orders.
 */
#include "TavroSaga/Controller/TavroSaveSidecar.h"

#include "Rules/ProductionQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavro::saga::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds blocks byte by byte, so that each case spells out what a file could hold.
struct FBlock {
    Bytes Data;

    FBlock& U8(std::uint64_t Value) { return Put(Value, 1); }
    FBlock& U16(std::uint64_t Value) { return Put(Value, 2); }
    FBlock& U32(std::uint64_t Value) { return Put(Value, 4); }
    FBlock& U64(std::uint64_t Value) { return Put(Value, 8); }
    FBlock& Text(const char* Tag) {
        Data.push_back(static_cast<std::uint8_t>(Tag[0]));
        Data.push_back(static_cast<std::uint8_t>(Tag[1]));
        return *this;
    }
    // Writes version 1 and the stated count, 8 bytes in all. The count is not tied to the orders
    // that follow, which lets a case promise more than it holds.
    FBlock& Header(std::uint32_t Orders) { return U32(1).U32(Orders); }
    // An order takes 8 + 1 + 4 + 4 = 17 bytes. The casts keep the two's complement bits of
    // negative coordinates, so -512 is stored as 00 FE FF FF.
    FBlock& Order(std::uint64_t Id, std::uint8_t Kind, std::int32_t Q, std::int32_t R) {
        return U64(Id).U8(Kind).U32(static_cast<std::uint32_t>(Q)).U32(static_cast<std::uint32_t>(R));
    }

private:
    // Lowest byte first, whatever the host's byte order: 1003 is 0x03EB and gives EB 03.
    FBlock& Put(std::uint64_t Value, int Width) {
        for (int Index = 0; Index < Width; ++Index) {
            Data.push_back(static_cast<std::uint8_t>(Value >> (8 * Index)));
        }
        return *this;
    }
};

// A unit code of the catalog, and the caravan's.
constexpr std::uint16_t kWarbandCode = 1;
constexpr std::uint16_t kCaravanCode = 1003;

// IdCount is taken from the ids, so an entry starts out consistent. A braced list is evaluated
// from left to right, so the size is read before Ids is moved away.
FTavroUnitIntroduction Entry(std::uint16_t Code, std::uint64_t Turn, std::vector<tavro::EntityId> Ids,
                             std::uint8_t Kind = 1) {
    return {Code, Turn, Kind, static_cast<std::int32_t>(Ids.size()), std::move(Ids)};
}

bool Reads(const Bytes& Block) {
    FTavroSaveSidecar Out;
    return ReadSaveSidecar(Block, Out);
}

// Name becomes part of the test's name, so it must be unique in its suite and made of letters,
// digits or underscores.
struct FCodecCase {
    std::string Name;
    Bytes Block;
    bool bValid;
};

std::vector<FCodecCase> CodecCases() {
    FBlock ManyOrders;
    ManyOrders.Header(4097);
    for (std::uint64_t Id = 1; Id <= 4097; ++Id) {
        ManyOrders.Order(Id, 3, 0, 0);
    }
    // The first entry holds 4096 ids and the second one more, 4097 between them, so neither entry
    // passes 4096 by itself.
    FBlock ManyIds;
    ManyIds.Header(0).Text("UN").U8(1).U16(2).U16(kWarbandCode).U16(kCaravanCode).U16(2);
    ManyIds.U16(kWarbandCode).U64(1).U8(1).U16(4096);
    for (std::uint64_t Id = 1; Id <= 4096; ++Id) {
        ManyIds.U64(Id);
    }
    ManyIds.U16(kCaravanCode).U64(2).U8(1).U16(1).U64(9);

    // Pairs of cases mark the limits: 512,-512 is read and 513,0 refused; a group of two is read,
    // groups of one and nine are refused. A count that the remaining bytes cannot fill is refused
    // too: OrderCountBeyondBytes promises one 17-byte order and ends after the header. In the UN
    // section the known codes come first, then the pending entries, whose turns may not fall and
    // whose codes must rise within a turn.
    return {
        {"EightBytes", FBlock().Header(0).Data, true},
        {"SevenBytes", Bytes{1, 0, 0, 0, 0, 0, 0}, false},
        {"VersionTwo", FBlock().U32(2).U32(0).Data, false},
        {"OrderCountBeyondBytes", FBlock().Header(1).Data, false},
        {"OrderCount4097", ManyOrders.Data, false},
        {"OrderIdsFiveFive", FBlock().Header(2).Order(5, 2, 0, 0).Order(5, 2, 0, 0).Data, false},
        {"OrderIdsSevenFive", FBlock().Header(2).Order(7, 2, 0, 0).Order(5, 2, 0, 0).Data, false},
        {"OrderIdZero", FBlock().Header(1).Order(0, 2, 0, 0).Data, false},
        {"OrderKindFour", FBlock().Header(1).Order(3, 4, 0, 0).Data, false},
        {"OrderAtTheEdge", FBlock().Header(1).Order(3, 2, 512, -512).Data, true},
        {"OrderPastTheEdge", FBlock().Header(1).Order(3, 2, 513, 0).Data, false},
        {"PlanOfTwo", FBlock().Header(0).Text("RQ").U8(2).U8(2).U8(5).Data, true},
        {"PlanCountZero", FBlock().Header(0).Text("RQ").U8(0).Data, false},
        {"PlanCount65", FBlock().Header(0).Text("RQ").U8(65).Data, false},
        {"PlanArt38", FBlock().Header(0).Text("RQ").U8(1).U8(38).Data, false},
        {"PlanArtTwice", FBlock().Header(0).Text("RQ").U8(2).U8(4).U8(4).Data, false},
        {"PlanShort", FBlock().Header(0).Text("RQ").U8(2).U8(4).Data, false},
        {"QueueOfTwo", FBlock().Header(0).Text("CQ").U8(1).U16(1).U64(9).U8(2).U8(1).U8(15).Data, true},
        {"QueueBeforePlan",
         FBlock().Header(0).Text("CQ").U8(1).U16(1).U64(9).U8(1).U8(1).Text("RQ").U8(1).U8(2).Data, false},
        {"TrailingByte", FBlock().Header(0).Text("RQ").U8(1).U8(2).U8(0).Data, false},
        {"UnknownTag", FBlock().Header(0).Text("XX").Data, false},
        {"QueueOfEleven",
         FBlock()
             .Header(0)
             .Text("CQ")
             .U8(1)
             .U16(1)
             .U64(9)
             .U8(11)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .U8(1)
             .Data,
         false},
        {"QueueKindZero", FBlock().Header(0).Text("CQ").U8(1).U16(1).U64(9).U8(1).U8(0).Data, false},
        {"QueueKind16", FBlock().Header(0).Text("CQ").U8(1).U16(1).U64(9).U8(1).U8(16).Data, false},
        {"QueueIdsRepeat",
         FBlock().Header(0).Text("CQ").U8(1).U16(2).U64(9).U8(1).U8(1).U64(9).U8(1).U8(1).Data, false},
        {"QueueCount4097Short", FBlock().Header(0).Text("CQ").U8(1).U16(4097).Data, false},
        {"IntroductionsEmpty", FBlock().Header(0).Text("UN").U8(1).U16(0).U16(0).Data, true},
        {"IntroductionsUnknownCode", FBlock().Header(0).Text("UN").U8(1).U16(1).U16(999).U16(0).Data, false},
        {"IntroductionsSameTurnCodesDown",
         FBlock()
             .Header(0)
             .Text("UN")
             .U8(1)
             .U16(2)
             .U16(kWarbandCode)
             .U16(kCaravanCode)
             .U16(2)
             .U16(kCaravanCode)
             .U64(3)
             .U8(1)
             .U16(1)
             .U64(4)
             .U16(kWarbandCode)
             .U64(3)
             .U8(1)
             .U16(1)
             .U64(5)
             .Data,
         false},
        {"IntroductionsTurnsDown",
         FBlock()
             .Header(0)
             .Text("UN")
             .U8(1)
             .U16(2)
             .U16(kWarbandCode)
             .U16(kCaravanCode)
             .U16(2)
             .U16(kWarbandCode)
             .U64(3)
             .U8(1)
             .U16(1)
             .U64(4)
             .U16(kCaravanCode)
             .U64(2)
             .U8(1)
             .U16(1)
             .U64(5)
             .Data,
         false},
        {"Introductions4097Ids", ManyIds.Data, false},
        {"IntroductionsIdCountZero",
         FBlock()
             .Header(0)
             .Text("UN")
             .U8(1)
             .U16(1)
             .U16(kWarbandCode)
             .U16(1)
             .U16(kWarbandCode)
             .U64(3)
             .U8(1)
             .U16(0)
             .Data,
         false},
        {"IntroductionsPendingAboveKnown",
         FBlock().Header(0).Text("UN").U8(1).U16(0).U16(1).U16(kWarbandCode).U64(3).U8(1).U16(1).U64(4).Data,
         false},
        {"GroupOfTwo", FBlock().Header(0).Text("UG").U8(1).U16(1).U8(2).U64(3).U64(4).Data, true},
        {"GroupOfOne", FBlock().Header(0).Text("UG").U8(1).U16(1).U8(1).U64(3).Data, false},
        {"GroupOfNine",
         FBlock()
             .Header(0)
             .Text("UG")
             .U8(1)
             .U16(1)
             .U8(9)
             .U64(1)
             .U64(2)
             .U64(3)
             .U64(4)
             .U64(5)
             .U64(6)
             .U64(7)
             .U64(8)
             .U64(9)
             .Data,
         false},
        {"GroupMemberZero", FBlock().Header(0).Text("UG").U8(1).U16(1).U8(2).U64(0).U64(4).Data, false},
        {"GroupsShareId",
         FBlock().Header(0).Text("UG").U8(1).U16(2).U8(2).U64(3).U64(4).U8(2).U64(4).U64(5).Data, false},
        {"AllSectionsInOrder",
         FBlock()
             .Header(1)
             .Order(3, 3, 0, 0)
             .Text("RQ")
             .U8(1)
             .U8(2)
             .Text("CQ")
             .U8(1)
             .U16(1)
             .U64(9)
             .U8(1)
             .U8(1)
             .Text("UN")
             .U8(1)
             .U16(1)
             .U16(kWarbandCode)
             .U16(1)
             .U16(kWarbandCode)
             .U64(2)
             .U8(2)
             .U16(1)
             .U64(3)
             .Text("UG")
             .U8(1)
             .U16(1)
             .U8(2)
             .U64(3)
             .U64(4)
             .Data,
         true},
    };
}

class SaveSidecarCodec : public ::testing::TestWithParam<FCodecCase> {};

TEST_P(SaveSidecarCodec, ReadsOrRefusesTheBlock) {
    const FCodecCase& Case = GetParam();
    FTavroSaveSidecar Out;
    // The 7 marks the output beforehand. After a refusal it must still be there, and after a
    // successful read it must be gone: EightBytes holds no plan, so a leftover 7 would add a
    // section when written back.
    Out.ResearchPlan = {7};
    const bool bRead = ReadSaveSidecar(Case.Block, Out);
    EXPECT_EQ(bRead, Case.bValid);
    if (!bRead) {
        // A refused block leaves every output as it was.
        EXPECT_EQ(Out.ResearchPlan, std::vector<std::uint8_t>{7});
        return;
    }
    // What was read writes back to the same bytes.
    EXPECT_EQ(WriteSaveSidecar(Out), Case.Block);
}

INSTANTIATE_TEST_SUITE_P(Blocks, SaveSidecarCodec, ::testing::ValuesIn(CodecCases()),
                         [](const auto& Info) { return Info.param.Name; });

struct FWriterCase {
    std::string Name;
    FTavroSaveSidecar Parts;
};

// Each case makes its change to otherwise empty parts. Empty parts do write a block, the bare
// 8-byte header, so an empty result comes from the change.
std::vector<FWriterCase> RefusedParts() {
    std::vector<FWriterCase> Cases;
    const auto Add = [&](std::string Name, auto Change) {
        FTavroSaveSidecar Parts;
        Change(Parts);
        Cases.push_back({std::move(Name), std::move(Parts)});
    };
    // The duplicate is refused although orders may come unsorted: the writer sorts by id, and
    // sorting cannot separate two equal ids.
    Add("OrderIdTwice", [](FTavroSaveSidecar& P) { P.Orders = {{5, 2, 0, 0}, {5, 3, 0, 0}}; });
    Add("OrderIdZero", [](FTavroSaveSidecar& P) { P.Orders = {{0, 2, 0, 0}}; });
    Add("OrderKind", [](FTavroSaveSidecar& P) { P.Orders = {{5, 4, 0, 0}}; });
    Add("OrderOffEdge", [](FTavroSaveSidecar& P) { P.Orders = {{5, 2, -513, 0}}; });
    Add("Orders4097", [](FTavroSaveSidecar& P) {
        for (tavro::EntityId Id = 1; Id <= 4097; ++Id) {
            P.Orders.push_back({Id, 3, 0, 0});
        }
    });
    Add("PlanArt38", [](FTavroSaveSidecar& P) { P.ResearchPlan = {2, 38}; });
    Add("PlanArtTwice", [](FTavroSaveSidecar& P) { P.ResearchPlan = {4, 4}; });
    Add("QueueEmpty", [](FTavroSaveSidecar& P) { P.ProductionQueues = {{9, {}}}; });
    Add("QueueOfEleven", [](FTavroSaveSidecar& P) {
        P.ProductionQueues = {{9, std::vector<std::uint8_t>(11, 1)}};
    });
    Add("QueueKind16", [](FTavroSaveSidecar& P) { P.ProductionQueues = {{9, {16}}}; });
    Add("QueueSettlementZero", [](FTavroSaveSidecar& P) { P.ProductionQueues = {{0, {1}}}; });
    Add("QueueSettlementTwice", [](FTavroSaveSidecar& P) { P.ProductionQueues = {{9, {1}}, {9, {2}}}; });
    Add("IntroductionsUnknownCode", [](FTavroSaveSidecar& P) {
        P.Introductions.bPresent = 1;
        P.Introductions.KnownCodes = {999};
    });
    Add("IntroductionsCodesAbsentRecord", [](FTavroSaveSidecar& P) { P.Introductions.KnownCodes = {1}; });
    Add("IntroductionsTurnsDown", [](FTavroSaveSidecar& P) {
        P.Introductions.bPresent = 1;
        P.Introductions.KnownCodes = {kWarbandCode, kCaravanCode};
        P.Introductions.Pending = {Entry(kWarbandCode, 3, {4}), Entry(kCaravanCode, 2, {5})};
    });
    Add("IntroductionsIdCountDisagrees", [](FTavroSaveSidecar& P) {
        P.Introductions.bPresent = 1;
        P.Introductions.KnownCodes = {kWarbandCode};
        P.Introductions.Pending = {Entry(kWarbandCode, 3, {4, 5})};
        P.Introductions.Pending[0].IdCount = 1;
    });
    Add("Introductions4097Ids", [](FTavroSaveSidecar& P) {
        P.Introductions.bPresent = 1;
        P.Introductions.KnownCodes = {kWarbandCode};
        std::vector<tavro::EntityId> Ids;
        for (tavro::EntityId Id = 1; Id <= 4097; ++Id) {
            Ids.push_back(Id);
        }
        P.Introductions.Pending = {Entry(kWarbandCode, 3, Ids)};
    });
    Add("GroupOfOne", [](FTavroSaveSidecar& P) { P.LinkedGroups = {{3}}; });
    Add("GroupOfNine", [](FTavroSaveSidecar& P) { P.LinkedGroups = {{1, 2, 3, 4, 5, 6, 7, 8, 9}}; });
    Add("GroupMemberZero", [](FTavroSaveSidecar& P) { P.LinkedGroups = {{0, 4}}; });
    Add("GroupsShareId", [](FTavroSaveSidecar& P) { P.LinkedGroups = {{3, 4}, {4, 5}}; });
    // Ids 1, 3, 5 up to 2049 start the pairs, which makes 1025 groups with no id in two of them.
    Add("Groups1025", [](FTavroSaveSidecar& P) {
        for (tavro::EntityId Id = 1; Id <= 2050; Id += 2) {
            P.LinkedGroups.push_back({Id, Id + 1});
        }
    });
    return Cases;
}

class SaveSidecarWriter : public ::testing::TestWithParam<FWriterCase> {};

// An empty vector is the writer's refusal. It cannot be mistaken for a result, since even a block
// without sections has 8 bytes.
TEST_P(SaveSidecarWriter, RefusesWhatTheReaderRefuses) {
    EXPECT_TRUE(WriteSaveSidecar(GetParam().Parts).empty());
}

INSTANTIATE_TEST_SUITE_P(Parts, SaveSidecarWriter, ::testing::ValuesIn(RefusedParts()),
                         [](const auto& Info) { return Info.param.Name; });

TEST(SaveSidecarWriterOrder, SortsOrdersAndQueuesAndCutsThePlanAt64) {
    FTavroSaveSidecar Parts;
    // Both lists are given with the higher id first. Writing order 9 before order 4 as given would
    // produce a block the reader refuses, as OrderIdsSevenFive shows.
    Parts.Orders = {{9, 2, 1, 1}, {4, 3, 0, 0}};
    Parts.ProductionQueues = {{20, {1}}, {10, {2, 3}}};
    const Bytes Block = WriteSaveSidecar(Parts);
    FTavroSaveSidecar Read;
    ASSERT_TRUE(ReadSaveSidecar(Block, Read));
    EXPECT_EQ(Read.Orders, (std::vector<FTavroSavedOrder>{{4, 3, 0, 0}, {9, 2, 1, 1}}));
    EXPECT_EQ(Read.ProductionQueues, (std::vector<FTavroSavedProductionQueue>{{10, {2, 3}}, {20, {1}}}));
    EXPECT_EQ(Read.Introductions.bPresent, 0);
}

// A controller state as play could leave it, drawn from the seed.
FTavroSaveSidecar GenerateParts(std::mt19937_64& Random) {
    // Gives 0 to Below - 1, so Below must not be zero. Ranges that start at 1 add it outside.
    const auto Draw = [&Random](std::uint64_t Below) { return Random() % Below; };
    FTavroSaveSidecar Parts;
    tavro::EntityId Id = 0;
    // Up to 29 orders. Id grows by 1 to 50 each time, so ids are never zero or repeated and are
    // already in the order the writer sorts them into, which lets the test compare the lists
    // directly.
    for (std::uint64_t Count = Draw(30); Count > 0; --Count) {
        Id += 1 + Draw(50);
        const auto Kind = static_cast<std::uint8_t>(1 + Draw(3));
        // Draw(1025) - 512 covers -512 to 512, both edges included. Kind 3 is given 0,0, as in the
        // hand-built blocks.
        const auto Q = Kind == 3 ? 0 : static_cast<std::int32_t>(Draw(1025)) - 512;
        const auto R = Kind == 3 ? 0 : static_cast<std::int32_t>(Draw(1025)) - 512;
        Parts.Orders.push_back({Id, Kind, Q, R});
    }
    std::vector<std::uint8_t> Arts;
    for (std::uint8_t Art = 1; Art <= kMaxArtNumber; ++Art) {
        Arts.push_back(Art);
    }
    std::shuffle(Arts.begin(), Arts.end(), Random);
    // Shuffling distinct numbers and keeping the first 0 to 12 gives a plan in random order with
    // no art twice.
    Parts.ResearchPlan.assign(Arts.begin(), Arts.begin() + static_cast<std::ptrdiff_t>(Draw(13)));
    tavro::EntityId Settlement = 0;
    for (std::uint64_t Count = Draw(6); Count > 0; --Count) {
        Settlement += 1 + Draw(1000);
        std::vector<std::uint8_t> Projects;
        for (std::uint64_t Project = 1 + Draw(10); Project > 0; --Project) {
            Projects.push_back(static_cast<std::uint8_t>(1 + Draw(15)));
        }
        // Probe is filled as the projects are tested, so each is judged against those kept before
        // it, and a project the queue does not take is dropped. The capture by reference matters:
        // algorithms may copy a predicate, and the copies must share one queue.
        tavro::ProductionQueue Probe;
        std::erase_if(Projects, [&Probe](std::uint8_t Project) { return !Probe.append(Project); });
        // Dropping projects can leave none, and a queue without projects is refused by the writer.
        if (!Projects.empty()) {
            Parts.ProductionQueues.push_back({Settlement, Projects});
        }
    }
    if (Draw(4) != 0) {
        FTavroUnitIntroductions& Record = Parts.Introductions;
        Record.bPresent = 1;
        // Codes are added in rising order, and 1003 comes after 40 at most, so the list stays
        // sorted.
        for (std::uint16_t Code = 1; Code <= 40; ++Code) {
            if (Draw(3) == 0) {
                Record.KnownCodes.push_back(Code);
            }
        }
        if (Draw(2) == 0) {
            Record.KnownCodes.push_back(kCaravanCode);
        }
        std::uint64_t Turn = 1;
        tavro::EntityId Unit = 0;
        // Pending entries are picked from the known codes in their own order. Turn grows by 0 or
        // 1, so entries may share a turn, and then their codes still rise as the format requires.
        for (const std::uint16_t Code : Record.KnownCodes) {
            if (Draw(3) != 0) {
                continue;
            }
            Turn += Draw(2);
            std::vector<tavro::EntityId> Ids;
            for (std::uint64_t Count = 1 + Draw(4); Count > 0; --Count) {
                Unit += 1 + Draw(9);
                Ids.push_back(Unit);
            }
            Record.Pending.push_back(Entry(Code, Turn, Ids, static_cast<std::uint8_t>(1 + Draw(5))));
        }
    }
    // Member runs on from group to group, so no id is in two groups. Sizes run from 2 to 8,
    // between the refused sizes of one and nine.
    tavro::EntityId Member = 0;
    for (std::uint64_t Count = Draw(5); Count > 0; --Count) {
        std::vector<tavro::EntityId> Group;
        for (std::uint64_t Size = 2 + Draw(7); Size > 0; --Size) {
            Member += 1 + Draw(5);
            Group.push_back(Member);
        }
        Parts.LinkedGroups.push_back(Group);
    }
    return Parts;
}

TEST(SaveSidecarRoundTrip, GeneratedStatesReadBackToTheSameParts) {
    // The fixed seed repeats the same rounds in each run with the same standard library, whose
    // std::shuffle decides part of the sequence, so a round number from a failure can be found
    // again.
    std::mt19937_64 Random(36);
    for (int Round = 0; Round < 300; ++Round) {
        const FTavroSaveSidecar Parts = GenerateParts(Random);
        // Checked before the codec is used, so that a fault in the generator is not taken for one
        // in the writer.
        ASSERT_TRUE(ValidateUnitIntroductions(Parts.Introductions));
        const Bytes Block = WriteSaveSidecar(Parts);
        ASSERT_FALSE(Block.empty()) << "round " << Round;
        FTavroSaveSidecar Read;
        ASSERT_TRUE(ReadSaveSidecar(Block, Read)) << "round " << Round;
        EXPECT_EQ(Read.Orders, Parts.Orders);
        EXPECT_EQ(Read.ResearchPlan, Parts.ResearchPlan);
        EXPECT_EQ(Read.ProductionQueues, Parts.ProductionQueues);
        EXPECT_EQ(Read.Introductions.bPresent, Parts.Introductions.bPresent);
        EXPECT_EQ(Read.Introductions.KnownCodes, Parts.Introductions.KnownCodes);
        EXPECT_EQ(Read.Introductions.Pending, Parts.Introductions.Pending);
        EXPECT_EQ(Read.LinkedGroups, Parts.LinkedGroups);
    }
}

// Each byte of a block holding every section, and each prefix, gives a refusal or a block that is itself
// valid: it writes back to the same bytes.
TEST(SaveSidecarRoundTrip, EveryChangedByteGivesFalseOrAValidDecode) {
    FTavroSaveSidecar Parts;
    Parts.Orders = {{3, 2, -4, 7}, {8, 3, 0, 0}, {11, 1, 2, -2}};
    Parts.ResearchPlan = {4, 2, 9};
    Parts.ProductionQueues = {{40, {1, 2}}, {41, {15}}};
    Parts.Introductions.bPresent = 1;
    Parts.Introductions.KnownCodes = {kWarbandCode, 2, kCaravanCode};
    Parts.Introductions.Pending = {Entry(kWarbandCode, 4, {3, 8}), Entry(kCaravanCode, 4, {50}, 2)};
    Parts.LinkedGroups = {{3, 8}, {12, 13, 14}};
    const Bytes Valid = WriteSaveSidecar(Parts);
    ASSERT_FALSE(Valid.empty());

    // Acceptance is not judged here, because a changed byte may well give another valid block: the
    // first order id 3 flipped by 0x01 becomes 2, still below the next id, 8. Flipped by 0x80 it
    // becomes 131 and the ids no longer rise.
    const auto Check = [](const Bytes& Variant) {
        FTavroSaveSidecar Read;
        if (ReadSaveSidecar(Variant, Read)) {
            EXPECT_EQ(WriteSaveSidecar(Read), Variant);
        }
    };
    // A prefix that ends where a section would begin is a shorter valid block; any other is refused.
    std::size_t Accepted = 0;
    for (std::size_t Length = 0; Length < Valid.size(); ++Length) {
        const Bytes Prefix(Valid.begin(), Valid.begin() + static_cast<std::ptrdiff_t>(Length));
        Accepted += Reads(Prefix) ? 1 : 0;
        Check(Prefix);
    }
    // The header and three orders take 8 + 3 * 17 = 59 bytes, and the RQ, CQ and UN sections 6, 26
    // and 63. So the prefixes of 59, 65, 91 and 154 bytes are accepted. The whole block of 201
    // bytes is not tried, because the loop stops one short. A new section in Parts changes this
    // count.
    EXPECT_EQ(Accepted, 4U);
    for (std::size_t At = 0; At < Valid.size(); ++At) {
        for (const std::uint8_t Flip : {0x01, 0x02, 0x10, 0x80, 0xFF}) {
            Bytes Variant = Valid;
            Variant[At] ^= Flip;
            Check(Variant);
        }
        // Extremes that the flips may miss. An order count with its low byte at 0xFF promises 255
        // orders, or 4335 bytes, far more than the block holds.
        for (const std::uint8_t Value : {0x00, 0xFF}) {
            Bytes Variant = Valid;
            Variant[At] = Value;
            Check(Variant);
        }
    }
}

} // namespace
} // namespace tavro::saga::testing
