// The map actor handing its refreshes and frames to the living units: a volley heard and seen blow by
// blow, and a town that changes hands only when the blow that took it lands.
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "TavroSaga/Audio/TavroStandInSounds.h"
#include "TavroSaga/Units/TavroUnitPresentationComponent.h"

#include "MapActorFixture.h"
#include "MapSnapshotFixtures.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Audio/NullAudioDevice.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/TextComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using namespace test;
using Event = presentation_v9::PresentationEvent;

constexpr std::uint64_t kArcher = 10;
constexpr std::uint64_t kRivalBand = 20;
constexpr std::uint64_t kOwnBand = 30;
constexpr std::uint64_t kRivalTown = 40;

// The sounds and the audio engine used here are shared by the whole process, unlike the map's own
// assets and world. The constructor therefore installs a recording device and the destructor
// replaces it.
class MapLivingUnits : public ::testing::Test {
protected:
    MapLivingUnits() {
        RegisterStandInSounds(platform::assetRegistry());
        auto made = std::make_unique<platform::NullAudioDevice>();
        // The engine takes ownership on the next line, so the plain pointer is taken first. It
        // stays usable only while this device is installed.
        audio = made.get();
        platform::audioEngine().replaceDevice(std::move(made));
    }
    ~MapLivingUnits() override {
        // A new device keeps this test's recorded events from reaching the next user of the
        // engine.
        platform::audioEngine().replaceDevice(std::make_unique<platform::NullAudioDevice>());
    }

    // A strip of grassland from (-3, 0) to (3, 0), all in view.
    static Snapshot strip() {
        Snapshot snapshot;
        snapshot.mapRadius = 3;
        snapshot.playerPolity = 1;
        for (std::int32_t q = -3; q <= 3; ++q) {
            snapshot.tiles.push_back(landTile({q, 0}, 0.4, kGrassland));
        }
        return snapshot;
    }

    // A nonzero owned flag goes with polity 1, the player in strip(), and zero with polity 2. The
    // maximum is fixed at 10, so a health of 6 means six tenths of the bar.
    static presentation_v9::PresentationUnit unitAt(std::uint64_t id, std::uint8_t kind, HexCoord hex,
                                                    std::uint8_t owned, std::uint32_t health) {
        presentation_v9::PresentationUnit unit;
        unit.id = id;
        unit.owner = owned != 0 ? 1 : 2;
        unit.owned = owned;
        unit.kind = kind;
        unit.location = hex;
        unit.health = health;
        unit.maximumHealth = 10;
        return unit;
    }

    // Events tell how the world came to the new snapshot. The opening refresh passes null, since
    // it sets the scene and has no blow to play.
    void refresh(const Snapshot& snapshot, const std::vector<Event>* events = nullptr) {
        map.actor.RefreshFromSnapshot(snapshot, false, 0, events);
    }

    // The tests time everything by the presentation's own clock, not by counting frames.
    double clock() const { return units().GetTimeline().GetClock(); }
    const UTavroUnitPresentationComponent& units() const { return *map.actor.LivingUnitPresentation; }

    std::size_t started(std::string_view prefix) const {
        return static_cast<std::size_t>(std::count_if(
            audio->events().begin(), audio->events().end(), [prefix](const platform::AudioEvent& event) {
                // Searching backwards from position 0 can match only at the start of the name, so
                // this is a prefix test. Only Start events count.
                return event.kind == platform::AudioEventKind::Start && event.sound.rfind(prefix, 0) == 0;
            }));
    }

    MapActorFixture map;
    platform::NullAudioDevice* audio = nullptr;
};

