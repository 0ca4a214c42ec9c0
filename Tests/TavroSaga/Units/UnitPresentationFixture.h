/*
 * Sets up the world, assets and maps that the unit presentation tests share, and builds the
 * snapshots and events they feed in. A test usually calls refresh() to apply a snapshot, then
 * playTo() to advance the clock in frames, and reads the component's state. Changes to the
 * visibility, height and aboard maps take effect with the next snapshot. Tests that attach markers
 * must call ApplyUnitSnapshot themselves, since refresh() clears markers first.
 */
#pragma once

#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BasicShapes.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {

// A unit presentation on an actor of its own in a world, over the stand-in rigs, with every hex of a
// small patch in view and a cue player that records what it plays.
class UnitPresentationTest : public ::testing::Test {
protected:
    // Time is the timeline clock at the moment the cue was played, not wall time.
    struct PlayedCue {
        std::string Name;
        platform::Vector3 Position;
        double Time = 0.0;
    };

    // Assets are registered before the presentation component is created over them, and the actor
    // has its root before that component is added.
    UnitPresentationTest() {
        platform::registerLivingUnitRigs(assets);
        platform::registerBasicShapes(assets);
        host = &world.spawnActor<platform::Actor>();
        root = &host->createComponent<platform::SceneComponent>("Root");
        host->setRootComponent(root);
        presentation =
            &host->createComponent<UTavroUnitPresentationComponent>("LivingUnitPresentation", assets);
        presentation->SetCuePlayer([this](std::string_view name, const platform::Vector3& at) {
            cues.push_back({std::string(name), at, presentation->GetTimeline().GetClock()});
        });
        // Covers 13 by 13 hexes, q and r each from -6 to 6. A hex outside, such as 9, 9, has no
        // entry at all, which tests use for an unseen tile.
        for (int q = -6; q <= 6; ++q) {
            for (int r = -6; r <= 6; ++r) {
                visibility[HexCoord{q, r}] = static_cast<std::uint8_t>(TileSight::InView);
            }
        }
    }

    // The rise is the absolute z of the point and is not added to any tile height.
    static platform::Vector3 centreOf(HexCoord hex, double rise = 18.0) {
        const MapPlaneVector centre = HexCentreOnPlane(hex);
        return {centre.x, centre.y, rise};
    }

    static FTavroUnitEntry unit(std::uint64_t id, std::uint8_t asset, HexCoord hex, std::int32_t health = 10,
                                std::int32_t maximum = 10, double scale = 0.5) {
        FTavroUnitEntry entry;
        entry.Id = id;
        entry.AssetIndex = asset;
        entry.HexQ = hex.q;
        entry.HexR = hex.r;
        // The rotation stays the identity, so a heading seen on screen was chosen by the
        // component.
        entry.Transform = platform::Transform{centreOf(hex), {}, {scale, scale, scale}};
        entry.TeamColor = {0.1f, 0.2f, 0.7f, 1.0f};
        entry.bBelongsToPlayer = 1;
        entry.Health = health;
        entry.MaximumHealth = maximum;
        return entry;
    }

    // The hexes start with the one the unit leaves, so the list must not be empty. That first hex
    // becomes the origin and is kept out of the path: three hexes give two steps of cost 1.
    static presentation_v9::PresentationUnitMoved move(std::uint64_t id, std::uint64_t unitId,
                                                       std::vector<HexCoord> hexes) {
        presentation_v9::PresentationUnitMoved event;
        event.sequence = id;
        event.unit = unitId;
        event.from = hexes.front();
        event.to = hexes.back();
        for (std::size_t i = 1; i < hexes.size(); ++i) {
            PresentationRouteStep step;
            step.hex = hexes[i];
            step.stepCost = 1;
            event.path.push_back(step);
        }
        return event;
    }

    // The target's remaining health and the damage are passed on as given and not checked against
    // each other, so a test may choose them freely. The attacker is left at 10.
    static presentation_v9::PresentationAttackResolved attack(std::uint64_t id, std::uint64_t attacker,
                                                              std::uint64_t target, HexCoord targetHex,
                                                              std::uint32_t targetAfter, std::int32_t dealt) {
        presentation_v9::PresentationAttackResolved event;
        event.sequence = id;
        event.attackerUnit = attacker;
        event.targetUnit = target;
        event.targetHex = targetHex;
        event.attackerHealthAfter = 10;
        event.targetRemaining = targetAfter;
        event.damageDealt = dealt;
        return event;
    }

    // An empty event list is passed as null, the refresh without a walk, which puts units straight
    // at their new places.
    void refresh(const std::vector<FTavroUnitEntry>& entries,
                 std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {}) {
        presentation->BeginMarkerRefresh();
        presentation->ApplyUnitSnapshot(entries, visibility, heights, events.empty() ? nullptr : &events,
                                        aboard);
    }

    // Frames of 1/60 s until the presentation clock passes the time.
    void playTo(double clock) {
        // The last step is cut to the time left, so the clock lands on the target and not up to a
        // frame beyond it; the small tolerance stops a rounding remainder from causing one more
        // tick. This relies on an animation rate of 1.
        while (presentation->GetTimeline().GetClock() < clock - 1e-9) {
            presentation->TickUnitPresentation(
                std::min(1.0 / 60.0, clock - presentation->GetTimeline().GetClock()));
        }
    }

    std::vector<std::string> cueNames() const {
        std::vector<std::string> names;
        for (const PlayedCue& cue : cues) {
            names.push_back(cue.Name);
        }
        return names;
    }

    // Declared before the world, so the registry is destroyed after the world and the components
    // built over it.
    platform::AssetRegistry assets;
    platform::World world;
    platform::Actor* host = nullptr;
    platform::SceneComponent* root = nullptr;
    UTavroUnitPresentationComponent* presentation = nullptr;
    TileVisibilityMap visibility;
    TileHeightMap heights;
    HexSet aboard;
    std::vector<PlayedCue> cues;
};

} // namespace tavro::saga::test
