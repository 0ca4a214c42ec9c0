/*
 * Holds the table of living units and derives everything else from it: folder, mesh and clip
 * paths, and which clips a rig may keep. Registration walks the rows in order, has the matching
 * family build a rig, clears clips the row doesn't list, then adds the mesh and the remaining
 * clips under their paths. The clip writer is the helper that fills one state's slot of a rig that
 * already has its mesh.
 */
#include "Platform/Assets/LivingUnitAssets.h"

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/ClipBuilder.h"
#include "Platform/Assets/LivingUnitRigs.h"

namespace tavro::platform {
namespace {

constexpr std::string_view kLivingUnitsFolder = "/Game/Licensed/LivingUnits";

// Indexed by the numeric value of LivingUnitState, so the order has to follow the enum.
constexpr std::array<std::string_view, kLivingUnitStateCount> kStateNames = {
    "Idle", "Walk", "Attack", "Defend", "Hit", "Death", "Work", "Deploy"};

// Eight states fill the byte exactly: Idle gives 1 and Deploy, state 7, gives 128. A ninth state
// would need a wider mask type.
constexpr std::uint8_t bit(LivingUnitState state) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(state));
}
constexpr std::uint8_t kFighting = bit(LivingUnitState::Idle) | bit(LivingUnitState::Walk) |
                                   bit(LivingUnitState::Attack) | bit(LivingUnitState::Defend) |
                                   bit(LivingUnitState::Hit) | bit(LivingUnitState::Death);

// A row's position is its asset index, and the rig constants depend on it: WarGalley has to stay
// at 3, Catapult at 10 and SupplyCaravan at 11. As an example of a mask, the explorer's states add
// up to 1 + 2 + 16 + 32 + 64 = 115.
constexpr std::array<LivingUnitAsset, kLivingUnitAssetCount> kAssets = {{
    {"Explorer",
     bit(LivingUnitState::Idle) | bit(LivingUnitState::Walk) | bit(LivingUnitState::Hit) |
         bit(LivingUnitState::Death) | bit(LivingUnitState::Work),
     false},
    {"Warband", kFighting, false},
    {"Archer", kFighting, false},
    {"WarGalley", kFighting, true},
    {"SiegeShip", kFighting, true},
    {"Spearline", kFighting, false},
    {"Swordband", kFighting, false},
    {"JavelinHunters", kFighting, false},
    {"Slingers", kFighting, false},
    {"CompositeBowmen", kFighting, false},
    {"Catapult", kFighting | bit(LivingUnitState::Deploy), false},
    {"SupplyCaravan", bit(LivingUnitState::Idle) | bit(LivingUnitState::Walk) | bit(LivingUnitState::Work),
     false},
}};

} // namespace

std::string_view livingUnitStateName(LivingUnitState state, bool ship) {
    return ship && state == LivingUnitState::Walk ? "Move" : kStateNames[static_cast<std::size_t>(state)];
}

std::span<const LivingUnitAsset, kLivingUnitAssetCount> livingUnitAssets() {
    return kAssets;
}

std::string livingUnitFolder(const LivingUnitAsset& asset) {
    std::string folder(kLivingUnitsFolder);
    // The ship flag changes the folder as well as the walk name, so WarGalley's walking clip ends
    // in "/Ships/WarGalley/AN_TavroWarGalley_Move".
    folder.append(asset.ship ? "/Ships/" : "/").append(asset.name);
    return folder;
}

std::string livingUnitMeshPath(const LivingUnitAsset& asset) {
    return livingUnitFolder(asset).append("/SK_Tavro").append(asset.name);
}

std::string livingUnitClipPath(const LivingUnitAsset& asset, LivingUnitState state) {
    return livingUnitFolder(asset)
        .append("/AN_Tavro")
        .append(asset.name)
        .append("_")
        .append(livingUnitStateName(state, asset.ship));
}

// The rig's mesh has to be set first, since the clip is built on its skeleton. The callback runs
// once, before this returns, and a clip already in the state's slot is replaced.
void writeLivingUnitClip(LivingUnitRig& rig, const LivingUnitAsset& row, LivingUnitState state, double length,
                         const std::function<void(ClipBuilder&)>& write) {
    ClipBuilder clip(rig.mesh->skeleton(), length);
    write(clip);
    rig.clips[static_cast<std::size_t>(state)] = clip.finish(
        std::string("AN_Tavro").append(row.name).append("_").append(livingUnitStateName(state, row.ship)));
}

// The index is not checked, so callers have to keep it within 0..11.
LivingUnitRig makeLivingUnitRig(int assetIndex) {
    const LivingUnitAsset& row = kAssets[static_cast<std::size_t>(assetIndex)];
    LivingUnitRig rig;
    if (row.ship) {
        rig = makeShipRig(assetIndex, row);
    } else if (assetIndex == kCatapultAsset || assetIndex == kSupplyCaravanAsset) {
        rig = makeEngineRig(assetIndex, row);
    } else {
        rig = makeFigureRig(assetIndex, row);
    }
    // Whatever a family made beyond the row's states is not shipped.
    for (int state = 0; state < kLivingUnitStateCount; ++state) {
        // Registration treats a null slot as a missing state, so clearing it here is enough to
        // keep the clip out of the registry.
        if (!row.has(static_cast<LivingUnitState>(state))) {
            rig.clips[static_cast<std::size_t>(state)] = nullptr;
        }
    }
    return rig;
}

void registerLivingUnitRigs(AssetRegistry& registry) {
    for (int index = 0; index < kLivingUnitAssetCount; ++index) {
        const LivingUnitAsset& row = kAssets[static_cast<std::size_t>(index)];
        LivingUnitRig rig = makeLivingUnitRig(index);
        // The mesh is moved out of the local rig, which is fine here because the clips are already
        // finished and nothing below reads the mesh again.
        registry.add(livingUnitMeshPath(row), std::move(rig.mesh));
        for (int state = 0; state < kLivingUnitStateCount; ++state) {
            if (auto& clip = rig.clips[static_cast<std::size_t>(state)]) {
                registry.add(livingUnitClipPath(row, static_cast<LivingUnitState>(state)), std::move(clip));
            }
        }
    }
}

} // namespace tavro::platform
