#pragma once

#include "Platform/Scene/SceneColors.h"

namespace tavro::platform::palette {

// Linear colours of the stand-in models, muted like an old painted map. Alpha 0 marks the pieces that take
// the civilization colour.
inline constexpr LinearColor kCivilization{1, 1, 1, 0};
inline constexpr LinearColor kSkin{0.48f, 0.28f, 0.16f, 1};
inline constexpr LinearColor kLeather{0.19f, 0.10f, 0.05f, 1};
inline constexpr LinearColor kBronze{0.52f, 0.34f, 0.11f, 1};
inline constexpr LinearColor kIron{0.24f, 0.24f, 0.25f, 1};
inline constexpr LinearColor kWood{0.24f, 0.14f, 0.06f, 1};
inline constexpr LinearColor kDarkWood{0.11f, 0.065f, 0.03f, 1};
inline constexpr LinearColor kLinen{0.76f, 0.70f, 0.55f, 1};
inline constexpr LinearColor kMarble{0.80f, 0.77f, 0.68f, 1};
inline constexpr LinearColor kPlaster{0.70f, 0.64f, 0.52f, 1};
inline constexpr LinearColor kTerracotta{0.52f, 0.19f, 0.08f, 1};
inline constexpr LinearColor kMudBrick{0.60f, 0.43f, 0.25f, 1};
inline constexpr LinearColor kBrickShadow{0.42f, 0.28f, 0.15f, 1};
inline constexpr LinearColor kGlaze{0.08f, 0.26f, 0.40f, 1};
inline constexpr LinearColor kGold{0.75f, 0.52f, 0.14f, 1};
inline constexpr LinearColor kPine{0.05f, 0.15f, 0.06f, 1};
inline constexpr LinearColor kLeaf{0.10f, 0.24f, 0.07f, 1};
inline constexpr LinearColor kJungleLeaf{0.05f, 0.30f, 0.08f, 1};
inline constexpr LinearColor kPalmLeaf{0.16f, 0.36f, 0.08f, 1};
inline constexpr LinearColor kReed{0.33f, 0.33f, 0.12f, 1};
inline constexpr LinearColor kBog{0.04f, 0.09f, 0.08f, 1};
inline constexpr LinearColor kMoss{0.22f, 0.26f, 0.14f, 1};
inline constexpr LinearColor kRock{0.33f, 0.32f, 0.30f, 1};
inline constexpr LinearColor kSnow{0.85f, 0.87f, 0.90f, 1};
inline constexpr LinearColor kSand{0.66f, 0.52f, 0.31f, 1};
inline constexpr LinearColor kSandShadow{0.52f, 0.39f, 0.22f, 1};

} // namespace tavro::platform::palette
