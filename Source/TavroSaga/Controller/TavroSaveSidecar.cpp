/*
 * Packs saved orders, the research plan, production queues, unit introductions and linked groups
 * into one block of little-endian bytes, and unpacks it again. The orders come first and are
 * always there; the other sections follow in a fixed order, each behind a two-byte tag and written
 * only when needed. Writer and reader share the same validity helpers, so both hold to one set of
 * rules. Reading fills a local record and hands it over only once the whole block is used up, so a
 * failed read leaves the caller's data as it was.
 */
#include "TavroSaga/Controller/TavroSaveSidecar.h"

#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include "Rules/ProductionQueue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <unordered_set>

namespace tavro::saga {
namespace {

// The version and the order count, four bytes each.
constexpr std::size_t kHeaderBytes = 8;
// Id 8, kind 1 and two coordinates of 4 each. This must match the reads in ReadOrders, whose
// bounds check relies on it.
constexpr std::size_t kOrderBytes = 17;
// Code 2, turn 8, kind 1 and id count 2, the fixed part before an introduction's ids.
constexpr std::size_t kPendingHeaderBytes = 13;
// Follows the tag in every tagged section but the plan, which goes straight to its count.
constexpr std::uint8_t kSectionVersion = 1;
constexpr std::array<std::uint8_t, 2> kPlanTag{'R', 'Q'};
constexpr std::array<std::uint8_t, 2> kQueuesTag{'C', 'Q'};
constexpr std::array<std::uint8_t, 2> kIntroductionsTag{'U', 'N'};
constexpr std::array<std::uint8_t, 2> kGroupsTag{'U', 'G'};

// Ids must rise strictly from a previous id of 0, so one comparison refuses a zero id, a duplicate
// and a wrong order: in 3, 7, 7 the last one fails.
bool IsOrderValid(const FTavroSavedOrder& Order, tavro::EntityId PreviousId) {
    return Order.Id > PreviousId && Order.Kind >= 1 && Order.Kind <= 3 &&
           Order.DestinationQ >= -kMaxSavedCoordinate && Order.DestinationQ <= kMaxSavedCoordinate &&
           Order.DestinationR >= -kMaxSavedCoordinate && Order.DestinationR <= kMaxSavedCoordinate;
}

// A queue's projects as a fresh queue takes them one by one; none when one is refused.
std::optional<tavro::ProductionQueue> BuildQueue(const std::vector<std::uint8_t>& Projects) {
    // Going through append applies the queue's own rules without a copy of them here. An empty
    // list succeeds with an empty queue, so callers refuse empty lists themselves.
    tavro::ProductionQueue Queue;
    for (const std::uint8_t Project : Projects) {
        if (!Queue.append(Project)) {
            return std::nullopt;
        }
    }
    return Queue;
}

// An empty plan passes; the writer then leaves the section out.
bool IsPlanValid(const std::vector<std::uint8_t>& Plan) {
    std::array<bool, kMaxArtNumber + 1> Seen{};
    for (const std::uint8_t Art : Plan) {
        // The range tests come first because Art is the index into Seen, which has one slot more
        // than the highest number so that the number itself can be used.
        if (Art < 1 || Art > kMaxArtNumber || Seen[Art]) {
            return false;
        }
        Seen[Art] = true;
    }
    return true;
}

bool AreGroupsValid(const std::vector<std::vector<tavro::EntityId>>& Groups) {
    if (Groups.size() > kMaxSavedGroups) {
        return false;
    }
    // Shared by all groups, since Previous starts again at 0 for each one: with {2, 5} and {5, 9}
    // the order test accepts the second 5 and only this set refuses it.
    std::unordered_set<tavro::EntityId> Seen;
    for (const std::vector<tavro::EntityId>& Group : Groups) {
        if (Group.size() < kMinGroupMembers || Group.size() > kMaxGroupMembers) {
            return false;
        }
        tavro::EntityId Previous = 0;
        for (const tavro::EntityId Member : Group) {
            if (Member <= Previous || !Seen.insert(Member).second) {
                return false;
            }
            Previous = Member;
        }
    }
    return true;
}

// Appends values to Bytes with the lowest byte first, the layout FBlockReader expects.
class FBlockWriter {
public:
    std::vector<std::uint8_t> Bytes;

