#pragma once

#include "Platform/Assets/LivingUnitAssets.h"

#include <array>
#include <functional>
#include <memory>

namespace tavro::platform {

class AnimationClip;
class ClipBuilder;
class SkeletalMesh;

// Timings the unit timeline plays the clips by.
inline constexpr double kDeathClipLength = 1.1;
inline constexpr double kHitClipLength = 0.4;
// The attack clip's moment of release, as a fraction of its length.
inline constexpr double kAttackReleasePhase = 0.5;
inline constexpr double kCatapultReleasePhase = 0.4583333;
// One walk cycle covers one stride; wheels 30 across turn once in 94.25 units.
inline constexpr double kWalkStride = 125;
inline constexpr double kWheelDiameter = 30;
// Where a slinger's stone leaves, below the hand as the hand stands in the reference pose.
inline constexpr double kSlingDrop = 57;

// Rows whose rigs differ from their family's others, by asset index; the catapult and the caravan are
// neither figures nor ships.
inline constexpr int kWarGalleyAsset = 3;
inline constexpr int kCatapultAsset = 10;
inline constexpr int kSupplyCaravanAsset = 11;

// A stand-in rig: its mesh and a clip per state (none for a state its row lacks).
struct LivingUnitRig {
    std::shared_ptr<const SkeletalMesh> mesh;
    std::array<std::shared_ptr<const AnimationClip>, kLivingUnitStateCount> clips{};
};

// Writes the clip of a state of the rig's mesh, of that length, named "AN_Tavro<name>_<state>".
void writeLivingUnitClip(LivingUnitRig& rig, const LivingUnitAsset& row, LivingUnitState state, double length,
                         const std::function<void(ClipBuilder&)>& write);

// The rig of a row, by asset index (0..11); clips exactly for the row's states.
LivingUnitRig makeLivingUnitRig(int assetIndex);

// The families, in their own files; each makes every clip its row asks for.
LivingUnitRig makeFigureRig(int assetIndex, const LivingUnitAsset& row);
LivingUnitRig makeShipRig(int assetIndex, const LivingUnitAsset& row);
LivingUnitRig makeEngineRig(int assetIndex, const LivingUnitAsset& row);

} // namespace tavro::platform
