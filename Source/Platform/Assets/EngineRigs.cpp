/*
 * Builds the rigs of the units that roll on wheels, a catapult and an ox-drawn cart. Each maker
 * adds bones to a RigBuilder, draws the parts in the coordinates of the whole model rather than of
 * the bone, stores the finished mesh in the result and then writes a clip for each state it
 * supports. The clips reach bones by name, and ClipBuilder leaves out keys for names it can't
 * find, so a bone renamed in the builder but not in the clips simply stops moving.
 */
#include "Platform/Assets/ClipBuilder.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Assets/RigBuilder.h"
#include "Platform/Assets/RigMotion.h"
#include "Platform/Assets/StandInFigures.h"
#include "Platform/Assets/StandInPalette.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <numbers>
#include <string>
#include <vector>

namespace tavro::platform {

using namespace palette;

namespace {

constexpr double kWheelRadius = kWheelDiameter / 2;
// The cart's wheels turn once per stride, so its walk cycle loops without a jump.
constexpr double kCartWheelRadius = kWalkStride / (2 * std::numbers::pi);
constexpr LinearRgba kOxCoat{0.30f, 0.22f, 0.14f, 1};

// A spoked wheel standing across Y, its hub at the point; the spokes show it turning.
void sketchWheel(MeshSketch& sketch, Vector3 hub, double radius) {
    // The roll of 90 lays the frustum along Y; starting 1.5 before the hub with a height of 3
    // centres it there.
    sketch.frustum({0, 0, 0}, radius, radius, 3, 12, kDarkWood, {{hub.x, hub.y - 1.5, hub.z}, {0, 0, 90}});
    // The spokes go on the side away from the vehicle's middle: a hub at y 17 puts them at 18.8,
    // just past the wheel's face at 18.5, and one at -17 puts them at -18.8.
    const double face = hub.y + (hub.y > 0 ? 1.8 : -1.8);
    sketch.box({hub.x, face, hub.z}, {radius - 2, 0.6, 1.2}, kWood);
    sketch.box({hub.x, face, hub.z}, {1.2, 0.6, radius - 2}, kWood);
    sketch.box({hub.x, face, hub.z}, {2.5, 1.4, 2.5}, kIron);
}

// The position in hubs becomes the number in the bone's name, which writeRolling counts through
// again. The wheels hang from the root, not from the frame or the cart, so they stay on the ground
// while that part bobs or tilts.
std::vector<int> addWheels(RigBuilder& rig, const std::vector<Vector3>& hubs, double radius) {
    std::vector<int> bones;
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        const int bone = rig.addBone("Wheel" + std::to_string(i), RigBuilder::kRoot, hubs[i]);
        sketchWheel(rig.partOf(bone), hubs[i], radius);
        bones.push_back(bone);
    }
    return bones;
}

// Rolling forward (+X) by the distance: the wheels' keys in steps of less than half a turn, so each step
// turns the right way.
void writeRolling(ClipBuilder& clip, int wheels, double radius, double distance) {
    const double turn = distance / (2 * std::numbers::pi * radius) * 360.0;
    // Adding one keeps the count at 1 or more, even for a distance of 0, and each step below 90
    // degrees: a turn of 200 degrees gives 3 steps of about 67.
    const int steps = static_cast<int>(turn / 90.0) + 1;
    std::vector<PhaseKey<Orientation>> keys;
    for (int k = 0; k <= steps; ++k) {
        const double phase = static_cast<double>(k) / steps;
        // Negative pitch rolls the wheel toward +X. The key at phase 1 holds the whole turn.
        keys.push_back({phase, turnPitch(-turn * phase)});
    }
    for (int i = 0; i < wheels; ++i) {
        clip.turn("Wheel" + std::to_string(i), keys);
    }
}

// A torsion catapult on four wheels, facing +X; its arm lies back toward -X until it throws.
LivingUnitRig makeCatapult(const LivingUnitAsset& row) {
    // The yaw is 0 because this model is drawn facing +X already; the figures on foot are drawn
    // facing +Y and pass -90.
    RigBuilder rig(1.0, 0);
    const int frame = rig.addBone("Frame", RigBuilder::kRoot, {0, 0, kWheelRadius});
    MeshSketch& body = rig.partOf(frame);
    for (double side : {1.0, -1.0}) {
        body.box({0, 14 * side, 18}, {34, 2, 2.5}, kWood);
        body.box({-2, 12 * side, 32}, {2, 2, 14}, kWood);
    }
    for (double x : {-24.0, 24.0}) {
        body.box({x, 0, 18}, {2, 14, 2}, kWood);
    }
    body.box({-2, 0, 46}, {2.5, 14, 2}, kDarkWood);
    body.box({12, 0, 21.5}, {10, 10, 0.8}, kCivilization);
    body.frustum({0, 0, 0}, 3, 3, 24, 8, kDarkWood, {{-26, -12, 24}, {0, 0, 90}});
    body.frustum({0, 0, 0}, 4.5, 4.5, 22, 8, kLeather, {{-4, -11, 30}, {0, 0, 90}});
    sketchStandard(body, 28, 0, 62, 12);
    const std::vector<int> wheels = addWheels(
        rig,
        {{22, 17, kWheelRadius}, {22, -17, kWheelRadius}, {-22, 17, kWheelRadius}, {-22, -17, kWheelRadius}},
        kWheelRadius);
    // The arm pivots at x -4 and z 30, on the axis of the leather roll drawn on the frame. It
    // reaches back from there, so a negative pitch lifts it.
    const int arm = rig.addBone("Arm", frame, {-4, 0, 30});
    MeshSketch& beam = rig.partOf(arm);
    beam.box({-22, 0, 31}, {20, 1.8, 1.8}, kWood);
    beam.dome({-44, 0, 32}, {5, 5, 3}, 2, 8, kDarkWood, false);
    beam.ellipsoid({-44, 0, 35}, {3.5, 3.5, 3.5}, 3, 6, kRock, false);
    // This bone has no geometry of its own. It sits at the centre of the rock drawn on the arm and
    // follows the arm's swing.
    rig.addBone("Stone", arm, {-44, 0, 35});

    LivingUnitRig result;
    // The mesh is stored first, because the result is the only way writeLivingUnitClip receives
    // the rig.
    result.mesh = rig.finish("SK_Tavro" + std::string(row.name));
    const double r = kCatapultReleasePhase;
    const auto wheelCount = static_cast<int>(wheels.size());
    writeLivingUnitClip(result, row, LivingUnitState::Idle, 2.4, [](ClipBuilder& c) {
        c.turn("Arm", {{0, turnPitch(0)}, {0.5, turnPitch(-1.5)}, {1, turnPitch(0)}});
    });
    writeLivingUnitClip(result, row, LivingUnitState::Walk, 1.0, [&](ClipBuilder& c) {
        // The distance is one circumference, so each wheel makes one full turn and the end of the
        // clip meets its start.
        writeRolling(c, wheelCount, kWheelRadius, std::numbers::pi * kWheelDiameter);
        c.shift("Frame",
                {{0, {0, 0, 0}}, {0.25, {0, 0, 0.6}}, {0.5, {0, 0, 0}}, {0.75, {0, 0, 0.6}}, {1, {0, 0, 0}}});
    });
    // The arm is let go just before the release and stands near upright at it.
    writeLivingUnitClip(result, row, LivingUnitState::Attack, 1.2, [&](ClipBuilder& c) {
        // The keys are set around the release phase and have to stay in rising order. Together
        // with the frame's keys below, that needs r above 0.16 and below 0.7. The arm covers 75
        // degrees in the last 0.16 before the release, swings on to -95 and then sinks back.
        c.turn("Arm", {{0, turnPitch(0)},
                       {r - 0.16, turnPitch(-5)},
                       {r - 0.06, turnPitch(-40)},
                       {r, turnPitch(-80)},
                       {r + 0.1, turnPitch(-95)},
                       {r + 0.25, turnPitch(-90)},
                       {1, turnPitch(0)}});
        // The frame stands still up to the release and only then kicks back by 3.
        c.shift("Frame", {{0, {0, 0, 0}}, {r, {0, 0, 0}}, {r + 0.1, {-3, 0, 1.5}}, {r + 0.3, {0, 0, 0}}});
    });
    writeLivingUnitClip(result, row, LivingUnitState::Defend, 0.8, [](ClipBuilder& c) {
        c.shift("Frame", {{0, {0, 0, 0}}, {0.3, {-3, 0, 0}}, {0.7, {-3, 0, 0}}, {1, {0, 0, 0}}});
        c.turn("Arm", {{0, turnPitch(0)}, {0.3, turnPitch(-6)}, {0.7, turnPitch(-6)}, {1, turnPitch(0)}});
    });
    writeLivingUnitClip(result, row, LivingUnitState::Hit, kHitClipLength, [](ClipBuilder& c) {
        c.turn("Frame", {{0, turnRoll(0)}, {0.3, turnRoll(4)}, {1, turnRoll(0)}});
    });
    writeLivingUnitClip(result, row, LivingUnitState::Death, kDeathClipLength, [](ClipBuilder& c) {
        // The last keys differ from the first, so the wreck keeps its tilt at the end of the clip
        // instead of righting itself.
        c.turn("Frame", {{0, turnRoll(0)}, {0.5, turnRoll(10)}, {1, turnRoll(22)}});
        c.shift("Frame", {{0, {0, 0, 0}}, {1, {0, 0, -1.5}}});
        c.turn("Arm", {{0, turnPitch(0)}, {0.5, turnPitch(-40)}, {1, turnPitch(-60)}});
        // Wheel1 is the hub at (22, -17). It isn't a child of Frame, so it needs keys of its own
        // to buckle and sink.
        c.turn("Wheel1", {{0, turnRoll(0)}, {1, turnRoll(-60)}});
        c.shift("Wheel1", {{0, {0, 0, 0}}, {1, {0, -4, -4}}});
    });
    // Made ready after a march: the arm winched down into its bed and the frame settled.
    writeLivingUnitClip(result, row, LivingUnitState::Deploy, 1.5, [](ClipBuilder& c) {
        // The arm starts 25 degrees up, dips 4 past its bed and ends in the reference pose, which
        // is also where Idle begins.
        c.turn("Arm", {{0, turnPitch(-25)}, {0.7, turnPitch(4)}, {1, turnPitch(0)}});
        c.shift("Frame", {{0, {0, 0, 0}}, {0.4, {0, 0, -1.5}}, {1, {0, 0, 0}}});
    });
    return result;
}

// A covered cart drawn by an ox, facing +X.
LivingUnitRig makeSupplyCaravan(const LivingUnitAsset& row) {
    RigBuilder rig(1.0, 0);
    // The cart, its wheels and the ox are separate children of the root, so each moves without
    // disturbing the others. Load is a child of Cart and rides along with its bob.
    const int cart = rig.addBone("Cart", RigBuilder::kRoot, {-12, 0, kCartWheelRadius});
    MeshSketch& bed = rig.partOf(cart);
    bed.box({-12, 0, 22}, {24, 14, 2}, kWood);
    for (double side : {1.0, -1.0}) {
        bed.box({-12, 13 * side, 27}, {24, 1, 4}, kDarkWood);
        bed.box({22, 5 * side, 22}, {14, 1, 1}, kWood);
    }
    const int load = rig.addBone("Load", cart, {-12, 0, 24});
    MeshSketch& cargo = rig.partOf(load);
    cargo.dome({-12, 0, 24}, {20, 12, 13}, 3, 10, kCivilization, false);
    cargo.ellipsoid({-30, 6, 28}, {5, 4, 4}, 3, 6, kLinen, false);
    cargo.ellipsoid({-30, -6, 28}, {5, 4, 4}, 3, 6, kLinen, false);
    addWheels(rig, {{-12, 16, kCartWheelRadius}, {-12, -16, kCartWheelRadius}}, kCartWheelRadius);

    const int ox = rig.addBone("Ox_Body", RigBuilder::kRoot, {46, 0, 0});
    rig.partOf(ox).ellipsoid({46, 0, 27}, {16, 8, 9}, 4, 10, kOxCoat, false);
    rig.partOf(ox).box({36, 0, 37}, {2, 9, 1.5}, kWood);
    int leg = 0;
    for (double x : {36.0, 56.0}) {
        for (double y : {-5.0, 5.0}) {
            // The joint is at z 20 and the leg is a box from 0 to 20, so it swings from its upper
            // end. The numbers run over y within x: leg 0 is at (36, -5) and leg 3 at (56, 5).
            const int bone = rig.addBone("Ox_Leg" + std::to_string(leg++), ox, {x, y, 20});
            rig.partOf(bone).box({x, y, 10}, {2.2, 2.2, 10}, kOxCoat);
        }
    }
    const int head = rig.addBone("Ox_Head", ox, {60, 0, 30});
    rig.partOf(head).box({0, 0, 0}, {6, 4, 4.5}, kOxCoat, {{66, 0, 30}, {-20, 0, 0}});
    for (double side : {1.0, -1.0}) {
        rig.partOf(head).frustum({0, 0, 0}, 1.3, 0, 8, 4, kLinen, {{64, 4 * side, 35}, {0, 0, 50 * side}});
    }

    LivingUnitRig result;
    result.mesh = rig.finish("SK_Tavro" + std::string(row.name));
    writeLivingUnitClip(result, row, LivingUnitState::Idle, 2.4, [](ClipBuilder& c) {
        c.turn("Ox_Head", {{0, turnPitch(0)}, {0.4, turnPitch(-8)}, {0.7, turnPitch(-8)}, {1, turnPitch(0)}});
        c.shift("Ox_Body", {{0, {0, 0, 0}}, {0.5, {0, 0, 0.5}}, {1, {0, 0, 0}}});
    });
    writeLivingUnitClip(result, row, LivingUnitState::Walk, 1.0, [](ClipBuilder& c) {
        // One stride is the circumference of these wheels, so they turn once. The count of 2 has
        // to match the hubs given to addWheels.
        writeRolling(c, 2, kCartWheelRadius, kWalkStride);
        for (int i = 0; i < 4; ++i) {
            // Legs 0 and 3 stand diagonally opposite, as do 1 and 2, so each diagonal pair swings
            // together and against the other.
            const double sign = i == 0 || i == 3 ? 1 : -1;
            // The ox faces +X, so its legs swing about Y.
            c.turn("Ox_Leg" + std::to_string(i),
                   {{0, turnPitch(18 * sign)}, {0.5, turnPitch(-18 * sign)}, {1, turnPitch(18 * sign)}});
        }
        c.turn("Ox_Head", {{0, turnPitch(0)},
                           {0.25, turnPitch(-4)},
                           {0.5, turnPitch(0)},
                           {0.75, turnPitch(-4)},
                           {1, turnPitch(0)}});
        c.shift("Cart", {{0, {0, 0, 0}}, {0.5, {0, 0, 0.8}}, {1, {0, 0, 0}}});
    });
    // Unloading: the load heaves and settles, the ox rests its head.
    writeLivingUnitClip(result, row, LivingUnitState::Work, 1.6, [](ClipBuilder& c) {
        c.shift("Load",
                {{0, {0, 0, 0}}, {0.3, {0, 0, 4}}, {0.5, {0, 0, 0}}, {0.75, {0, 0, 3}}, {1, {0, 0, 0}}});
        c.turn("Load", {{0, turnYaw(0)}, {0.3, turnYaw(6)}, {0.75, turnYaw(-4)}, {1, turnYaw(0)}});
        c.turn("Ox_Head",
               {{0, turnPitch(0)}, {0.3, turnPitch(-15)}, {0.8, turnPitch(-15)}, {1, turnPitch(0)}});
    });
    return result;
}

} // namespace

LivingUnitRig makeEngineRig(int assetIndex, const LivingUnitAsset& row) {
    // Every index but the catapult's gets the caravan, so callers must send only these two kinds
    // here.
    return assetIndex == kCatapultAsset ? makeCatapult(row) : makeSupplyCaravan(row);
}

} // namespace tavro::platform
