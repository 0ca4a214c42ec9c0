/*
 * Names the colours shared by the sketches, so that a material looks the same on every model. Each
 * colour except kCivilization has alpha 1, which keeps it out of the civilization tint.
 */
#pragma once

#include "Platform/Scene/SceneColors.h"

namespace tavro::platform::palette {

// Linear colours of the stand-in models, muted like an old painted map. Alpha 0 marks the pieces that take
// the civilization colour.
inline constexpr LinearRgba kCivilization{1, 1, 1, 0};
inline constexpr LinearRgba kSkin{0.48f, 0.28f, 0.16f, 1};
inline constexpr LinearRgba kLeather{0.19f, 0.10f, 0.05f, 1};
inline constexpr LinearRgba kBronze{0.52f, 0.34f, 0.11f, 1};
inline constexpr LinearRgba kIron{0.24f, 0.24f, 0.25f, 1};
inline constexpr LinearRgba kWood{0.24f, 0.14f, 0.06f, 1};
inline constexpr LinearRgba kDarkWood{0.11f, 0.065f, 0.03f, 1};
inline constexpr LinearRgba kLinen{0.76f, 0.70f, 0.55f, 1};
inline constexpr LinearRgba kMarble{0.80f, 0.77f, 0.68f, 1};
inline constexpr LinearRgba kPlaster{0.70f, 0.64f, 0.52f, 1};
inline constexpr LinearRgba kTerracotta{0.52f, 0.19f, 0.08f, 1};
inline constexpr LinearRgba kMudBrick{0.60f, 0.43f, 0.25f, 1};
// A darker kMudBrick, at roughly two thirds of its brightness.
inline constexpr LinearRgba kBrickShadow{0.42f, 0.28f, 0.15f, 1};
inline constexpr LinearRgba kGlaze{0.08f, 0.26f, 0.40f, 1};
inline constexpr LinearRgba kGold{0.75f, 0.52f, 0.14f, 1};
inline constexpr LinearRgba kPine{0.05f, 0.15f, 0.06f, 1};
inline constexpr LinearRgba kLeaf{0.10f, 0.24f, 0.07f, 1};
inline constexpr LinearRgba kJungleLeaf{0.05f, 0.30f, 0.08f, 1};
inline constexpr LinearRgba kPalmLeaf{0.16f, 0.36f, 0.08f, 1};
inline constexpr LinearRgba kReed{0.33f, 0.33f, 0.12f, 1};
inline constexpr LinearRgba kBog{0.04f, 0.09f, 0.08f, 1};
inline constexpr LinearRgba kMoss{0.22f, 0.26f, 0.14f, 1};
inline constexpr LinearRgba kRock{0.33f, 0.32f, 0.30f, 1};
inline constexpr LinearRgba kSnow{0.85f, 0.87f, 0.90f, 1};
inline constexpr LinearRgba kSand{0.66f, 0.52f, 0.31f, 1};
// A darker kSand, close enough for one dune ridge to use it beside two in the lighter tone.
inline constexpr LinearRgba kSandShadow{0.52f, 0.39f, 0.22f, 1};

} // namespace tavro::platform::palette
