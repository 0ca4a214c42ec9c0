/*
 * Answers where things are on the map, from the presentation snapshot, and hands out the stored
 * move and attack previews. A tile is found by arithmetic instead of a search: the snapshot keeps
 * tiles row by row, so RowStart plus the offset within the row gives the index. The preview
 * getters return references into State, which end when the record is replaced.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <algorithm>
#include <cstdlib>

namespace tavro::saga {
namespace {

using tavro::presentation_v9::PresentationSnapshot;
using tavro::presentation_v9::PresentationTile;

const FTavroMovePreview NoMovePreview{};
const FTavroAttackForecast NoAttackPreview{};

// Where the row r starts in the canonical order of a map of radius R: rows -R..R, each q ascending, a row
// holding 2R + 1 - |r| tiles.
std::int64_t RowStart(std::int64_t R, std::int64_t r) {
    // For R = 2 the rows hold 3, 4, 5, 4 and 3 tiles. Row 1 counts the two negative rows as 2 * 3
    // + 1 = 7 and row 0 as 1 * 5 - 0, so it starts at 12.
    const std::int64_t RowsAbove = std::min(r, std::int64_t{0}) + R;
    std::int64_t Start = RowsAbove * (R + 1) + RowsAbove * (RowsAbove - 1) / 2;
    if (r > 0) {
        Start += r * (2 * R + 1) - r * (r - 1) / 2;
    }
    return Start;
}

} // namespace

const PresentationTile* FindPresentedTile(const PresentationSnapshot& Snapshot, tavro::HexCoord Hex) {
    const std::int64_t R = Snapshot.mapRadius;
    const std::int64_t q = Hex.q;
    const std::int64_t r = Hex.r;
    if (R < 0 || (std::llabs(q) + std::llabs(r) + std::llabs(q + r)) / 2 > R) {
        return nullptr;
    }
    // The first q is -R for r >= 0 and -R - r for negative r. With R = 2, hex (0, 1) has FirstQ -2
    // and index 12 + 2 = 14.
    const std::int64_t FirstQ = std::max(-R, -R - r);
    const std::int64_t Index = RowStart(R, r) + (q - FirstQ);
    if (Index < 0 || static_cast<std::uint64_t>(Index) >= Snapshot.tiles.size()) {
        return nullptr;
    }
    const PresentationTile& Tile = Snapshot.tiles[static_cast<std::size_t>(Index)];
    // If the snapshot is not in the canonical order, this gives no tile instead of a wrong one.
    return Tile.hex == Hex ? &Tile : nullptr;
}

std::uint8_t FTavroCampaignSession::GetTileKnowledge(tavro::HexCoord Hex) const {
    if (!IsCampaignRunning()) {
        return 0;
    }
    const PresentationTile* Tile = FindPresentedTile(State->Presentation, Hex);
    if (Tile == nullptr) {
        return 0;
    }
    // 0 is kept for no tile or no campaign, so visibility 0, 1 and 2 become 1, 2 and 3, and higher
    // values also give 3.
    return static_cast<std::uint8_t>(1 + std::min<std::uint8_t>(Tile->visibility, 2));
}

tavro::HexCoord FTavroCampaignSession::GetFirstSettlerPartyHex() const {
    return HasSettlerParty() ? State->Presentation.explorers.front().location : tavro::HexCoord{};
}

std::vector<tavro::EntityId> FTavroCampaignSession::GetSettlerPartyIds() const {
    std::vector<tavro::EntityId> Ids;
    if (!IsCampaignRunning()) {
        return Ids;
    }
    Ids.reserve(State->Presentation.explorers.size());
    for (const tavro::presentation_v9::PresentationExplorer& Party : State->Presentation.explorers) {
        Ids.push_back(Party.id);
    }
    std::sort(Ids.begin(), Ids.end());
    return Ids;
}

std::vector<tavro::HexCoord> FTavroCampaignSession::GetHostileHexes() const {
    std::vector<tavro::HexCoord> Hexes;
    if (!IsAtWar()) {
        return Hexes;
    }
    // Repeats are kept: a hostile unit inside a hostile settlement lists its hex twice, unlike in
    // GetForeignOccupiedHexes.
    for (const tavro::presentation_v9::PresentationUnit& Unit : State->Presentation.units) {
        if (Unit.owned == 0) {
            Hexes.push_back(Unit.location);
        }
    }
    for (const tavro::presentation_v9::PresentationSettlement& Settlement : State->Presentation.settlements) {
        if (Settlement.owned == 0) {
            Hexes.push_back(Settlement.location);
        }
    }
    std::sort(Hexes.begin(), Hexes.end(),
              [](tavro::HexCoord A, tavro::HexCoord B) { return A.packed() < B.packed(); });
    return Hexes;
}

const FTavroMovePreview& FTavroCampaignSession::GetExplorerMovePreview() const {
    return State ? State->ExplorerMovePreview : NoMovePreview;
}

const FTavroMovePreview& FTavroCampaignSession::GetUnitMovePreview() const {
    return State ? State->UnitMovePreview : NoMovePreview;
}

const FTavroAttackForecast& FTavroCampaignSession::GetAttackPreview() const {
    return State ? State->AttackPreview : NoAttackPreview;
}

} // namespace tavro::saga
