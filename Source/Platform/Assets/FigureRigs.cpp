/*
 * Builds the rigs of the groups that march on foot. lookOf turns an asset index into a GroupLook,
 * addGroup makes six bones per figure plus its gear from that look, and addMule joins in for the
 * explorers. The write functions then key those bones by rebuilding their names, with the same
 * figure count and, where the motion depends on it, the same gear. ClipBuilder drops keys for
 * bones a skeleton lacks, so the writers can key a standard or a mule without asking whether the
 * group has one, but a misspelt name also goes unnoticed.
 */
#include "Platform/Assets/ClipBuilder.h"
#include "Platform/Assets/LivingUnitRigs.h"
#include "Platform/Assets/RigBuilder.h"
#include "Platform/Assets/RigMotion.h"
#include "Platform/Assets/StandInFigures.h"
#include "Platform/Assets/StandInPalette.h"
#include "Platform/Assets/StandInParts.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <string>
#include <vector>

namespace tavro::platform {

using namespace palette;

namespace {

// What the figures of a group carry, which decides how they fight.
enum class Gear : std::uint8_t { Explorer, ShieldAndSpear, LongSpear, SwordAndShield, Bow, Javelins, Sling };

// Where a figure stands, in model units before the rig is enlarged and turned. The figures face +Y
// here, so a larger y is further forward.
struct Spot {
    double x;
    double y;
};

// What sets one group apart from another. The gear picks both the weapons drawn in addGroup and
// the motion in writeAttack, so a new kind of gear needs a case in both switches.
struct GroupLook {
    Gear gear;
    Headgear headgear;
    std::vector<Spot> spots;
    // The profile bones' pattern ("P%d_Arrow" and its kin), without the index; empty for none.
    std::string volleyBone;
    // Plants a standard on the root beside the figures. The explorers don't depend on this, since
    // their second figure carries one in its hand.
    bool standard;
};

// By asset index: the explorers, then the unit kinds that march on foot.
GroupLook lookOf(int assetIndex) {
    // The middle figure of the wedge stands 10 ahead of the two beside it.
    const std::vector<Spot> wedge = {{-30, -4}, {0, 6}, {30, -4}};
    const std::vector<Spot> loose = {{-30, 0}, {0, 9}, {30, 0}};
    switch (assetIndex) {
    case 0:
        return {Gear::Explorer, Headgear::TravelHat, {{-34, 0}, {-12, 9}}, "", true};
    case 1:
        return {Gear::ShieldAndSpear, Headgear::Helmet, wedge, "", true};
    case 2:
        return {Gear::Bow, Headgear::PointedCap, loose, "Arrow", false};
    case 5:
        return {Gear::LongSpear, Headgear::Helmet, {{-26, 0}, {0, 0}, {26, 0}}, "", false};
    case 6:
        return {Gear::SwordAndShield, Headgear::Helmet, wedge, "", true};
    case 7:
        return {Gear::Javelins, Headgear::Bare, loose, "Javelin", false};
    case 8:
        return {Gear::Sling, Headgear::Bare, loose, "Stone", false};
    // An index without a case of its own gets helmeted archers, so the engines' indices must go to
    // makeEngineRig instead.
    default:
        return {Gear::Bow, Headgear::Helmet, loose, "Arrow", false};
    }
}

// Figure 1 with part "ArmR" gives "F1_ArmR". The builder and the clip writers both go through
// here, which keeps their names in step.
std::string figureBone(int figure, const char* part) {
    return "F" + std::to_string(figure) + "_" + part;
}

// Figure 0 with kind "Arrow" gives "P0_Arrow".
std::string volleyBoneName(int figure, const std::string& kind) {
    return "P" + std::to_string(figure) + "_" + kind;
}

void sketchSword(MeshSketch& sketch, double x, double y) {
    // The blade hangs point down from the hand, from z 3 to 19 with the guard above it, so an arm
    // raised to near level points it forward.
    sketch.box({x, y + 1, 11}, {0.5, 1.3, 8}, kIron);
    sketch.box({x, y + 1, 19.6}, {2.6, 0.9, 0.6}, kBronze);
}

void sketchJavelin(MeshSketch& sketch, double x, double y) {
    // The shaft runs from z 6 to 58 and the tip goes on from there to 65.
    sketch.box({x, y, 32}, {0.6, 0.6, 26}, kWood);
    sketch.frustum({x, y, 58}, 1.5, 0, 7, 4, kIron);
}

void sketchSling(MeshSketch& sketch, double x, double y) {
    sketch.box({x, y, 16}, {0.3, 0.3, 4}, kLinen);
    sketch.ellipsoid({x, y, 11}, {1.8, 1.8, 1.5}, 2, 6, kLeather, false);
}

void addGroup(RigBuilder& rig, const GroupLook& look) {
    for (int i = 0; i < static_cast<int>(look.spots.size()); ++i) {
        const auto [x, y] = look.spots[static_cast<std::size_t>(i)];
        // The body's pivot is on the ground between the feet, so a lean tips the whole figure
        // about its feet. Legs, arms and head are children of the body and lean with it.
        const int body = rig.addBone(figureBone(i, "Body"), RigBuilder::kRoot, {x, y, 0});
        // Legs turn at hip height, z 16, and arms at the shoulder, z 36. The parts below are drawn
        // at model coordinates, so x and y are passed to both the bone and the sketch.
        const int legLeft = rig.addBone(figureBone(i, "LegL"), body, {x - 3.5, y, 16});
        const int legRight = rig.addBone(figureBone(i, "LegR"), body, {x + 3.5, y, 16});
        const int armLeft = rig.addBone(figureBone(i, "ArmL"), body, {x - 9.5, y, 36});
        const int armRight = rig.addBone(figureBone(i, "ArmR"), body, {x + 9.5, y, 36});
        const int head = rig.addBone(figureBone(i, "Head"), body, {x, y, 36});
        sketchFigureBody(rig.partOf(body), x, y);
        sketchFigureLeg(rig.partOf(legLeft), x, y, -1);
        sketchFigureLeg(rig.partOf(legRight), x, y, 1);
        sketchFigureArm(rig.partOf(armLeft), x, y, -1);
        sketchFigureArm(rig.partOf(armRight), x, y, 1);
        sketchFigureHead(rig.partOf(head), x, y, look.headgear);
        switch (look.gear) {
        case Gear::Explorer:
            if (i == 0) {
                rig.partOf(armRight).box({x + 9, y + 8, 30}, {1, 1, 30}, kWood); // walking staff
            } else {
                // The standard hangs from the arm and follows its swing. Each figure after the
                // first would add a bone of this same name, so the explorers' look has to keep to
                // two spots.
                const int standard = rig.addBone("Standard", armRight, {x + 12, y, 0});
                sketchStandard(rig.partOf(standard), x + 12, y, 88, 16);
            }
            break;
        case Gear::ShieldAndSpear:
        case Gear::LongSpear:
            sketchShield(rig.partOf(armLeft), x, y);
            sketchSpear(rig.partOf(armRight), x + 11, y + 1);
            if (look.gear == Gear::LongSpear) {
                // Lengthens the shaft with a piece from z 90 to 106.
                rig.partOf(armRight).box({x + 11, y + 1, 98}, {0.9, 0.9, 8}, kWood);
            }
            break;
        case Gear::SwordAndShield:
            sketchShield(rig.partOf(armLeft), x, y);
            sketchSword(rig.partOf(armRight), x + 9.5, y);
            break;
        case Gear::Bow:
            sketchBow(rig.partOf(armLeft), x - 12.5, y);
            sketchQuiver(rig.partOf(body), x, y);
            // A bone without geometry that marks where the arrow sits. It hangs from the left arm
            // because that one holds the bow; the javelin and sling bones hang from the right.
            rig.addBone(volleyBoneName(i, look.volleyBone), armLeft, {x - 12.5, y + 4, 30});
            break;
        case Gear::Javelins:
            sketchJavelin(rig.partOf(armRight), x + 10.5, y);
            // A spare javelin slung on the back; it belongs to the body, so it stays there when
            // the arm throws.
            rig.partOf(body).box({0, 0, 0}, {0.6, 0.6, 24}, kWood, {{x - 3, y - 5, 30}, {0, 0, -8}});
            rig.addBone(volleyBoneName(i, look.volleyBone), armRight, {x + 10.5, y, 22});
            break;
        case Gear::Sling:
            sketchSling(rig.partOf(armRight), x + 9.5, y);
            rig.partOf(body).ellipsoid({x - 7, y - 3, 16}, {3, 2.5, 3.5}, 3, 6, kLeather, false);
            rig.addBone(volleyBoneName(i, look.volleyBone), armRight, {x + 9.5, y, 20});
            break;
        }
    }
    // This standard stands on the root, so it doesn't lean or bob with a figure and needs keys of
    // its own in the clips.
    if (look.standard && look.gear != Gear::Explorer) {
        const int standard = rig.addBone("Standard", RigBuilder::kRoot, {-12, 2, 0});
        sketchStandard(rig.partOf(standard), -12, 2, 100, 20);
    }
}

// The explorers' mule, turned to walk the way the figures face.
void addMule(RigBuilder& rig) {
    const Vector3 centre{20, -4, 0};
    // Turns the mule by 90 degrees about its own centre instead of the origin: the offset puts
    // back what the rotation moves the centre by. The centre (20, -4) would turn to (4, 20), so
    // the offset is (16, -24). The head joint at (34, -4) then lands at (20, 10), which is 14
    // ahead in +Y.
    const Transform frame{
        centre - Orientation{0, 90, 0}.rotate(centre), Orientation{0, 90, 0}.toQuaternion(), {1, 1, 1}};
    const int body = rig.addBone("Mule_Body", RigBuilder::kRoot, centre);
    sketchPackMuleBody(rig.partOf(body, frame));
    int leg = 0;
    for (double legX : kPackMuleLegsX) {
        for (double legY : kPackMuleLegsY) {
            // The joint goes through the same frame as the geometry below; with only one of them
            // turned, the leg would swing about a point away from its top.
            const int bone =
                rig.addBone("Mule_Leg" + std::to_string(leg++), body, frame.transformPoint({legX, legY, 18}));
            sketchPackMuleLeg(rig.partOf(bone, frame), legX, legY);
        }
    }
    const int head = rig.addBone("Mule_Head", body, frame.transformPoint({34, -4, 30}));
    sketchPackMuleHead(rig.partOf(head, frame));
}

using Keys = std::vector<PhaseKey<Orientation>>;
using Shifts = std::vector<PhaseKey<Vector3>>;

void writeIdle(ClipBuilder& clip, int figures, Gear gear) {
    for (int i = 0; i < figures; ++i) {
        clip.shift(figureBone(i, "Body"), {{0, {0, 0, 0}}, {0.5, {0, 0, 0.5}}, {1, {0, 0, 0}}});
        clip.turn(figureBone(i, "Head"),
                  {{0, turnYaw(0)}, {0.3, turnYaw(6)}, {0.7, turnYaw(-6)}, {1, turnYaw(0)}});
        clip.turn(figureBone(i, "ArmL"),
                  {{0, swingForward(3)}, {0.5, swingForward(6)}, {1, swingForward(3)}});
        // Long spears are held lowered, with the arm 35 to 38 degrees forward; other gear hangs at
        // 3 to 6.
        const double lowered = gear == Gear::LongSpear ? 35 : 3;
        clip.turn(figureBone(i, "ArmR"),
                  {{0, swingForward(lowered)}, {0.5, swingForward(lowered + 3)}, {1, swingForward(lowered)}});
    }
    clip.turn("Standard", {{0, turnRoll(0)}, {0.5, turnRoll(2)}, {1, turnRoll(0)}});
    // The mule faces +Y, so its nod is a turn about X, a roll. The ox in the engine rigs faces +X
    // and nods with pitch.
    clip.turn("Mule_Head", {{0, turnRoll(0)}, {0.5, turnRoll(-6)}, {1, turnRoll(0)}});
}

// Each arm swings against the leg on its own side, and the two legs swing against each other.
// Every track ends on the value it began with, so the walk loops without a jump.
void writeWalk(ClipBuilder& clip, int figures) {
    for (int i = 0; i < figures; ++i) {
        clip.turn(figureBone(i, "LegL"),
                  {{0, swingForward(22)}, {0.5, swingForward(-22)}, {1, swingForward(22)}});
        clip.turn(figureBone(i, "LegR"),
                  {{0, swingForward(-22)}, {0.5, swingForward(22)}, {1, swingForward(-22)}});
        clip.turn(figureBone(i, "ArmL"),
                  {{0, swingForward(-15)}, {0.5, swingForward(15)}, {1, swingForward(-15)}});
        clip.turn(figureBone(i, "ArmR"),
                  {{0, swingForward(8)}, {0.5, swingForward(-8)}, {1, swingForward(8)}});
        // The body rises twice per cycle, at 0.25 and 0.75, when both legs pass the upright
        // halfway between 22 and -22.
        clip.shift(
            figureBone(i, "Body"),
            {{0, {0, 0, 0}}, {0.25, {0, 0, 1.2}}, {0.5, {0, 0, 0}}, {0.75, {0, 0, 1.2}}, {1, {0, 0, 0}}});
    }
    for (int leg = 0; leg < 4; ++leg) {
        // Legs 0 and 3 move together and legs 1 and 2 move against them, which makes the diagonal
        // gait given the order in which addMule numbers the legs.
        const double sign = leg == 0 || leg == 3 ? 1 : -1;
        clip.turn(
            "Mule_Leg" + std::to_string(leg),
            {{0, swingForward(18 * sign)}, {0.5, swingForward(-18 * sign)}, {1, swingForward(18 * sign)}});
    }
    clip.turn(
        "Mule_Head",
        {{0, turnRoll(0)}, {0.25, turnRoll(-4)}, {0.5, turnRoll(0)}, {0.75, turnRoll(-4)}, {1, turnRoll(0)}});
    clip.turn("Standard", {{0, turnRoll(-3)}, {0.5, turnRoll(3)}, {1, turnRoll(-3)}});
}

// Every weapon lets go at the release phase: the bows loosed, the javelins and stones thrown, the spears
// and swords at full reach.
void writeAttack(ClipBuilder& clip, int figures, Gear gear) {
    // The keys below lie between r - 0.35 and r + 0.2, so r has to be above 0.35 and below 0.8 for
    // them to stay in order within the clip.
    const double r = kAttackReleasePhase;
    for (int i = 0; i < figures; ++i) {
        const std::string body = figureBone(i, "Body");
        switch (gear) {
        case Gear::Explorer:
        case Gear::ShieldAndSpear:
        case Gear::LongSpear:
        case Gear::SwordAndShield:
            // The arm draws back 35 degrees and then swings 120 forward within 0.2 of the clip,
            // reaching 85, close to level, at the release. The body leans and steps 6 forward at
            // the same moment.
            clip.turn(figureBone(i, "ArmR"), {{0, swingForward(0)},
                                              {r - 0.2, swingForward(-35)},
                                              {r, swingForward(85)},
                                              {r + 0.2, swingForward(70)},
                                              {1, swingForward(0)}});
            clip.turn(figureBone(i, "ArmL"),
                      {{0, swingForward(0)}, {r, swingForward(40)}, {1, swingForward(0)}});
            clip.turn(
                body,
                {{0, leanForward(0)}, {r - 0.2, leanForward(-6)}, {r, leanForward(12)}, {1, leanForward(0)}});
            clip.shift(body, {{0, {0, 0, 0}}, {r, {0, 6, 0}}, {1, {0, 0, 0}}});
            clip.turn(figureBone(i, "LegR"),
                      {{0, swingForward(0)}, {r, swingForward(20)}, {1, swingForward(0)}});
            break;
        case Gear::Bow:
            clip.turn(figureBone(i, "ArmL"), {{0, swingForward(0)},
                                              {r - 0.25, swingForward(85)},
                                              {r + 0.2, swingForward(85)},
                                              {1, swingForward(0)}});
            // Both arms come up together, then the right one eases down to 70 as the string is
            // drawn. It snaps to 88 in the last 0.02, so the loosing shows as a jerk right at the
            // release.
            clip.turn(figureBone(i, "ArmR"), {{0, swingForward(0)},
                                              {r - 0.25, swingForward(85)},
                                              {r - 0.02, swingForward(70)},
                                              {r, swingForward(88)},
                                              {r + 0.2, swingForward(80)},
                                              {1, swingForward(0)}});
            clip.turn(figureBone(i, "Head"),
                      {{0, turnYaw(0)}, {r - 0.25, turnYaw(-10)}, {r + 0.2, turnYaw(-10)}, {1, turnYaw(0)}});
            break;
        case Gear::Javelins:
            // The arm is almost straight up at r - 0.2 and has come down to 110 at the release,
            // still above level and moving forward, then follows through.
            clip.turn(figureBone(i, "ArmR"), {{0, swingForward(0)},
                                              {r - 0.35, swingForward(80)},
                                              {r - 0.2, swingForward(170)},
                                              {r, swingForward(110)},
                                              {r + 0.2, swingForward(50)},
                                              {1, swingForward(0)}});
            clip.turn(
                body,
                {{0, leanForward(0)}, {r - 0.2, leanForward(-8)}, {r, leanForward(10)}, {1, leanForward(0)}});
            break;
        case Gear::Sling:
            // As with the javelins the arm passes overhead first, but it lets go earlier in the
            // downswing, at 140.
            clip.turn(figureBone(i, "ArmR"), {{0, swingForward(0)},
                                              {r - 0.35, swingForward(90)},
                                              {r - 0.2, swingForward(175)},
                                              {r, swingForward(140)},
                                              {r + 0.2, swingForward(60)},
                                              {1, swingForward(0)}});
            clip.turn(
                body,
                {{0, leanForward(0)}, {r - 0.2, leanForward(-6)}, {r, leanForward(8)}, {1, leanForward(0)}});
            break;
        }
    }
}

// The pose is reached at 0.3 and held to 0.7, which in the 0.8 long clip is from 0.24 to 0.56. The
// gear isn't asked for, so archers and slingers raise the left arm just as shield bearers do.
void writeDefend(ClipBuilder& clip, int figures) {
    for (int i = 0; i < figures; ++i) {
        const std::string body = figureBone(i, "Body");
        const Keys braced = {
            {0, swingForward(0)}, {0.3, swingForward(70)}, {0.7, swingForward(70)}, {1, swingForward(0)}};
        clip.turn(figureBone(i, "ArmL"), braced);
        clip.turn(
            figureBone(i, "ArmR"),
            {{0, swingForward(0)}, {0.3, swingForward(30)}, {0.7, swingForward(30)}, {1, swingForward(0)}});
        clip.turn(body,
                  {{0, leanForward(0)}, {0.3, leanForward(-4)}, {0.7, leanForward(-4)}, {1, leanForward(0)}});
        clip.turn(
            figureBone(i, "LegL"),
            {{0, swingForward(0)}, {0.3, swingForward(15)}, {0.7, swingForward(15)}, {1, swingForward(0)}});
        clip.turn(
            figureBone(i, "LegR"),
            {{0, swingForward(0)}, {0.3, swingForward(-10)}, {0.7, swingForward(-10)}, {1, swingForward(0)}});
    }
}

void writeHit(ClipBuilder& clip, int figures) {
    for (int i = 0; i < figures; ++i) {
        const std::string body = figureBone(i, "Body");
        clip.turn(body, {{0, leanForward(0)}, {0.3, leanForward(-14)}, {1, leanForward(0)}});
        clip.shift(body, {{0, {0, 0, 0}}, {0.3, {0, -3, 0}}, {1, {0, 0, 0}}});
        // The head is a child of the body, so its 10 degrees add to the body's 14 and it tips back
        // 24 in all. turnPitch(0) at the ends is no turn at all, so the axis doesn't matter there.
        clip.turn(figureBone(i, "Head"), {{0, turnPitch(0)}, {0.3, leanForward(-10)}, {1, turnPitch(0)}});
    }
    clip.shift("Mule_Body", {{0, {0, 0, 0}}, {0.3, {0, -3, 0}}, {1, {0, 0, 0}}});
}

// The figures topple backward and lie still, their arms and what they hold along them; the mule falls on
// its side and a standard of its own falls with the group.
void writeDeath(ClipBuilder& clip, int figures, Gear gear) {
    for (int i = 0; i < figures; ++i) {
        const std::string body = figureBone(i, "Body");
        // The figure turns about its feet and stops just short of flat. The last two keys are
        // equal, so it lies still from 0.8 on and doesn't get up at the end.
        clip.turn(body, {{0, leanForward(0)},
                         {0.2, leanForward(-12)},
                         {0.5, leanForward(-45)},
                         {0.8, leanForward(-88)},
                         {1, leanForward(-88)}});
        // Lifted by the body's depth and what it carries on its back, which then rests on the ground.
        clip.shift(body, {{0, {0, 0, 0}}, {0.5, {0, 0, 3}}, {0.8, {0, 0, 12}}, {1, {0, 0, 12}}});
        // The arms fly up by 40 during the fall and return to the sides, which lays the weapons
        // along the body.
        for (const char* arm : {"ArmL", "ArmR"}) {
            clip.turn(figureBone(i, arm), {{0, swingForward(0)},
                                           {0.3, swingForward(40)},
                                           {0.8, swingForward(0)},
                                           {1, swingForward(0)}});
        }
    }
    // Seen along +Y, the way the mule faces, a pitch is a turn about its long axis, so it goes
    // over sideways rather than nose first.
    clip.turn("Mule_Body",
              {{0, turnPitch(0)}, {0.5, turnPitch(30)}, {0.8, turnPitch(80)}, {1, turnPitch(80)}});
    clip.shift("Mule_Body", {{0, {0, 0, 0}}, {0.5, {0, 0, 3}}, {0.8, {0, 0, 10}}, {1, {0, 0, 10}}});
    // The explorers' standard hangs from an arm and falls with its bearer; keys here would turn it
    // a second time.
    if (gear != Gear::Explorer) {
        clip.turn("Standard", {{0, turnRoll(0)}, {0.8, turnRoll(-70)}, {1, turnRoll(-70)}});
    }
}

// Making camp: the staff and the standard swing like tools, the mule grazes.
void writeWork(ClipBuilder& clip, int figures) {
    for (int i = 0; i < figures; ++i) {
        // Two strokes per cycle: the arm is up at 0.2 and 0.55 and down at 0.35 and 0.7. The staff
        // and the standard belong to this arm's bones and move with it.
        clip.turn(figureBone(i, "ArmR"), {{0, swingForward(0)},
                                          {0.2, swingForward(130)},
                                          {0.35, swingForward(40)},
                                          {0.55, swingForward(130)},
                                          {0.7, swingForward(40)},
                                          {1, swingForward(0)}});
        clip.turn(
            figureBone(i, "ArmL"),
            {{0, swingForward(0)}, {0.2, swingForward(50)}, {0.8, swingForward(50)}, {1, swingForward(0)}});
        clip.turn(figureBone(i, "Body"),
                  {{0, leanForward(0)}, {0.2, leanForward(15)}, {0.8, leanForward(15)}, {1, leanForward(0)}});
    }
    // The head stays down from 0.3 to 0.8 and is level again at the end, so the clip can loop.
    clip.turn("Mule_Head", {{0, turnRoll(0)}, {0.3, turnRoll(25)}, {0.8, turnRoll(25)}, {1, turnRoll(0)}});
}

} // namespace

LivingUnitRig makeFigureRig(int assetIndex, const LivingUnitAsset& row) {
    const GroupLook look = lookOf(assetIndex);
    // The figures are drawn facing +Y; the yaw of -90 turns the finished rig to +X, the way the
    // engines face.
    RigBuilder rig(kPartyEnlargement, -90);
    addGroup(rig, look);
    if (look.gear == Gear::Explorer) {
        addMule(rig);
    }
    LivingUnitRig result;
    // The bones have to be complete before this point, and the mesh has to be in the result before
    // the clips, since writeLivingUnitClip gets the rig through it.
    result.mesh = rig.finish("SK_Tavro" + std::string(row.name));
    const int figures = static_cast<int>(look.spots.size());
    // Binds the result and the row for the calls below. The writers capture locals by reference,
    // so they must not be kept beyond this function.
    const auto make = [&](LivingUnitState state, double length,
                          const std::function<void(ClipBuilder&)>& write) {
        writeLivingUnitClip(result, row, state, length, write);
    };
    make(LivingUnitState::Idle, 2.4, [&](ClipBuilder& c) { writeIdle(c, figures, look.gear); });
    make(LivingUnitState::Walk, 1.0, [&](ClipBuilder& c) { writeWalk(c, figures); });
    make(LivingUnitState::Attack, 1.0, [&](ClipBuilder& c) { writeAttack(c, figures, look.gear); });
    make(LivingUnitState::Defend, 0.8, [&](ClipBuilder& c) { writeDefend(c, figures); });
    make(LivingUnitState::Hit, kHitClipLength, [&](ClipBuilder& c) { writeHit(c, figures); });
    make(LivingUnitState::Death, kDeathClipLength,
         [&](ClipBuilder& c) { writeDeath(c, figures, look.gear); });
    make(LivingUnitState::Work, 1.6, [&](ClipBuilder& c) { writeWork(c, figures); });
    return result;
}

} // namespace tavro::platform
