#pragma once

#include "Foundation/EntityId.h"
#include "Presentation/PresentationSnapshotV9.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

struct FTavroUnitIntroduction {
    std::uint16_t Code = 0;
    std::uint64_t Turn = 0;
    std::uint8_t Kind = 0;
    std::int32_t IdCount = 0;
    std::vector<tavro::EntityId> Ids;

    friend bool operator==(const FTavroUnitIntroduction&, const FTavroUnitIntroduction&) = default;
};

// The queued introductions hold at most this many ids in all, in memory and in a save.
inline constexpr std::size_t kMostIntroducedIds = 4096;

// How the introduced units arrived.
enum class ETavroIntroductionKind : std::uint8_t {
    EndOfTurn = 1,
    Procured = 2,
    CampaignStart = 3,
    CodeChanged = 4,
    Mixed = 5,
};

// The unit codes the player has met and the introductions still to show.
struct FTavroUnitIntroductions {
    std::uint8_t bPresent = 0;
    std::vector<std::uint16_t> KnownCodes;
    std::vector<FTavroUnitIntroduction> Pending;
    std::unordered_map<tavro::EntityId, std::uint16_t> KnownUnitCodes;

    // Adds one unit: a new code opens an entry, a known code joins the entry of its turn when there is one.
    // False for an unknown code, id 0, a bad kind or a full queue.
    bool Queue(std::uint16_t Code, tavro::EntityId Id, std::uint64_t Turn, std::uint8_t Kind);
    // Queues the player's units that are new or changed since the last refresh, then refreshes.
    void NoteNewUnits(const tavro::presentation_v9::PresentationSnapshot& Snapshot, std::uint64_t Turn,
                      std::uint8_t Kind);
    // Maps each own unit to its code; an unseeded record takes every current code as known.
    void RefreshCodes(const tavro::presentation_v9::PresentationSnapshot& Snapshot);
    bool IsKnown(std::uint16_t Code) const;
    // Adds a code to the known ones, kept ascending and each once.
    void MarkKnown(std::uint16_t Code);
};

} // namespace tavro::saga
