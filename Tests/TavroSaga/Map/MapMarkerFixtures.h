/*
 * Builds small snapshots and lets tests look up the map actor's instanced meshes by name. A test
 * starts from openGrassland, adds what town and formation return, and hands the result to refresh,
 * which lays the markers with no events to play. After that, component and count read what was
 * laid. The builders agree that polity 1 is the player and polity 2 the rival.
 */
#pragma once

#include "MapActorFixture.h"
#include "MapSnapshotFixtures.h"

#include "Platform/Scene/InstancedMeshComponent.h"

#include <cstdint>
#include <string>

namespace tavro::saga::test {

// Grassland of the radius, every tile in view, seen by polity 1.
inline Snapshot openGrassland(std::int32_t radius) {
    Snapshot snapshot;
    snapshot.mapRadius = radius;
    snapshot.playerPolity = 1;
    for (std::int32_t r = -radius; r <= radius; ++r) {
        for (std::int32_t q = -radius; q <= radius; ++q) {
            // Cuts the square of coordinates down to a hexagon: radius 2 gives 25 pairs, and
            // dropping the 6 whose sum passes 2 leaves 19 tiles.
            if (std::abs(q + r) <= radius) {
                snapshot.tiles.push_back(landTile({q, r}, 0.4, kGrassland));
            }
        }
    }
    return snapshot;
}

inline presentation_v9::PresentationSettlement town(EntityId id, HexCoord hex, std::uint8_t owned) {
    presentation_v9::PresentationSettlement settlement;
    settlement.id = id;
    settlement.location = hex;
    settlement.owner = owned != 0 ? 1 : 2;
    settlement.owned = owned;
    return settlement;
}

inline presentation_v9::PresentationUnit formation(EntityId id, std::uint8_t kind, HexCoord hex,
                                                   std::uint8_t owned, std::uint32_t health = 100,
                                                   std::uint32_t maximum = 100) {
    presentation_v9::PresentationUnit unit;
    unit.id = id;
    unit.kind = kind;
    unit.location = hex;
    unit.owned = owned;
    unit.owner = owned != 0 ? 1 : 2;
    unit.health = health;
    unit.maximumHealth = maximum;
    return unit;
}

// The map actor with a hand on its components by name.
struct MarkerFixture : MapActorFixture {
    platform::InstancedMeshComponent& component(const std::string& name) {
        // The name must belong to an instanced mesh component, because the result of the cast is
        // used without a check.
        return *dynamic_cast<platform::InstancedMeshComponent*>(actor.findComponent(name));
    }
    std::size_t count(const std::string& name) { return component(name).instanceCount(); }
    void refresh(const Snapshot& snapshot) { actor.RefreshFromSnapshot(snapshot, false, 0, nullptr); }
};

} // namespace tavro::saga::test
