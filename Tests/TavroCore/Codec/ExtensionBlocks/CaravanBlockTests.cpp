/*
 * Tests the codec of the supply caravan block: its byte layout, the rule revisions it depends on,
 * and the message given for each kind of invalid state. Most tests are tables of cases. Each case
 * takes a fresh skirmish state, changes it and compares the codec's error with the expected text,
 * where an empty text means the state is accepted. Because checks can mask one another, a case
 * often adjusts cargo, camps or ledger as well, so that the rule it names is the one that decides.
 */
#include "Support/ByteSweep.h"
#include "Support/MatchBlockFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavro::test {
namespace {

const BlockCodec codec = caravanCodec();

// Works on its own copy, so no change leaks from one case into the next.
SimulationState with(const std::function<void(SimulationState&)>& change) {
    SimulationState state = skirmishState();
    change(state);
    return state;
}

// Returns a reference into the state, so assignments through it alter the state being prepared.
// The caravan list must not be empty.
SupplyCaravan& caravan(SimulationState& s) {
    return s.supplyCaravans()[0];
}

TEST(CaravanBlock, RoundTripsItsCaravansCampsAndBytes) {
    SimulationState state = skirmishState();
    Explorer idle = state.explorers()[0];
    // The block refuses more caravans than explorers, so the second caravan needs an explorer with
    // the same id and owner.
    idle.id = 31;
    state.explorers().push_back(idle);
    state.supplyCaravans().push_back(SupplyCaravan{31, 1, 0, {0, 0}, 3, 0});
    // Camps of one owner are held in r, then q order.
    state.supplyCamps() = {SupplyCamp{1, {0, 3}, 8}, SupplyCamp{1, {-2, 3}, 1}};
    // Both camps have r = 3, so q decides: the swap puts -2 before 0, the order the codec accepts.
    std::swap(state.supplyCamps()[0], state.supplyCamps()[1]);
    // A second copy of the debit, so that recorded purchases cover the added cargo and stock.
    state.treasuryLedger().push_back(state.treasuryLedger()[0]);
    const Bytes bytes = codec.bytes(state);
    // A count of 8 bytes precedes each list: 8 + 70 for two caravans, then 8 + 36 for two camps,
    // 122 in all.
    EXPECT_EQ(bytes.size(), 8u + 2 * 35 + 8 + 2 * 18);
    const SimulationState read = codec.readInto(state, bytes);
    EXPECT_EQ(read.supplyCaravans(), state.supplyCaravans());
    EXPECT_EQ(read.supplyCamps(), state.supplyCamps());
    EXPECT_EQ(codec.bytes(read), bytes);
}

TEST(CaravanBlock, ExistsOnlyUnderSupplyCaravanRules) {
    SimulationState state = skirmishState();
    // The state still holds its caravans, but under this revision they are not written, and
    // reading an empty block gives empty lists.
    state.matchRules().gameplayRevision = 18;
    EXPECT_TRUE(codec.bytes(state).empty());
    const SimulationState read = codec.readInto(state, {});
    EXPECT_TRUE(read.supplyCaravans().empty());
    EXPECT_TRUE(read.supplyCamps().empty());
}

// One row of a table: the name is printed when the case fails, and the message is the exact error
// expected.
struct Case {
    const char* name;
    std::function<void(SimulationState&)> change;
    const char* message;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(codec.error(with(c.change)), c.message) << c.name;
    }
}

// Moves a state to revision 19 and keeps it valid there. That revision refuses any cargo or camp
// stock, so both are zeroed; a case that wants one of them must set it after this call. It needs
// at least one caravan and one camp.
void revision19(SimulationState& s) {
    s.matchRules().gameplayRevision = 19;
    caravan(s).cargo = 0;
    s.supplyCamps()[0].stock = 0;
}

