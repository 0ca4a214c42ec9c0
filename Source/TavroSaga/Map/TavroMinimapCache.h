#pragma once

#include "Foundation/EntityId.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "World/HexCoord.h"

#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <vector>

namespace tavro::saga {

// One tile as the minimap draws it. Owners are the player's or the rival's polity, or 0.
struct FTavroMinimapTile {
    HexCoord Hex;
    std::uint8_t Knowledge = 0; // 0 unexplored, 1 explored out of view, 2 in view
    std::uint8_t bLand = 0;
    tavro::EntityId TerritoryOwner = 0;
    tavro::EntityId SettlementOwner = 0;
    tavro::EntityId UnitOwner = 0;

    friend bool operator==(const FTavroMinimapTile&, const FTavroMinimapTile&) = default;
};

// What the minimap keeps of one campaign revision.
struct FTavroMinimapCache {
    std::int32_t Radius = 0;
    tavro::EntityId PlayerId = 0;
    tavro::EntityId RivalId = 0;
    platform::UiColour PlayerColour{1, 1, 1, 1};
    platform::UiColour RivalColour{1, 0, 0, 1};
    // In snapshot order.
    std::vector<FTavroMinimapTile> Tiles;
};

// The tiles of the snapshot with their territory (the lowest settlement id wins a contested hex), the
// settlements on explored ground and the parties and units in view. Rebuilds into Out, reusing its room.
void BuildMinimapCache(const presentation_v9::PresentationSnapshot& Snapshot, tavro::EntityId PlayerId,
                       tavro::EntityId RivalId, platform::UiColour PlayerColour,
                       platform::UiColour RivalColour, FTavroMinimapCache& Out);

} // namespace tavro::saga
