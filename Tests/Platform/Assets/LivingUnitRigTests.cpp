/*
 * Checks the living-unit rigs and clips in a registry that the fixture fills afresh for each test.
 * One asset index ties everything together: clip() and mesh() turn it into a registry path, and
 * the same number picks a row of kRows and is named in kProfiles, so these tables must keep the
 * order of livingUnitAssets(). The first test settles which paths exist; the later ones sample
 * clips or skin vertices at chosen times and compare the results with numbers written here.
 */
#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Animation/Skeleton.h"
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Assets/LivingUnitAssets.h"
#include "Platform/Assets/LivingUnitRigs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace tavro::platform {
namespace {

// Walked whole by the ground test, which skips the states an asset has no clip for.
constexpr LivingUnitState kEveryState[] = {
    LivingUnitState::Idle, LivingUnitState::Walk,  LivingUnitState::Attack, LivingUnitState::Defend,
    LivingUnitState::Hit,  LivingUnitState::Death, LivingUnitState::Work,   LivingUnitState::Deploy};

class LivingUnitRigs : public testing::Test {
protected:
    void SetUp() override { registerBuiltInAssets(registry); }

    // Gives null when the asset has no clip for the state, so callers test the result before using
    // it. The index is not checked and must lie in 0 to kLivingUnitAssetCount - 1.
    std::shared_ptr<const AnimationClip> clip(int asset, LivingUnitState state) const {
        return registry.findAnimationClip(livingUnitClipPath(livingUnitAssets()[asset], state));
    }
    std::shared_ptr<const SkeletalMesh> mesh(int asset) const {
        return registry.findSkeletalMesh(livingUnitMeshPath(livingUnitAssets()[asset]));
    }

    AssetRegistry registry;
};

// The rows as the game's table has them: name, states (Idle, Walk, Attack, Defend, Hit, Death, Work,
// Deploy as bits 0..7), ship.
struct Row {
    const char* name;
    // Character i, counted from the left, answers for state i: "11001110" gives the Explorer Idle,
    // Walk, Hit, Death and Work, but no Attack, Defend or Deploy.
    const char* states;
    // Puts the asset under Ships/, renames its walk clip to Move, and loosens the height limits in
    // the tests below.
    bool ship;
};
// A row's position is its asset index, so a row put in the middle shifts every later index,
// including those written out in kProfiles.
const Row kRows[] = {
    {"Explorer", "11001110", false},  {"Warband", "11111100", false},
    {"Archer", "11111100", false},    {"WarGalley", "11111100", true},
    {"SiegeShip", "11111100", true},  {"Spearline", "11111100", false},
    {"Swordband", "11111100", false}, {"JavelinHunters", "11111100", false},
    {"Slingers", "11111100", false},  {"CompositeBowmen", "11111100", false},
    {"Catapult", "11111101", false},  {"SupplyCaravan", "11000010", false},
};

TEST_F(LivingUnitRigs, EveryPathOfTheTableHoldsItsMeshAndExactlyTheClipsOfItsStates) {
    const char* const stateNames[] = {"Idle", "Walk", "Attack", "Defend", "Hit", "Death", "Work", "Deploy"};
    // Counts the meshes and clips that were found, for comparison with the number of registered
    // paths at the end.
    std::size_t shipped = 0;
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        const Row& row = kRows[asset];
        SCOPED_TRACE(row.name);
        // Paths are spelled out here instead of coming from livingUnitMeshPath(), so the registry
        // is held to the literal names, such as
        // /Game/Licensed/LivingUnits/Ships/WarGalley/SK_TavroWarGalley.
        const std::string folder =
            std::string("/Game/Licensed/LivingUnits/") + (row.ship ? "Ships/" : "") + row.name;
        const auto skeletal = registry.findSkeletalMesh(folder + "/SK_Tavro" + row.name);
        // Ends the whole test on a missing mesh, because its skeleton is read for each clip below.
        ASSERT_NE(skeletal, nullptr);
        ++shipped;
        for (int state = 0; state < kLivingUnitStateCount; ++state) {
            // State 1 is Walk.
            const std::string stateName = row.ship && state == 1 ? "Move" : stateNames[state];
            const std::string path = folder + "/AN_Tavro" + row.name + "_" + stateName;
            const auto found = registry.findAnimationClip(path);
            // Fails both ways: when a promised clip is missing and when a clip exists that the row
            // denies.
            EXPECT_EQ(found != nullptr, row.states[state] == '1') << path;
            if (found) {
                ++shipped;
                // The very same skeleton object is wanted, so a bone index means the same bone in
                // the clip and in the mesh.
                EXPECT_EQ(found->skeleton(), skeletal->skeleton()) << path;
                EXPECT_GT(found->playLength(), 0) << path;
                EXPECT_FALSE(found->tracks().empty()) << path;
            }
        }
        // A ship's walk cycle is only ever its "Move".
        EXPECT_EQ(registry.findAnimationClip(folder + "/AN_Tavro" + row.name + "_Walk") != nullptr,
                  !row.ship && row.states[1] == '1');
    }
    EXPECT_NE(registry.findAnimationClip("/Game/Licensed/LivingUnits/Ships/WarGalley/AN_TavroWarGalley_Move"),
              nullptr);
    // Finds strays that the lookups above cannot see: each path under the folder must be one that
    // was counted. The twelve rows promise 12 meshes and 69 clips, so 81 paths.
    const auto paths = registry.paths();
    EXPECT_EQ(std::count_if(
                  paths.begin(), paths.end(),
                  [](const std::string& path) { return path.starts_with("/Game/Licensed/LivingUnits/"); }),
              static_cast<std::ptrdiff_t>(shipped));
    // What the registry holds is only found as its own kind.
    EXPECT_EQ(registry.findMesh(livingUnitMeshPath(livingUnitAssets()[1])), nullptr);
    EXPECT_EQ(registry.findAnimationClip(livingUnitMeshPath(livingUnitAssets()[1])), nullptr);
    EXPECT_EQ(registry.findSkeletalMesh("/Game/Licensed/LivingUnits/Warband/SK_TavroNobody"), nullptr);
}

