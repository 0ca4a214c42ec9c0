/*
 * The tests send attack events through the presentation component and check what the player would
 * see and hear of them: projectiles, impact ring, damage label, health bar and cues. One snapshot
 * sets the units up, a second brings the attack with the health it leaves, and ticks then carry
 * the attack from wind-up through flight to impact. The snapshot's health counts as the outcome,
 * which the bar holds back until the blow lands. Other cases cover attacks that are repeated, out
 * of date or out of sight, rigs without attack bones, and a reset in mid-flight.
 */
#include "UnitPresentationFixture.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/TextComponent.h"

#include <algorithm>

namespace tavro::saga::test {
namespace {

constexpr std::uint8_t kWarband = 1;
constexpr std::uint8_t kArcher = 2;
constexpr std::uint8_t kCatapult = 10;

class UnitCombatFeedback : public UnitPresentationTest {
protected:
    // Runs before each test body, so the impact ring has its mesh before any attack arrives. The
    // cylinder is that ring; the meshes passed as null do not stop projectiles from being counted.
    UnitCombatFeedback() {
        presentation->EnsureCombatVisuals(
            assets.findMesh("/Engine/BasicShapes/Cylinder.Cylinder"), nullptr, nullptr,
            assets.findMaterial("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    }

    // Returns copies in the order the cues were played, so the list stays valid while further
    // ticks add cues.
    std::vector<std::string> cuesStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const PlayedCue& cue : cues) {
            if (cue.Name.rfind(prefix, 0) == 0) {
                found.push_back(cue.Name);
            }
        }
        return found;
    }

    // Returns null when nothing matches. Otherwise the pointer leads into the cue list itself, so
    // read it before playing on.
    const PlayedCue* firstCue(std::string_view prefix) const {
        const auto cue = std::find_if(cues.begin(), cues.end(), [prefix](const PlayedCue& played) {
            return played.Name.rfind(prefix, 0) == 0;
        });
        return cue != cues.end() ? &*cue : nullptr;
    }
};

TEST_F(UnitCombatFeedback, AnArchersVolleyFliesLandsShotByShotAndTheBarWaitsForTheBlow) {
    std::vector<std::uint64_t> impacts;
    // Set before the attack arrives, so that no impact can be missed.
    presentation->SetAttackImpactHandler([&](std::uint64_t id) { impacts.push_back(id); });
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0}, 10, 10)});
    // The new snapshot already says health 6, yet the bar must show 10 until the arrows arrive.
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0}, 6, 10)}, {attack(40, 1, 2, {3, 0}, 6, 4)});
    const FTavroAttackTrack& volley = presentation->GetTimeline().GetAttacks().at(0);
    // Release at 0.3 s plus 0.45 s of travel puts the impact at 0.75 s, the time the checks below
    // are built on.
    EXPECT_NEAR(volley.Travel, 0.45, 1e-6) << "three hexes away";
    EXPECT_EQ(volley.ShotOffsets.size(), 3u) << "one shot from each archer's bone";

    // Holds a count only when it differs from the last one, so a run such as 0, 0, 3, 3, 2 becomes
    // 0, 3, 2 and the result does not depend on how many frames each stage lasts.
    std::vector<std::size_t> inFlight;
    std::vector<double> flashes;
    bool labelled = false;
    bool released = false;
    while (presentation->GetTimeline().GetClock() < 1.2) {
        const double before = presentation->GetTimeline().GetClock();
        // Frames of 1/120 s are short enough to catch each landing separately; a long step could
        // jump over the counts of 2 and 1.
        presentation->TickUnitPresentation(1.0 / 120.0);
        const double now = presentation->GetTimeline().GetClock();
        const std::size_t shafts = presentation->GetShaftProjectiles()->instanceCount();
        if (inFlight.empty() || inFlight.back() != shafts) {
            inFlight.push_back(shafts);
        }
        if (now < 0.75) {
            EXPECT_EQ(presentation->GetDisplayedHealth(2), 10) << "the bar holds until the impact, " << now;
        }
        // The first frame with shafts must be the one that crosses 0.3 s: the clock stood before
        // the release and now stands at or after it. The 1e-6 allows for rounding in the summed
        // steps.
        if (shafts > 0 && !released) {
            released = true;
            EXPECT_GE(now, 0.3);
            EXPECT_LT(before, 0.3 + 1e-6);
            EXPECT_EQ(cuesStartingWith("bow_loose_").size(), 1u) << "released on the first flying frame";
            EXPECT_EQ(cuesStartingWith("volley_flight").size(), 1u);
        } else if (!released) {
            EXPECT_TRUE(cuesStartingWith("bow_loose_").empty());
        }
        // Ring and label belong together: while one flash is drawn the label must be visible, and
        // in a frame without it the label must be hidden.
        if (presentation->GetImpactFlashes()->instanceCount() == 1) {
            flashes.push_back(presentation->GetImpactFlashes()->instanceTransform(0)->scale.x);
            EXPECT_TRUE(presentation->GetImpactLabel()->isShown());
            EXPECT_EQ(presentation->GetImpactLabel()->text(), "-4 HEALTH");
            labelled = true;
        } else {
            EXPECT_FALSE(presentation->GetImpactLabel()->isShown()) << now;
        }
    }
    // The first 0 is the wind-up. All three arrows leave in one frame and then come down one at a
    // time.
    EXPECT_EQ(inFlight, (std::vector<std::size_t>{0, 3, 2, 1, 0})) << "three shots land in turn";
    EXPECT_EQ(cuesStartingWith("bow_loose_").size(), 1u);
    // Three arrows land but the hit is heard once, for the attack as a whole.
    EXPECT_EQ(cuesStartingWith("arrow_hit_").size(), 1u);
    ASSERT_NE(firstCue("arrow_hit_"), nullptr);
    // A cue can be played no sooner than the first frame at or past the impact, so one frame of
    // lateness is allowed.
    EXPECT_NEAR(firstCue("arrow_hit_")->Time, 0.75, 1.0 / 120.0 + 1e-6);
    EXPECT_TRUE(firstCue("arrow_hit_")->Position.nearlyEquals(centreOf({3, 0}, 90.0), 1e-9));
    EXPECT_EQ(impacts, std::vector<std::uint64_t>{40}) << "the capture hand-shake hears of it";
    ASSERT_FALSE(flashes.empty());
    EXPECT_TRUE(std::is_sorted(flashes.begin(), flashes.end())) << "the ring grows";
    // The ring is seen at frame times, not at its exact start and end, so the checks give bounds
    // for the scale and a least growth of 30 between the first and last sight.
    EXPECT_GE(flashes.front(), 12.0);
    EXPECT_LE(flashes.back(), 47.0);
    EXPECT_GT(flashes.back() - flashes.front(), 30.0);
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(released);
    EXPECT_EQ(presentation->GetDisplayedHealth(2), 6);
    EXPECT_TRUE(presentation->GetImpactLabels().empty()) << "labels go once all is still";
}