TEST(CaravanBlock, CaravanIdentityCargoAndTerrainAreChecked) {
    // One message covers many separate checks, so a failing row is told apart only by its name.
    const char* identity = "supply caravan identity, cargo, movement or terrain is invalid";
    expectCases({
        {"more caravans than explorers", [](SimulationState& s) { s.supplyCaravans().push_back(caravan(s)); },
         "supply caravan count exceeds explorers or bytes"},
        {"explorer 0", [](SimulationState& s) { caravan(s).caravan = 0; }, identity},
        {"unknown explorer", [](SimulationState& s) { caravan(s).caravan = 31; }, identity},
        {"another owner", [](SimulationState& s) { caravan(s).ownerPolity = 2; }, identity},
        {"carries a band", [](SimulationState& s) { s.explorers()[0].band = 7; }, identity},
        {"has movement", [](SimulationState& s) { s.explorers()[0].currentMovement = 1; }, identity},
        {"cargo 25", [](SimulationState& s) { caravan(s).cargo = 25; }, identity},
        {"cargo 24",
         [](SimulationState& s) {
             caravan(s).cargo = 24;
             s.treasuryLedger()[0].goldAmount = 6;
             // 24 is the largest cargo allowed. Two debits of 6 gold keep the check on recorded
             // purchases from refusing it first.
             s.treasuryLedger().push_back(s.treasuryLedger()[0]);
         },
         ""},
        {"phase 3", [](SimulationState& s) { caravan(s).phase = 3; }, identity},
        {"cargo under revision 19",
         [](SimulationState& s) {
             revision19(s);
             // Set after revision19, which would otherwise wipe it back to 0.
             caravan(s).cargo = 1;
         },
         identity},
        {"revision 19", revision19, ""},
        {"owner lacks weaving", [](SimulationState& s) { s.researchStates()[0].masteredArts = 1; }, identity},
        {"on a mountain", [](SimulationState& s) { s.explorers()[0].location = kMountainHex; }, identity},
        {"mountain before terrain movement",
         [](SimulationState& s) {
             // With the cargo and stock cleared, the mountain is the only thing left to refuse.
             revision19(s);
             s.explorers()[0].location = kMountainHex;
         },
         identity},
        {"on water", [](SimulationState& s) { s.explorers()[0].location = kWaterHex; }, identity},
    });
}

TEST(CaravanBlock, RoutesAreChecked) {
    const char* route = "supply caravan route is invalid";
    const char* lost = "lost source cannot support a return or empty route";
    const char* empty = "empty outbound caravan must be at its source";
    // Settlement 11 exists but is not the caravan's own, so the source counts as lost. An unknown
    // one, such as 12 below, makes the route itself invalid.
    const auto rivalSource = [](SimulationState& s) { caravan(s).sourceSettlement = 11; };
    expectCases({
        {"idle with a source",
         [](SimulationState& s) {
             caravan(s).phase = 0;
             // An idle caravan doesn't count as using the camp, so the camp is given stock to
             // avoid the error for empty unreferenced camps.
             s.supplyCamps()[0].stock = 8;
         },
         "idle caravan has a route"},
        {"idle and routeless",
         [](SimulationState& s) {
             // An idle caravan may still hold cargo, here 4, as long as it has neither source nor
             // destination.
             caravan(s) = SupplyCaravan{30, 1, 0, {0, 0}, 4, 0};
         },
         ""},
        {"no source", [](SimulationState& s) { caravan(s).sourceSettlement = 0; }, route},
        {"unknown source", [](SimulationState& s) { caravan(s).sourceSettlement = 12; }, route},
        {"camp on the source",
         [](SimulationState& s) {
             caravan(s).destination = {0, 0};
             // Camp and destination move together; otherwise the route would have no matching
             // camp, which is a different error.
             s.supplyCamps()[0].location = {0, 0};
         },
         route},
        {"undiscovered camp",
         [](SimulationState& s) {
             // Replaces what the owner knows with a radius of 2 around the origin, which leaves
             // the camp's hex unrevealed.
             KnownTileSet known(1, s.worldMap());
             known.revealRadius(s.worldMap(), {0, 0}, 2);
             s.polityKnowledge()[0] = known;
         },
         route},
        {"camp on a mountain",
         [](SimulationState& s) {
             caravan(s).destination = kMountainHex;
             s.supplyCamps()[0].location = kMountainHex;
         },
         route},
        {"returning from a lost source",
         [&](SimulationState& s) {
             rivalSource(s);
             // Phase 2 is the way back, which needs a source to return to.
             caravan(s).phase = 2;
         },
         lost},
        {"empty from a lost source",
         [&](SimulationState& s) {
             rivalSource(s);
             // An empty caravan would have to load at its source, and a lost one can't supply it.
             caravan(s).cargo = 0;
         },
         lost},
        {"loaded at a lost source",
         [&](SimulationState& s) {
             rivalSource(s);
             // Standing on the lost source is refused even with cargo aboard. The next row shows
             // the same load accepted elsewhere, so a caravan already under way may finish its
             // delivery.
             s.explorers()[0].location = {2, 2};
         },
         lost},
        {"loaded away from a lost source", rivalSource, ""},
        {"empty away from its source", [](SimulationState& s) { caravan(s).cargo = 0; }, empty},
        {"empty at its source",
         [](SimulationState& s) {
             caravan(s).cargo = 0;
             // An outbound caravan may be empty only while it stands at its source. Revision 19
             // drops this demand, as its caravans carry no cargo at all.
             s.explorers()[0].location = {0, 0};
         },
         ""},
        {"empty away from its source under revision 19", revision19, ""},
    });
}