TEST_F(LivingUnitRigs, ClipsAreTimedForTheTimeline) {
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        SCOPED_TRACE(kRows[asset].name);
        // Clips an asset lacks are passed over; the SupplyCaravan, for one, has neither Death nor
        // Hit.
        if (auto death = clip(asset, LivingUnitState::Death)) {
            EXPECT_DOUBLE_EQ(death->playLength(), 1.1);
        }
        if (auto hit = clip(asset, LivingUnitState::Hit)) {
            EXPECT_DOUBLE_EQ(hit->playLength(), 0.4);
        }
        // Cycles end where they began, so a looped or phase-driven clip never jumps.
        for (LivingUnitState state : {LivingUnitState::Idle, LivingUnitState::Walk}) {
            auto cycle = clip(asset, state);
            // Every row has both Idle and Walk, so a null here is an error and not a gap to skip.
            ASSERT_NE(cycle, nullptr);
            const Pose first = cycle->sample(0);
            const Pose last = cycle->sample(cycle->playLength());
            for (std::size_t bone = 0; bone < first.size(); ++bone) {
                EXPECT_TRUE(first[bone].nearlyEquals(last[bone], 1e-6))
                    << livingUnitStateName(state, kRows[asset].ship) << " bone "
                    << cycle->skeleton()->bone(static_cast<int>(bone)).name;
            }
        }
    }
}

// The angle a wheel has turned about its axle (Y) at the time, forward rolling counting up.
double wheelTurnDegrees(const AnimationClip& walk, double time) {
    // The skeleton must have a bone named Wheel0, as the lookup is dereferenced unchecked.
    const int wheel = *walk.skeleton()->findBone("Wheel0");
    // Follows a spoke that points straight up before the turn.
    const Vector3 spoke = walk.sampleBone(wheel, time).rotation.rotate({0, 0, 1});
    // The angle runs from up toward +X: a spoke turned to (1, 0, 0) gives atan2(1, 0), which is 90
    // degrees.
    return radiansToDegrees(std::atan2(spoke.x, spoke.z));
}

