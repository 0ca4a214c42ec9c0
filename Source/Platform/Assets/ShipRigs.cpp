/*
 * Builds the rig and the six animation clips of a war galley or a siege ship. makeShipRig adds the
 * bones and solids of one ship, finishes the mesh, then passes a writer function for each state to
 * writeLivingUnitClip. The writers address bones by name, so those names must match the ones given
 * in addGalley and addSiegeShip. Some writers serve both ships and therefore name bones that only
 * one of them has. Key positions run from 0 to 1 whatever the clip's length.
 */
#include "Platform/Assets/ClipBuilder.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Assets/RigBuilder.h"
#include "Platform/Assets/RigMotion.h"
#include "Platform/Assets/StandInParts.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <string>

namespace tavro::platform {
namespace {

// Both ships ride on their hull; the galley's oars sweep in two banks, the siege ship throws from its
// arm's tip.
void addGalley(RigBuilder& rig) {
    const int hull = rig.addBone("Hull", RigBuilder::kRoot, {0, 0, 12});
    sketchGalleyHull(rig.partOf(hull));
    for (double side : {1.0, -1.0}) {
        // Each bank turns about a point on its own side of the hull, 14 units from the centre
        // line.
        const int oars = rig.addBone(side > 0 ? "Oars_L" : "Oars_R", hull, {0, 14 * side, 18});
        sketchGalleyOars(rig.partOf(oars), side);
    }
    const int mast = rig.addBone("Mast", hull, {0, 0, 20});
    sketchGalleyRigging(rig.partOf(mast));
}

void addSiegeShip(RigBuilder& rig) {
    const int hull = rig.addBone("Hull", RigBuilder::kRoot, {0, 0, 12});
    sketchSiegeShipHull(rig.partOf(hull));
    // This box belongs to the hull, not to the arm, so it stays in place when the arm swings.
    rig.partOf(hull).box({30, 0, 31}, {2, 10, 2}, palette::kWood);
    // The bone sits at the foot of the sketched arm, which makes the foot the pivot of every
    // swing.
    const int arm = rig.addBone("ThrowerArm", hull, {23, 0, 25});
    sketchSiegeShipThrowerArm(rig.partOf(arm));
    // Carries no solids; as a child of the arm it follows the tip, 26 units ahead of the foot and
    // 34 above it.
    rig.addBone("SiegeBolt", arm, {49, 0, 59});
}

// First and last keys are the same pose, so a repeat shows no jump. The heave peaks at 0.5, midway
// between the two opposite rolls.
void writeRocking(ClipBuilder& clip, double roll, double heave) {
    clip.turn("Hull", {{0, turnRoll(0)}, {0.25, turnRoll(roll)}, {0.75, turnRoll(-roll)}, {1, turnRoll(0)}});
    clip.shift("Hull", {{0, {0, 0, 0}}, {0.5, {0, 0, heave}}, {1, {0, 0, 0}}});
}

// The side flips every sign because the banks point opposite ways: equal yaws would send one
// forward and the other back. With a sweep of 22, the +Y bank goes from 22 to -22 at half time and
// back, with a roll of different size on each pass.
void writeOarStroke(ClipBuilder& clip, double sweep) {
    for (double side : {1.0, -1.0}) {
        clip.turn(side > 0 ? "Oars_L" : "Oars_R", {{0, turnYaw(sweep * side)},
                                                   {0.25, turnRoll(-8 * side)},
                                                   {0.5, turnYaw(-sweep * side)},
                                                   {0.75, turnRoll(-4 * side)},
                                                   {1, turnYaw(sweep * side)}});
    }
}

// Keys are placed around the release phase r and must stay in rising order within 0..1, so r has
// to lie above 0.2 and below 0.8.
void writeAttack(ClipBuilder& clip, bool galley) {
    const double r = kAttackReleasePhase;
    if (galley) {
        // The ram: drawn back, then driven forward at the release.
        clip.shift("Hull", {{0, {0, 0, 0}},
                            {r - 0.15, {-10, 0, 0}},
                            {r, {22, 0, 0}},
                            {r + 0.2, {14, 0, 0}},
                            {1, {0, 0, 0}}});
        clip.turn("Hull",
                  {{0, turnPitch(0)}, {r - 0.15, turnPitch(3)}, {r, turnPitch(-4)}, {1, turnPitch(0)}});
        writeOarStroke(clip, 22);
        return;
    }
    // The arm is held at 35 degrees, then swings 40 degrees in the last 0.05 before the release
    // and runs on to -15 before it settles.
    clip.turn("ThrowerArm", {{0, turnPitch(0)},
                             {r - 0.2, turnPitch(35)},
                             {r - 0.05, turnPitch(35)},
                             {r, turnPitch(-5)},
                             {r + 0.1, turnPitch(-15)},
                             {1, turnPitch(0)}});
    // Stays level up to the release, so the hull's kick follows the throw.
    clip.turn("Hull", {{0, turnPitch(0)}, {r, turnPitch(0)}, {r + 0.1, turnPitch(2)}, {1, turnPitch(0)}});
}

// Both ships back off 6 units, away from the bow at +X, and hold from 0.3 to 0.7 before returning
// to rest.
void writeDefend(ClipBuilder& clip) {
    clip.shift("Hull", {{0, {0, 0, 0}}, {0.3, {-6, 0, 0}}, {0.7, {-6, 0, 0}}, {1, {0, 0, 0}}});
    for (double side : {1.0, -1.0}) {
        clip.turn(
            side > 0 ? "Oars_L" : "Oars_R",
            {{0, turnRoll(0)}, {0.3, turnRoll(-20 * side)}, {0.7, turnRoll(-20 * side)}, {1, turnRoll(0)}});
    }
    clip.turn("ThrowerArm",
              {{0, turnPitch(0)}, {0.3, turnPitch(20)}, {0.7, turnPitch(20)}, {1, turnPitch(0)}});
}

void writeHit(ClipBuilder& clip) {
    clip.turn("Hull", {{0, turnRoll(0)}, {0.25, turnRoll(6)}, {1, turnRoll(0)}});
    clip.shift("Hull", {{0, {0, 0, 0}}, {0.25, {-4, 0, 0}}, {1, {0, 0, 0}}});
}

// Heeling over; the sinking itself is the presentation's.
void writeDeath(ClipBuilder& clip) {
    // The components are pitch, yaw and roll, as in RigMotion. Unlike the other clips, this one
    // ends away from the rest pose.
    clip.turn("Hull", {{0, {0, 0, 0}}, {0.4, {0, 0, 12}}, {1, {-8, 0, 32}}});
    clip.shift("Hull", {{0, {0, 0, 0}}, {1, {0, 0, -6}}});
    // The mast hangs from the hull, so this roll comes on top of the hull's own.
    clip.turn("Mast", {{0, turnRoll(0)}, {1, turnRoll(15)}});
    clip.turn("ThrowerArm", {{0, turnPitch(0)}, {1, turnPitch(-30)}});
}

} // namespace

LivingUnitRig makeShipRig(int assetIndex, const LivingUnitAsset& row) {
    // Any index other than the galley's yields the siege ship.
    const bool galley = assetIndex == kWarGalleyAsset;
    RigBuilder rig(1.0, 0);
    if (galley) {
        addGalley(rig);
    } else {
        addSiegeShip(rig);
    }
    LivingUnitRig result;
    result.mesh = rig.finish("SK_Tavro" + std::string(row.name));
    const auto make = [&](LivingUnitState state, double length,
                          const std::function<void(ClipBuilder&)>& write) {
        writeLivingUnitClip(result, row, state, length, write);
    };
    make(LivingUnitState::Idle, 2.4, [&](ClipBuilder& c) { writeRocking(c, 2, 1); });
    make(LivingUnitState::Walk, 1.24, [&](ClipBuilder& c) {
        c.turn("Hull", {{0, turnPitch(0)}, {0.5, turnPitch(1.5)}, {1, turnPitch(0)}});
        c.shift("Hull", {{0, {0, 0, 0}}, {0.5, {0, 0, 1.5}}, {1, {0, 0, 0}}});
        writeOarStroke(c, 18);
    });
    make(LivingUnitState::Attack, 1.0, [&](ClipBuilder& c) { writeAttack(c, galley); });
    make(LivingUnitState::Defend, 0.8, [&](ClipBuilder& c) { writeDefend(c); });
    make(LivingUnitState::Hit, kHitClipLength, [&](ClipBuilder& c) { writeHit(c); });
    make(LivingUnitState::Death, kDeathClipLength, [&](ClipBuilder& c) { writeDeath(c); });
    return result;
}

} // namespace tavro::platform
