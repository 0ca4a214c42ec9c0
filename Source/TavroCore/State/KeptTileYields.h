#pragma once

#include "World/TileYield.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tavro {

// The yields of the tiles asked for in one end of turn, before any art's bonus: they depend only on the
// world and the rules, which the turn never changes, while the preflight and the phase ask for the same
// tiles again and again.
struct KeptTileYields {
    std::unordered_map<std::uint64_t, TileYield> byTile; // canonical index times two, plus one for a farm
};

// Where a state keeps them. A copy or a move of the state starts without: what a turn keeps is for that
// turn's state alone.
class KeptTileYieldsSlot {
public:
    KeptTileYieldsSlot() = default;
    KeptTileYieldsSlot(const KeptTileYieldsSlot&) noexcept {}
    KeptTileYieldsSlot(KeptTileYieldsSlot&&) noexcept {}
    KeptTileYieldsSlot& operator=(const KeptTileYieldsSlot&) noexcept { return *this; }
    KeptTileYieldsSlot& operator=(KeptTileYieldsSlot&&) noexcept { return *this; }

    std::unique_ptr<KeptTileYields> kept;
};

} // namespace tavro