TEST_F(LivingUnitRigs, WheelsRollTheWalkCycleStride) {
    // The catapult's wheels, 30 across, turn once per cycle of 94.25 units: a quarter at a quarter.
    auto catapult = clip(kCatapultAsset, LivingUnitState::Walk);
    ASSERT_NE(catapult, nullptr);
    EXPECT_NEAR(wheelTurnDegrees(*catapult, catapult->playLength() * 0.25), 90, 1e-6);
    // Half a turn lies on the seam of atan2, where rounding decides between 180 and -180, so only
    // the size is compared.
    EXPECT_NEAR(std::abs(wheelTurnDegrees(*catapult, catapult->playLength() * 0.5)), 180, 1e-6);
    // The caravan walks the common stride of 125 units on wheels that turn once in it.
    auto caravan = clip(kSupplyCaravanAsset, LivingUnitState::Walk);
    ASSERT_NE(caravan, nullptr);
    EXPECT_NEAR(wheelTurnDegrees(*caravan, caravan->playLength() * 0.25), 90, 1e-6);
    const MeshBounds& cart = mesh(kSupplyCaravanAsset)->bounds();
    // The lowest point of the mesh rests on the ground plane.
    EXPECT_NEAR(cart.min.z, 0, 1e-9);
}

struct Profile {
    int asset;
    const char* pattern; // "%d" stands for the shot index
    int shots;
    // How far under the bone, straight down in the rest pose, the shot starts; 0 launches from the
    // bone itself.
    double drop;
    // Moment of release as a fraction of the attack clip's length.
    double releasePhase;
};
// By kRows the indices are Archer, CompositeBowmen, JavelinHunters, Slingers, SiegeShip and
// Catapult. The Catapult's release phase is repeated in the ground test, so the two must change
// together.
const Profile kProfiles[] = {
    {2, "P%d_Arrow", 3, 0, 0.5},  {9, "P%d_Arrow", 3, 0, 0.5}, {7, "P%d_Javelin", 3, 0, 0.5},
    {8, "P%d_Stone", 3, 57, 0.5}, {4, "SiegeBolt", 1, 0, 0.5}, {10, "Stone", 1, 0, 0.4583333},
};

// boneOf("P%d_Stone", 2) gives "P2_Stone"; a pattern without "%d" comes back unchanged whatever
// the shot.
std::string boneOf(const char* pattern, int shot) {
    std::string name(pattern);
    const auto at = name.find("%d");
    return at == std::string::npos ? name : name.replace(at, 2, std::to_string(shot));
}

TEST_F(LivingUnitRigs, EveryVolleyBoneIsThereAndLaunchesAboveTheGroundAtTheRelease) {
    for (const Profile& profile : kProfiles) {
        SCOPED_TRACE(kRows[profile.asset].name);
        auto attack = clip(profile.asset, LivingUnitState::Attack);
        ASSERT_NE(attack, nullptr);
        const Skeleton& skeleton = *attack->skeleton();
        const Pose reference = referencePose(skeleton);
        const double release = profile.releasePhase * attack->playLength();
        for (int shot = 0; shot < profile.shots; ++shot) {
            const std::string name = boneOf(profile.pattern, shot);
            const std::optional<int> bone = skeleton.findBone(name);
            ASSERT_TRUE(bone) << name;
            // Both this and the posed transform below are in component space, so their heights can
            // be compared directly.
            const Transform rest = boneComponentTransform(skeleton, reference, *bone);
            const std::optional<Transform> posed = attack->boneComponentTransform(name, release);
            ASSERT_TRUE(posed);
            // The launch point hangs below the bone as the bone stands at rest, and swings with it.
            const Vector3 below = rest.location - Vector3{0, 0, profile.drop};
            // The rest transform's inverse turns the point into the bone's own space, and the
            // posed transform carries it out again. In the rest pose this would return the same
            // point.
            const Vector3 launch = posed->transformPoint(rest.inverseTransformPoint(below));
            EXPECT_GT(posed->location.z, 10) << name;
            EXPECT_GT(launch.z, 10) << name;
            if (profile.drop > 0) {
                EXPECT_LT(below.z, 0) << name << ": the drop reaches below the ground at rest";
                // Turning and moving the bone keeps the distance, so the Slingers' launch point is
                // still 57 from it at the release.
                EXPECT_NEAR((launch - posed->location).length(), profile.drop, 1e-6) << name;
            }
        }
        // No bone may exist past the last shot, such as P3_Arrow after three arrows. Single-shot
        // patterns are exempt because boneOf() ignores the index there and would name the bone
        // that does exist.
        EXPECT_FALSE(skeleton.findBone(boneOf(profile.pattern, profile.shots)) && profile.shots > 1);
    }
}

