#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tavro::platform {

class AssetRegistry;

// The states a living unit's clips are made for, by state index.
inline constexpr int kLivingUnitStateCount = 8;
enum class LivingUnitState : std::uint8_t { Idle, Walk, Attack, Defend, Hit, Death, Work, Deploy };
// "Idle", "Walk", ..., "Deploy"; a ship's state 1 is "Move".
std::string_view livingUnitStateName(LivingUnitState state, bool ship);

// One row of the living units' assets, by asset index: 0 the explorer party, 1..10 the unit kinds, 11 the
// supply caravan. Bit n of the states is state index n.
struct LivingUnitAsset {
    std::string_view name;
    std::uint8_t states;
    bool ship;

    bool has(LivingUnitState state) const { return (states >> static_cast<int>(state)) & 1u; }
};

inline constexpr int kLivingUnitAssetCount = 12;
std::span<const LivingUnitAsset, kLivingUnitAssetCount> livingUnitAssets();

// "/Game/Licensed/LivingUnits/<name>", ships under "Ships/"; the mesh "<folder>/SK_Tavro<name>" and the
// clip of a state "<folder>/AN_Tavro<name>_<state>".
std::string livingUnitFolder(const LivingUnitAsset& asset);
std::string livingUnitMeshPath(const LivingUnitAsset& asset);
std::string livingUnitClipPath(const LivingUnitAsset& asset, LivingUnitState state);

// Our stand-in rig of every row under its mesh path, with a clip for each state of its row and no other.
void registerLivingUnitRigs(AssetRegistry& registry);

} // namespace tavro::platform