TEST_F(MapLivingUnits, AVolleyIsHeardAtItsReleaseAndImpactAndTheBarDropsOnlyWithTheBlow) {
    Snapshot before = strip();
    before.units = {unitAt(kArcher, 2, {-2, 0}, 1, 10), unitAt(kRivalBand, 1, {1, 0}, 0, 10)};
    refresh(before);
    ASSERT_TRUE(units().HasVisual(kArcher));
    ASSERT_TRUE(units().HasVisual(kRivalBand));
    EXPECT_FALSE(map.actor.WarbandMarkers->isVisible()) << "the living figures stand in for the markers";

    Snapshot after = before;
    // The snapshot holds the outcome from the start, and the event agrees with it: 10 - 4 = 6. The
    // bar must still read 10 until the arrows land.
    after.units[1].health = 6;
    presentation_v9::PresentationAttackResolved volley;
    volley.sequence = 100;
    volley.attackerUnit = kArcher;
    volley.targetUnit = kRivalBand;
    volley.targetHex = {1, 0};
    volley.attackerHealthAfter = 10;
    volley.targetRemaining = 6;
    volley.damageDealt = 4;
    const std::vector<Event> events = {volley};
    refresh(after, &events);
    // Forgets anything recorded during the refreshes, so the counts below cover only the frames
    // played.
    audio->clearEvents();

    std::vector<std::size_t> shotsInFlight;
    std::vector<double> flashes;
    bool labelled = false;
    while (clock() < 1.2) {
        // Read before the tick. If the bow had not sounded yet and shots are flying afterwards,
        // the sound must have started within this same frame.
        const bool released = started("bow_loose") > 0;
        map.world.tick(1.0 / 60.0);
        const std::size_t shots = units().GetShaftProjectiles()->instanceCount();
        // Records a count only when it changes, which turns the many frames into the short
        // sequence compared at the end.
        if (shotsInFlight.empty() || shotsInFlight.back() != shots) {
            shotsInFlight.push_back(shots);
        }
        if (!released && shots > 0) {
            EXPECT_EQ(started("bow_loose"), 1u) << "the release sounds on the first flying frame";
            EXPECT_EQ(started("volley_flight"), 1u);
        }
        // Read after the tick, so the hit sound and the drop from 10 to 6 have to fall on the same
        // frame.
        const bool landed = started("arrow_hit") > 0;
        EXPECT_EQ(map.actor.FindPresentedHealth(kRivalBand), landed ? 6 : 10) << clock();
        if (units().GetImpactFlashes()->instanceCount() > 0) {
            flashes.push_back(units().GetImpactFlashes()->instanceTransform(0)->scale.x);
            labelled = labelled || units().GetImpactLabel()->text() == "-4 HEALTH";
        }
    }
    // All three shots leave together and land on separate frames, yet the volley makes one release
    // sound and one hit sound.
    EXPECT_EQ(shotsInFlight, (std::vector<std::size_t>{0, 3, 2, 1, 0})) << "three shots land in turn";
    EXPECT_EQ(started("bow_loose"), 1u);
    EXPECT_EQ(started("arrow_hit"), 1u);
    // A single sample would pass the sorted check trivially. With two or more it shows the flash
    // growing, within 12 to 47.
    ASSERT_GE(flashes.size(), 2u);
    EXPECT_TRUE(std::is_sorted(flashes.begin(), flashes.end()));
    EXPECT_GE(flashes.front(), 12.0);
    EXPECT_LE(flashes.back(), 47.0);
    EXPECT_TRUE(labelled);
    EXPECT_FALSE(map.actor.IsPresentationAnimating());
}

TEST_F(MapLivingUnits, ACapturedTownKeepsItsOldOwnerUntilTheBlowLands) {
    Snapshot before = strip();
    presentation_v9::PresentationSettlement town;
    town.id = kRivalTown;
    town.location = {2, 0};
    town.owner = 2;
    town.owned = 0;
    before.settlements = {town};
    before.units = {unitAt(kOwnBand, 1, {1, 0}, 1, 10)};
    refresh(before);
    // The map stores the owned flag, not the polity: the town belongs to polity 2 and the entry is
    // 0.
    ASSERT_EQ(map.actor.ShownSettlementOwners.at(kRivalTown), 0);

    Snapshot after = before;
    after.settlements[0].owner = 1;
    after.settlements[0].owned = 1;
    // The band already stands in the town in the new snapshot, though on screen it has to strike
    // first.
    after.units[0].location = {2, 0};
    presentation_v9::PresentationAttackResolved storm;
    storm.sequence = 200;
    storm.attackerUnit = kOwnBand;
    storm.targetSettlement = kRivalTown;
    storm.targetHex = {2, 0};
    storm.attackerHealthAfter = 10;
    storm.damageDealt = 5;
    const std::vector<Event> events = {storm};
    refresh(after, &events);
    EXPECT_EQ(map.actor.ShownSettlementOwners.at(kRivalTown), 0) << "held until the impact";
    // Labels are found by the event's sequence. A blow on a settlement counts against its defence,
    // where the volley's label spoke of health.
    EXPECT_EQ(units().GetImpactLabels().at(200).Text, "-5 DEFENSE");

    bool switched = false;
    while (clock() < 1.2) {
        const double frameStart = clock();
        map.world.tick(1.0 / 60.0);
        if (!switched && map.actor.ShownSettlementOwners.at(kRivalTown) == 1) {
            switched = true;
            EXPECT_GE(clock(), 0.3) << "not before the blow";
            // The blow falls at 0.3. The map may notice it one frame later, so the switching frame
            // must begin before 0.3 + 2/60, about 0.333.
            EXPECT_LT(frameStart, 0.3 + 2.0 / 60.0) << "the frame after it at the latest";
        }
    }
    EXPECT_TRUE(switched);
    EXPECT_EQ(started("block_shield"), 1u) << "the blow on the walls";
    // The band steps into the town it took, after the blow.
    EXPECT_TRUE(units().GetUnitPose(kOwnBand).Transform.location.nearlyEquals(
        map.actor.LivingUnitPresentation->FindVisual(kOwnBand)->Entry.Transform.location, 1e-6));
}

} // namespace
} // namespace tavro::saga