// The lowest point of the rig as the clip poses it at the time.
double lowestPoint(const std::shared_ptr<const SkeletalMesh>& rig, const AnimationClip& clip, double time) {
    // Holds the pose at one fixed moment however the component is updated. It keeps a reference to
    // the clip, which is sound here because the component dies before the caller's clip does.
    class AtTime : public AnimationInstance {
    public:
        AtTime(const AnimationClip& clip, double time) : clip_(clip), time_(time) {}
        void evaluate(const SkeletalMesh&, Pose& pose) override { clip_.sample(time_, pose); }

    private:
        const AnimationClip& clip_;
        double time_;
    };
    SkeletalMeshComponent figure("Figure");
    figure.setMesh(rig);
    figure.makeAnimationInstance<AtTime>(clip, time);
    // The mesh and the instance must be set before this, and the skin matrices are read only after
    // it, since they come from the evaluated pose.
    figure.updateAnimationNow();
    double lowest = 1e9;
    for (const SkinnedVertex& vertex : rig->vertices()) {
        // Each vertex follows its first bone alone, so the height is exact where that bone carries
        // the full weight.
        lowest = std::min(lowest, figure.skinMatrices()[vertex.bones[0]].transformPoint(vertex.position).z);
    }
    return lowest;
}

TEST_F(LivingUnitRigs, EveryRigKeepsAboveTheGroundThroughEveryClip) {
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        SCOPED_TRACE(kRows[asset].name);
        // Figures and engines keep above the ground; a hull may dip into the water it floats in.
        const double floor = kRows[asset].ship ? -12 : -1.5;
        for (LivingUnitState state : kEveryState) {
            auto played = clip(asset, state);
            // A sinking ship heels over into the water it goes down in.
            if (!played || (kRows[asset].ship && state == LivingUnitState::Death)) {
                continue;
            }
            // Used for every state, though only an attack releases a shot; for the others it is
            // one more sample near the middle.
            const double release = (asset == kCatapultAsset ? 0.4583333 : 0.5) * played->playLength();
            // Five moments stand for the whole clip. A Death of 1.1 seconds at phase 0.5 is looked
            // at after 0, 0.275, 0.55, 0.88 and 1.1 seconds.
            for (double time : {0.0, 0.25 * played->playLength(), release, 0.8 * played->playLength(),
                                played->playLength()}) {
                EXPECT_GE(lowestPoint(mesh(asset), *played, time), floor)
                    << livingUnitStateName(state, kRows[asset].ship) << " at " << time << " s";
            }
        }
    }
}

TEST_F(LivingUnitRigs, RigsStayNearTheStaticStandInsSizeAndLight) {
    for (int asset = 0; asset < kLivingUnitAssetCount; ++asset) {
        SCOPED_TRACE(kRows[asset].name);
        auto rig = mesh(asset);
        ASSERT_NE(rig, nullptr);
        const MeshBounds& bounds = rig->bounds();
        ASSERT_TRUE(bounds.valid);
        // Ships may start between -0.5 and 4.5, everything else between -2.5 and 2.5.
        EXPECT_NEAR(bounds.min.z, kRows[asset].ship ? 2 : 0, 2.5);
        // Only the longer of the two ground sides is limited, to between 60 and 200, so a long
        // narrow rig passes.
        EXPECT_LE(std::max(bounds.size().x, bounds.size().y), 200);
        EXPECT_GE(std::max(bounds.size().x, bounds.size().y), 60);
        EXPECT_LE(bounds.size().z, 180);
        EXPECT_LE(rig->triangleCount(), 1000u);
        // Something on every rig takes the team colour.
        EXPECT_TRUE(std::any_of(rig->vertices().begin(), rig->vertices().end(),
                                [](const SkinnedVertex& v) { return v.color.a < 0.5f; }));
    }
}

} // namespace
} // namespace tavro::platform