    void U8(std::uint8_t Value) { Bytes.push_back(Value); }
    void U16(std::uint16_t Value) { Little(Value, 2); }
    void U32(std::uint32_t Value) { Little(Value, 4); }
    void U64(std::uint64_t Value) { Little(Value, 8); }
    // The cast keeps the bit pattern, so -1 is stored as four bytes of 255 and the reader's cast
    // back gives -1 again.
    void I32(std::int32_t Value) { U32(static_cast<std::uint32_t>(Value)); }
    void Tag(const std::array<std::uint8_t, 2>& Tag) { Bytes.insert(Bytes.end(), Tag.begin(), Tag.end()); }

private:
    // Only the lowest Width bytes are kept: 258 at width 2 becomes 2, 1.
    void Little(std::uint64_t Value, int Width) {
        for (int Index = 0; Index < Width; ++Index) {
            Bytes.push_back(static_cast<std::uint8_t>(Value >> (8 * Index)));
        }
    }
};

// Every read first asks whether the bytes are there; nothing is read past the end.
class FBlockReader {
public:
    explicit FBlockReader(const std::vector<std::uint8_t>& Block) : Block(Block) {}

    // Position must never pass the end, or this unsigned subtraction would wrap and Has would
    // accept everything.
    std::size_t Remaining() const { return Block.size() - Position; }
    bool Has(std::size_t Count) const { return Remaining() >= Count; }
    // Looks without moving on. At the end of the block it answers false, which lets a missing
    // section pass as simply absent.
    bool AtTag(const std::array<std::uint8_t, 2>& Tag) const {
        return Has(2) && Block[Position] == Tag[0] && Block[Position + 1] == Tag[1];
    }
    void Skip(std::size_t Count) { Position += Count; }
    // This and the wider reads do not check the end themselves; the caller must have asked Has for
    // the full width.
    std::uint8_t U8() { return Block[Position++]; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    // A reference, not a copy, so the block must outlive the reader.
    const std::vector<std::uint8_t>& Block;
    std::size_t Position = 0;

    std::uint64_t Little(int Width) {
        std::uint64_t Value = 0;
        for (int Index = 0; Index < Width; ++Index) {
            // Widened before the shift, because a byte would only be promoted to int and could not
            // be shifted by 32 or more.
            Value |= static_cast<std::uint64_t>(Block[Position++]) << (8 * Index);
        }
        return Value;
    }
};

bool ReadOrders(FBlockReader& Reader, std::vector<FTavroSavedOrder>& Out) {
    if (!Reader.Has(kHeaderBytes) || Reader.U32() != kSaveSidecarVersion) {
        return false;
    }
    const std::uint32_t Count = Reader.U32();
    // The count is held against both the cap and the bytes really left before anything is
    // reserved: 2 orders need 34 more bytes.
    if (Count > kMaxSavedOrders || !Reader.Has(static_cast<std::size_t>(Count) * kOrderBytes)) {
        return false;
    }
    Out.reserve(Count);
    tavro::EntityId Previous = 0;
    for (std::uint32_t Index = 0; Index < Count; ++Index) {
        FTavroSavedOrder Order;
        Order.Id = Reader.U64();
        Order.Kind = Reader.U8();
        Order.DestinationQ = Reader.I32();
        Order.DestinationR = Reader.I32();
        if (!IsOrderValid(Order, Previous)) {
            return false;
        }
        Previous = Order.Id;
        Out.push_back(Order);
    }
    return true;
}

bool ReadPlan(FBlockReader& Reader, std::vector<std::uint8_t>& Out) {
    // Steps over the tag; the caller's AtTag has already shown that both bytes are there.
    Reader.Skip(2);
    if (!Reader.Has(1)) {
        return false;
    }
    const std::uint8_t Count = Reader.U8();
    // A count of zero is refused, as the writer never puts out an empty plan section.
    if (Count < 1 || Count > kMaxSavedPlanArts || !Reader.Has(Count)) {
        return false;
    }
    for (std::uint8_t Index = 0; Index < Count; ++Index) {
        Out.push_back(Reader.U8());
    }
    return IsPlanValid(Out);
}

bool ReadQueues(FBlockReader& Reader, std::vector<FTavroSavedProductionQueue>& Out) {
    Reader.Skip(2);
    if (!Reader.Has(3) || Reader.U8() != kSectionVersion) {
        return false;
    }
    const std::uint16_t Count = Reader.U16();
    if (Count < 1 || Count > kMaxSavedQueues) {
        return false;
    }
    tavro::EntityId Previous = 0;
    for (std::uint16_t Index = 0; Index < Count; ++Index) {
        // Eight bytes of settlement id and one of project count; the projects are checked once
        // their count is known.
        if (!Reader.Has(9)) {
            return false;
        }
        FTavroSavedProductionQueue Entry;
        Entry.Settlement = Reader.U64();
        const std::uint8_t Projects = Reader.U8();
        // Settlements must rise strictly, so none can have two queues and an id of zero is
        // refused.
        if (Entry.Settlement <= Previous || Projects < 1 || Projects > tavro::ProductionQueue::kCapacity ||
            !Reader.Has(Projects)) {
            return false;
        }
        for (std::uint8_t Project = 0; Project < Projects; ++Project) {
            Entry.Projects.push_back(Reader.U8());
        }
        // Built only as a test and thrown away; the entry keeps the plain project bytes.
        if (!BuildQueue(Entry.Projects)) {
            return false;
        }
        Previous = Entry.Settlement;
        Out.push_back(std::move(Entry));
    }
    return true;
}

bool ReadIntroductions(FBlockReader& Reader, FTavroUnitIntroductions& Out) {
    Reader.Skip(2);
    if (!Reader.Has(3) || Reader.U8() != kSectionVersion) {
        return false;
    }
    // Set as soon as the section is found, so a record with no known codes still differs from one
    // that was never saved.
    Out.bPresent = 1;
    const std::uint16_t Known = Reader.U16();
    // The extra 2 covers the pending count after the codes: 3 known codes need 8 bytes.
    if (Known > kMaxKnownUnitCodes || !Reader.Has(static_cast<std::size_t>(Known) * 2 + 2)) {
        return false;
    }
    for (std::uint16_t Index = 0; Index < Known; ++Index) {
        Out.KnownCodes.push_back(Reader.U16());
    }
    const std::uint16_t Pending = Reader.U16();
    // Each pending entry needs a known code of its own, so more entries than codes can be refused
    // before any is read.
    if (Pending > Known) {
        return false;
    }
    std::size_t TotalIds = 0;
    for (std::uint16_t Index = 0; Index < Pending; ++Index) {
        if (!Reader.Has(kPendingHeaderBytes)) {
            return false;
        }
        FTavroUnitIntroduction Entry;
        Entry.Code = Reader.U16();
        Entry.Turn = Reader.U64();
        Entry.Kind = Reader.U8();
        const std::uint16_t Ids = Reader.U16();
        // Summed over all entries, so the cap limits the whole section and not just one
        // introduction.
        TotalIds += Ids;
        if (TotalIds > kMaxIntroducedIds || !Reader.Has(static_cast<std::size_t>(Ids) * 8)) {
            return false;
        }
        Entry.IdCount = Ids;
        Entry.Ids.reserve(Ids);
        for (std::uint16_t Id = 0; Id < Ids; ++Id) {
            Entry.Ids.push_back(Reader.U64());
        }
        Out.Pending.push_back(std::move(Entry));
    }
    // The loops above check only sizes and counts; order, catalog and duplicate rules are left to
    // this call.
    return ValidateUnitIntroductions(Out);
}

bool ReadGroups(FBlockReader& Reader, std::vector<std::vector<tavro::EntityId>>& Out) {
    Reader.Skip(2);
    if (!Reader.Has(3) || Reader.U8() != kSectionVersion) {
        return false;
    }
    const std::uint16_t Count = Reader.U16();
    if (Count < 1 || Count > kMaxSavedGroups) {
        return false;
    }
    for (std::uint16_t Index = 0; Index < Count; ++Index) {
        if (!Reader.Has(1)) {
            return false;
        }
        const std::uint8_t Members = Reader.U8();
        if (Members < kMinGroupMembers || Members > kMaxGroupMembers ||
            !Reader.Has(std::size_t{Members} * 8)) {
            return false;
        }
        // The reference holds only until the next emplace_back may move the groups, so it is taken
        // anew in each round.
        std::vector<tavro::EntityId>& Group = Out.emplace_back();
        for (std::uint8_t Member = 0; Member < Members; ++Member) {
            Group.push_back(Reader.U64());
        }
    }
    // Member order and ids shared between groups are checked here, once all groups are in.
    return AreGroupsValid(Out);
}

} // namespace

// Holds the rules for an introduction record, used before writing and after reading. A record
// marked absent must be empty. Otherwise the known codes rise strictly, each pending entry uses a
// different known code, and entries are sorted by turn and then by code.
bool ValidateUnitIntroductions(const FTavroUnitIntroductions& Record) {
    if (Record.bPresent == 0) {
        return Record.KnownCodes.empty() && Record.Pending.empty();
    }
    if (Record.KnownCodes.size() > kMaxKnownUnitCodes || Record.KnownCodes.size() < Record.Pending.size()) {
        return false;
    }
    for (std::size_t Index = 0; Index < Record.KnownCodes.size(); ++Index) {
        const std::uint16_t Code = Record.KnownCodes[Index];
        // The strict order also serves the binary search below. The supply caravan's code is
        // accepted without a catalog row.
        if ((Index > 0 && Code <= Record.KnownCodes[Index - 1]) ||
            (Code != kSupplyCaravanUnitCode && FindUnitCatalogRow(Code) == nullptr)) {
            return false;
        }
    }
    std::size_t TotalIds = 0;
    std::vector<std::uint16_t> UsedCodes;
    for (std::size_t Index = 0; Index < Record.Pending.size(); ++Index) {
        const FTavroUnitIntroduction& Entry = Record.Pending[Index];
        if (!std::binary_search(Record.KnownCodes.begin(), Record.KnownCodes.end(), Entry.Code) ||
            std::find(UsedCodes.begin(), UsedCodes.end(), Entry.Code) != UsedCodes.end()) {
            return false;
        }
        UsedCodes.push_back(Entry.Code);
        if (Index > 0) {
            const FTavroUnitIntroduction& Before = Record.Pending[Index - 1];
            // Turn 4 code 9 may be followed by turn 5 code 2, but not by turn 4 code 7.
            if (Entry.Turn < Before.Turn || (Entry.Turn == Before.Turn && Entry.Code <= Before.Code)) {
                return false;
            }
        }
        // The count is tested for at least 1 before the casts, so they only see positive values;
        // it must also equal the number of ids, because it is what gets written.
        if (Entry.Kind < 1 || Entry.Kind > 5 || Entry.IdCount < 1 ||
            static_cast<std::size_t>(Entry.IdCount) > kMaxIntroducedIds ||
            static_cast<std::size_t>(Entry.IdCount) != Entry.Ids.size()) {
            return false;
        }
        TotalIds += Entry.Ids.size();
        if (TotalIds > kMaxIntroducedIds) {
            return false;
        }
        tavro::EntityId Previous = 0;
        for (const tavro::EntityId Id : Entry.Ids) {
            if (Id <= Previous) {
                return false;
            }
            Previous = Id;
        }
    }
    return true;
}

// Returns an empty vector when a part breaks a rule. That cannot be mistaken for a result, since
// even a block without orders has its 8 header bytes.
std::vector<std::uint8_t> WriteSaveSidecar(const FTavroSaveSidecar& Parts) {
    if (!ValidateUnitIntroductions(Parts.Introductions)) {
        return {};
    }
    // A block the reader would refuse is never written: the save fails instead of leaving a file that
    // cannot be loaded.
    std::vector<FTavroSavedOrder> Orders = Parts.Orders;
    // Sorting a copy frees callers from keeping any order and puts duplicate ids side by side,
    // where the strict comparison below catches them.
    std::sort(Orders.begin(), Orders.end(),
              [](const FTavroSavedOrder& A, const FTavroSavedOrder& B) { return A.Id < B.Id; });
    if (Orders.size() > kMaxSavedOrders) {
        return {};
    }
    tavro::EntityId Previous = 0;
    for (const FTavroSavedOrder& Order : Orders) {
        if (!IsOrderValid(Order, Previous)) {
            return {};
        }
        Previous = Order.Id;
    }
    // A plan that is too long is cut to its first entries rather than refused, and only the part
    // kept is checked. It is not sorted, so its order survives the save.
    std::vector<std::uint8_t> Plan(
        Parts.ResearchPlan.begin(),
        Parts.ResearchPlan.begin() +
            static_cast<std::ptrdiff_t>(std::min(Parts.ResearchPlan.size(), kMaxSavedPlanArts)));
    if (!IsPlanValid(Plan)) {
        return {};
    }
    std::vector<FTavroSavedProductionQueue> Queues = Parts.ProductionQueues;
    if (Queues.size() > kMaxSavedQueues) {
        return {};
    }
    std::sort(Queues.begin(), Queues.end(),
              [](const FTavroSavedProductionQueue& A, const FTavroSavedProductionQueue& B) {
                  return A.Settlement < B.Settlement;
              });
    Previous = 0;
    for (const FTavroSavedProductionQueue& Queue : Queues) {
        if (Queue.Settlement <= Previous || Queue.Projects.empty() || !BuildQueue(Queue.Projects)) {
            return {};
        }
        Previous = Queue.Settlement;
    }
    // Unlike orders and queues, groups are not sorted here: members must already come in rising
    // order, or the whole write is refused.
    if (!AreGroupsValid(Parts.LinkedGroups)) {
        return {};
    }

    FBlockWriter Writer;
    // Only a starting size: 10 orders give 8 + 170 + 256 = 434 bytes, and the vector still grows
    // if the other sections need more.
    Writer.Bytes.reserve(kHeaderBytes + Orders.size() * kOrderBytes + 256);
    Writer.U32(kSaveSidecarVersion);
    Writer.U32(static_cast<std::uint32_t>(Orders.size()));
    for (const FTavroSavedOrder& Order : Orders) {
        Writer.U64(Order.Id);
        Writer.U8(Order.Kind);
        Writer.I32(Order.DestinationQ);
        Writer.I32(Order.DestinationR);
    }
    // The sections from here on must keep the order in which ReadSaveSidecar looks for their tags.
    if (!Plan.empty()) {
        Writer.Tag(kPlanTag);
        Writer.U8(static_cast<std::uint8_t>(Plan.size()));
        Writer.Bytes.insert(Writer.Bytes.end(), Plan.begin(), Plan.end());
    }
    if (!Queues.empty()) {
        Writer.Tag(kQueuesTag);
        Writer.U8(kSectionVersion);
        Writer.U16(static_cast<std::uint16_t>(Queues.size()));
        for (const FTavroSavedProductionQueue& Queue : Queues) {
            Writer.U64(Queue.Settlement);
            Writer.U8(static_cast<std::uint8_t>(Queue.Projects.size()));
            Writer.Bytes.insert(Writer.Bytes.end(), Queue.Projects.begin(), Queue.Projects.end());
        }
    }
    const FTavroUnitIntroductions& Record = Parts.Introductions;
    // Depends on the mark and not on the lists, so a present but empty record is written too.
    if (Record.bPresent != 0) {
        Writer.Tag(kIntroductionsTag);
        Writer.U8(kSectionVersion);
        Writer.U16(static_cast<std::uint16_t>(Record.KnownCodes.size()));
        for (const std::uint16_t Code : Record.KnownCodes) {
            Writer.U16(Code);
        }
        Writer.U16(static_cast<std::uint16_t>(Record.Pending.size()));
        for (const FTavroUnitIntroduction& Entry : Record.Pending) {
            Writer.U16(Entry.Code);
            Writer.U64(Entry.Turn);
            Writer.U8(Entry.Kind);
            Writer.U16(static_cast<std::uint16_t>(Entry.IdCount));
            for (const tavro::EntityId Id : Entry.Ids) {
                Writer.U64(Id);
            }
        }
    }
    if (!Parts.LinkedGroups.empty()) {
        Writer.Tag(kGroupsTag);
        Writer.U8(kSectionVersion);
        Writer.U16(static_cast<std::uint16_t>(Parts.LinkedGroups.size()));
        for (const std::vector<tavro::EntityId>& Group : Parts.LinkedGroups) {
            Writer.U8(static_cast<std::uint8_t>(Group.size()));
            for (const tavro::EntityId Member : Group) {
                Writer.U64(Member);
            }
        }
    }
    // The move is needed because Bytes is a member, and returning a member would otherwise copy
    // it.
    return std::move(Writer.Bytes);
}

std::vector<std::uint8_t> WriteSaveSidecar(const std::vector<FTavroSavedOrder>& Orders) {
    FTavroSaveSidecar Parts;
    Parts.Orders = Orders;
    return WriteSaveSidecar(Parts);
}

bool ReadSaveSidecar(const std::vector<std::uint8_t>& Block, FTavroSaveSidecar& Out) {
    FBlockReader Reader(Block);
    FTavroSaveSidecar Read;
    if (!ReadOrders(Reader, Read.Orders)) {
        return false;
    }
    // An absent section is skipped, while one whose tag is there but whose content is bad fails
    // the whole read.
    if (Reader.AtTag(kPlanTag) && !ReadPlan(Reader, Read.ResearchPlan)) {
        return false;
    }
    if (Reader.AtTag(kQueuesTag) && !ReadQueues(Reader, Read.ProductionQueues)) {
        return false;
    }
    if (Reader.AtTag(kIntroductionsTag) && !ReadIntroductions(Reader, Read.Introductions)) {
        return false;
    }
    if (Reader.AtTag(kGroupsTag) && !ReadGroups(Reader, Read.LinkedGroups)) {
        return false;
    }
    // Leftover bytes mean an unknown tag, a repeated section or one out of order, since each tag
    // is looked for just once.
    if (Reader.Remaining() != 0) {
        return false;
    }
    Out = std::move(Read);
    return true;
}

// Goes through the full read, so a bad later section also fails it and leaves OutOrders untouched.
bool DecodeSavedOrders(const std::vector<std::uint8_t>& Block, std::vector<FTavroSavedOrder>& OutOrders) {
    FTavroSaveSidecar Read;
    if (!ReadSaveSidecar(Block, Read)) {
        return false;
    }
    OutOrders = std::move(Read.Orders);
    return true;
}

} // namespace tavro::saga