TEST_F(UnitCombatFeedback, ALabelNamesDefenceOverASettlementAndHealthOverAUnit) {
    refresh({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0})});
    auto town = attack(50, 1, 0, {0, 1}, 7, 3);
    // The unit target is 0 here, and the settlement id takes its place: it becomes the label's
    // TargetId and turns the wording from health to defence.
    town.targetSettlement = 77;
    refresh({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0})}, {town, attack(51, 1, 2, {1, 0}, 8, 2)});
    // A reference, so the checks after the next refresh read the current labels and not a copy of
    // the old ones.
    const auto& labels = presentation->GetImpactLabels();
    ASSERT_EQ(labels.count(50), 1u);
    EXPECT_EQ(labels.at(50).Text, "-3 DEFENSE");
    EXPECT_EQ(labels.at(50).TargetId, 77u);
    EXPECT_EQ(labels.at(51).Text, "-2 HEALTH");
    EXPECT_EQ(labels.at(51).TargetId, 2u);
    // The same event again, or an older one, adds nothing.
    refresh({unit(1, kWarband, {0, 0}), unit(2, kWarband, {1, 0})},
            {attack(51, 1, 2, {1, 0}, 8, 9), attack(49, 1, 2, {1, 0}, 8, 9)});
    EXPECT_EQ(labels.at(51).Text, "-2 HEALTH");
    EXPECT_EQ(labels.count(49), 0u);
    EXPECT_EQ(presentation->GetTimeline().GetAttacks().size(), 2u);
}

TEST_F(UnitCombatFeedback, AnAttackOutOfSightShowsNothing) {
    refresh({unit(1, kWarband, {0, 0})});
    // Hides just the tile being struck. The attacker's tile keeps its sight, so a hidden target is
    // enough to suppress the attack.
    visibility[HexCoord{1, 0}] = static_cast<std::uint8_t>(TileSight::Remembered);
    presentation->ApplyUnitSnapshot({unit(1, kWarband, {0, 0})}, visibility, heights, nullptr, aboard);
    refresh({unit(1, kWarband, {0, 0})}, {attack(60, 1, 0, {1, 0}, 0, 5)});
    // All three are checked because a track, a sound or a label would each give away a fight the
    // player cannot see.
    EXPECT_TRUE(presentation->GetTimeline().GetAttacks().empty());
    EXPECT_TRUE(presentation->GetImpactCues().empty());
    EXPECT_TRUE(presentation->GetImpactLabels().empty());
}