// Adds caravans until the owner has the given number, all idle.
void giveCaravans(SimulationState& s, int count) {
    // All three lists are cleared together: old explorers would upset the one-to-one match with
    // caravans, and the old camp would lose the route that refers to it.
    s.supplyCaravans().clear();
    s.explorers().clear();
    s.supplyCamps().clear();
    for (int i = 0; i < count; ++i) {
        const EntityId id = 100 + static_cast<EntityId>(i);
        s.explorers().push_back(Explorer{id, 1, {0, 1}, 0, 0});
        // Source 0, destination (0, 0), no cargo and phase 0 make an idle caravan, so only the
        // number of caravans can be at fault.
        s.supplyCaravans().push_back(SupplyCaravan{id, 1, 0, {0, 0}, 0, 0});
    }
}

TEST(CaravanBlock, APolityKeepsAtMostSixtyFourCaravansUnderLogistics) {
    expectCases({
        {"64", [](SimulationState& s) { giveCaravans(s, 64); }, ""},
        {"65", [](SimulationState& s) { giveCaravans(s, 65); }, "too many caravans for a polity"},
        {"65 under revision 19",
         [](SimulationState& s) {
             giveCaravans(s, 65);
             // Sets the revision directly, because revision19 writes to the first camp and
             // giveCaravans has removed them all. The limit of 64 does not apply here.
             s.matchRules().gameplayRevision = 19;
         },
         ""},
    });
}

