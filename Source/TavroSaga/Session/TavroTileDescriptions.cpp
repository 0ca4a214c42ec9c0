/*
 * Turns one hex of the campaign snapshot into the text shown to the player. The session's two
 * methods check that a campaign is running, then pass its presentation snapshot to the matching
 * free function, which looks the tile up, checks how much the player knows of it and formats a
 * line. Nothing is stored between calls, so each text reflects the snapshot it was given.
 */
#include "TavroSaga/Session/TavroTileDescriptions.h"

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Presentation/PresentationSnapshotV6.h"
#include "World/TileYield.h"

namespace tavro::saga {
namespace {

const char* ResourceName(std::uint8_t Resource) {
    // The switch has no default: a byte that matches none of the four kinds drops out of it and
    // gets the fallback text below.
    switch (static_cast<tavro::ResourceKind>(Resource)) {
    case tavro::ResourceKind::None:
        return "None";
    case tavro::ResourceKind::Rivergrain:
        return "Rivergrain";
    case tavro::ResourceKind::Sunstone:
        return "Sunstone";
    case tavro::ResourceKind::Skyglass:
        return "Skyglass";
    }
    return "Unknown resource";
}

const tavro::presentation_v9::PresentationTile*
FindKnownTile(const tavro::presentation_v9::PresentationSnapshot& Snapshot, tavro::HexCoord Hex) {
    // Folds two cases into one null, a hex absent from the snapshot and a tile still unknown, so
    // the caller needs a single test before reading yields.
    const tavro::presentation_v9::PresentationTile* Tile = FindPresentedTile(Snapshot, Hex);
    return Tile != nullptr && Tile->visibility != tavro::presentation_v6::kTileUnknown ? Tile : nullptr;
}

} // namespace

std::string DescribePresentedTile(const tavro::presentation_v9::PresentationSnapshot& Snapshot,
                                  tavro::HexCoord Hex) {
    const tavro::presentation_v9::PresentationTile* Tile = FindPresentedTile(Snapshot, Hex);
    if (Tile == nullptr) {
        return FormatLine("(%d, %d) · outside the world", {Hex.q, Hex.r});
    }
    // Must follow the null test, since it reads the tile. The two cases stay apart here because
    // each has its own text, which is why FindKnownTile is not used.
    if (Tile->visibility == tavro::presentation_v6::kTileUnknown) {
        return FormatLine("(%d, %d)\nVisibility: Unseen · Unexplored", {Hex.q, Hex.r});
    }
    // Pending: the tile inspection describes a known tile (biome, terrain, elevation, visibility and what
    // stands on it); until then its coordinates and visibility.
    return FormatLine(
        "(%d, %d)\nVisibility: %s",
        {Hex.q, Hex.r, Tile->visibility == tavro::presentation_v6::kTileInSight ? "Visible" : "Explored"});
}

std::string DescribePresentedTileYields(const tavro::presentation_v9::PresentationSnapshot& Snapshot,
                                        tavro::HexCoord Hex) {
    const tavro::presentation_v9::PresentationTile* Tile = FindKnownTile(Snapshot, Hex);
    if (Tile == nullptr) {
        return {};
    }
    // Farm counts as a flag, so any nonzero value prints Present. Food 2, gold 1, science 0 with
    // no resource or farm ends in "Resource: None · Farm: None".
    return FormatLine("Food %u · Gold %u · Science %u · Resource: %s · Farm: %s",
                      {Tile->food, Tile->gold, Tile->science, ResourceName(Tile->resource),
                       Tile->farm != 0 ? "Present" : "None"});
}

std::string FormatUnitSupplyStatus(const tavro::RestForecast&, const std::string&) {
    // Pending: the supply status line of the unit inspector.
    return {};
}

std::string FTavroCampaignSession::DescribeTile(tavro::HexCoord Hex) const {
    if (!IsCampaignRunning()) {
        return "No campaign.";
    }
    return DescribePresentedTile(GetPresentation(), Hex);
}

std::string FTavroCampaignSession::DescribeTileYields(tavro::HexCoord Hex) const {
    // Without a campaign the yields stay empty, whereas DescribeTile answers with a sentence.
    if (!IsCampaignRunning()) {
        return {};
    }
    return DescribePresentedTileYields(GetPresentation(), Hex);
}

} // namespace tavro::saga