TEST_F(UnitCombatFeedback, ACatapultLobsOneStoneAndWithoutItsBonesAVolleyFliesOneShot) {
    refresh({unit(1, kCatapult, {0, 0}), unit(2, kWarband, {3, 0})});
    refresh({unit(1, kCatapult, {0, 0}), unit(2, kWarband, {3, 0})}, {attack(70, 1, 2, {3, 0}, 5, 5)});
    // At 0.6 s the stone is in the air, released but not yet landed.
    playTo(0.4 + 0.2);
    EXPECT_EQ(presentation->GetStoneProjectiles()->instanceCount(), 1u);
    EXPECT_EQ(presentation->GetShaftProjectiles()->instanceCount(), 0u);
    EXPECT_NEAR(presentation->GetStoneProjectiles()->instanceTransform(0)->scale.x, 0.14, 1e-12);
    EXPECT_EQ(cuesStartingWith("catapult_release").size(), 1u);

    // An archer rig whose attack clip is missing has no bones to shoot from.
    platform::AssetRegistry bare;
    platform::registerLivingUnitRigs(bare);
    platform::registerBasicShapes(bare);
    // The clip path is overwritten after the rigs are registered, since the reverse order would
    // put the real clip back. The cube exists only once the basic shapes are in.
    bare.add(platform::livingUnitClipPath(platform::livingUnitAssets()[kArcher],
                                          platform::LivingUnitState::Attack),
             bare.findMesh("/Engine/BasicShapes/Cube.Cube"));
    auto& other = host->createComponent<UTavroUnitPresentationComponent>("Other", bare);
    other.EnsureCombatVisuals(nullptr, nullptr, nullptr, nullptr);
    const std::vector<FTavroUnitEntry> both = {unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0})};
    // The first snapshot has null events and just places the units; the second, with the same
    // units, brings the attack.
    other.ApplyUnitSnapshot(both, visibility, heights, nullptr, aboard);
    std::vector<UTavroUnitPresentationComponent::PresentationEvent> events = {attack(71, 1, 2, {3, 0}, 5, 5)};
    other.ApplyUnitSnapshot(both, visibility, heights, &events, aboard);
    // One step of 0.4 s goes past the release at 0.3 s and stays short of the landing.
    other.TickUnitPresentation(0.4);
    // With no bones to give launch points, the volley falls back to one arrow. Its shaft, head and
    // fletching are separate instanced meshes, so each of them holds one instance.
    EXPECT_EQ(other.GetShaftProjectiles()->instanceCount(), 1u);
    EXPECT_EQ(other.GetHeadProjectiles()->instanceCount(), 1u);
    EXPECT_EQ(other.GetFletchingProjectiles()->instanceCount(), 1u);
    EXPECT_EQ(other.GetImpactFlashes(), nullptr) << "no ring mesh, no flashes";
}

TEST_F(UnitCombatFeedback, AResetForgetsEverythingShownButKeepsThePool) {
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0})});
    refresh({unit(1, kArcher, {0, 0}), unit(2, kWarband, {3, 0})}, {attack(40, 1, 2, {3, 0}, 6, 4)});
    playTo(0.4);
    // Makes sure arrows are flying, since an empty sky would let the later count of 0 prove
    // nothing.
    ASSERT_GT(presentation->GetShaftProjectiles()->instanceCount(), 0u);
    presentation->ResetPresentation();
    EXPECT_FALSE(presentation->IsAnimating());
    EXPECT_FALSE(presentation->HasVisual(1));
    EXPECT_EQ(presentation->GetDisplayedHealth(2), -1);
    EXPECT_EQ(presentation->GetShaftProjectiles()->instanceCount(), 0u);
    // The two mesh components stay in the pool, hidden, and can serve units that appear later.
    EXPECT_EQ(presentation->GetMeshPool().size(), 2u);
    for (const platform::SkeletalMeshComponent* mesh : presentation->GetMeshPool()) {
        EXPECT_FALSE(mesh->isShown());
    }
    // The limit lies slightly under the 0.4 s played, to leave room for rounding.
    EXPECT_GT(presentation->GetPresentationTime(), 0.39) << "the presentation time survives";
}

} // namespace
} // namespace tavro::saga::test