TEST(CaravanBlock, CampsAndProvisionsAreChecked) {
    const char* camp = "supply camp is invalid or noncanonical";
    expectCases({
        {"camps out of order",
         [](SimulationState& s) {
             // r falls from 2 to 1, which breaks the order although q rises from 1 to 3. The next
             // row reverses the pair and is accepted.
             s.supplyCamps() = {SupplyCamp{1, {1, 2}, 1}, SupplyCamp{1, {3, 1}, 1}};
             // The camp on the caravan's route has been replaced, so the caravan is made idle to
             // keep a missing camp from being reported.
             caravan(s) = SupplyCaravan{30, 1, 0, {0, 0}, 0, 0};
         },
         camp},
        {"camps ordered by r before q",
         [](SimulationState& s) {
             s.supplyCamps() = {SupplyCamp{1, {3, 1}, 1}, SupplyCamp{1, {1, 2}, 1}};
             caravan(s) = SupplyCaravan{30, 1, 0, {0, 0}, 0, 0};
         },
         ""},
        {"two camps on one hex", [](SimulationState& s) { s.supplyCamps().push_back(s.supplyCamps()[0]); },
         camp},
        {"stock 49", [](SimulationState& s) { s.supplyCamps()[0].stock = 49; }, camp},
        {"stock under revision 19",
         [](SimulationState& s) {
             revision19(s);
             s.supplyCamps()[0].stock = 1;
         },
         camp},
        {"owner lacks weaving",
         [](SimulationState& s) {
             s.supplyCamps()[0].ownerPolity = 2;
             // Polity 2 owns the camp, and its research is the second entry; the caravan's owner
             // keeps its own arts.
             s.researchStates()[1].masteredArts = 1;
         },
         camp},
        {"camp on water",
         [](SimulationState& s) {
             // Added as a second camp, so the caravan's route still finds its first one.
             s.supplyCamps().push_back(SupplyCamp{1, kWaterHex, 1});
         },
         camp},
        {"empty camp of an idle caravan",
         [](SimulationState& s) {
             caravan(s) = SupplyCaravan{30, 1, 0, {0, 0}, 0, 0};
             // A camp without stock is kept only while a caravan's route leads to it. The next row
             // empties the routed camp and passes.
             s.supplyCamps() = {SupplyCamp{1, {0, 0}, 0}};
         },
         "empty unreferenced supply camp"},
        {"empty camp of a routed caravan", [](SimulationState& s) { s.supplyCamps()[0].stock = 0; }, ""},
        {"route without its camp", [](SimulationState& s) { s.supplyCamps().clear(); },
         "caravan route has no matching camp"},
        {"camp of another owner", [](SimulationState& s) { s.supplyCamps()[0].ownerPolity = 2; },
         "caravan route has no matching camp"},
        {"more provisions than purchases",
         [](SimulationState& s) {
             caravan(s).cargo = 24;
             // Cargo and camp stock are added up: 24 + 1 = 25 provisions, more than a debit of 5
             // gold covers.
             s.supplyCamps()[0].stock = 1;
             s.treasuryLedger()[0].goldAmount = 5;
         },
         "stored provisions exceed recorded purchases"},
        {"a large debit buys only six gold's worth",
         [](SimulationState& s) {
             caravan(s).cargo = 24;
             s.supplyCamps()[0].stock = 1;
             // The credit from one debit is capped, so even 1000 gold doesn't cover 25 provisions.
             s.treasuryLedger()[0].goldAmount = 1000;
         },
         "stored provisions exceed recorded purchases"},
        {"provisions paid for",
         [](SimulationState& s) {
             caravan(s).cargo = 20;
             // 20 + 4 = 24 stored provisions, one fewer than in the refused rows, fits the
             // fixture's own debit.
             s.supplyCamps()[0].stock = 4;
         },
         ""},
    });
}

TEST(CaravanBlock, CountsAreWeighedAgainstTheMapAndTheBytesLeft) {
    const SimulationState state = skirmishState();
    const Bytes valid = codec.bytes(state);
    Bytes shortCaravans = valid;
    // The count still says one caravan, but only 34 of its 35 bytes follow.
    shortCaravans.resize(8 + 34);
    EXPECT_EQ(codec.error(state, shortCaravans), "supply caravan count exceeds explorers or bytes");

    // Two polities on a map of 127 tiles hold at most 254 camps, however many bytes follow.
    const std::size_t campCountAt = 8 + 35;
    // Keeps everything up to and including the camp count, which starts at byte 43, so the first
    // 51 bytes remain.
    Bytes manyCamps(valid.begin(), valid.begin() + campCountAt + 8);
    patchU64(manyCamps, campCountAt, 255);
    // Supplies all 255 × 18 = 4590 bytes, so lack of data can't be the reason; only the map's
    // limit of 254 is exceeded.
    manyCamps.resize(manyCamps.size() + 255 * 18);
    EXPECT_EQ(codec.error(state, manyCamps), "supply camp count exceeds map or bytes");
    Bytes shortCamps = valid;
    // The last camp is one byte short, which gives the same message from the other half of the
    // check.
    shortCamps.pop_back();
    EXPECT_EQ(codec.error(state, shortCamps), "supply camp count exceeds map or bytes");

    // Each damaged copy is read against the same unchanged state, and the result is discarded:
    // what counts is how the read ends.
    sweepTruncationsAndByteChanges(valid, [&](const Bytes& b) { codec.readInto(state, b); });
}

} // namespace
} // namespace tavro::test
