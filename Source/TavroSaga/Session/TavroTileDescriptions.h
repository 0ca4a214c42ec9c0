#pragma once

#include "TavroSaga/Session/TavroCivilizationEntry.h"

#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// The inspector's text of one hex of the player's snapshot: where it is, what it is, its climate and yields,
// then everyone standing on it. A settlement's people are the rival's when the rival owns it, else the
// player's. The holder's DescribeTile adds the answer without a campaign.
std::string DescribePresentedTile(const presentation_v9::PresentationSnapshot& Snapshot, tavro::HexCoord Hex,
                                  const FTavroCivilizationIdentity& Player,
                                  const FTavroCivilizationIdentity& Rival);
// The yields line of an explored tile: "Food 3 · Gold 1 · Science 0 · Resource: None · Farm: None".
std::string DescribeTileYields(const presentation_v9::PresentationTile& Tile);
// The climate block, each line beginning with a new line; a tile out of view shows what was seen last.
std::string DescribeTileClimate(const presentation_v9::PresentationTile& Tile, bool bInView);
// A count in a few characters: 999, 1.2K, 12K, 1.2M, 4.3B, each step rounding half up.
std::string FormatCompactNumber(std::uint32_t N);

} // namespace tavro::saga
