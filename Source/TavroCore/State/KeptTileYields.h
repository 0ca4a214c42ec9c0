#pragma once

#include "World/TileYield.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro {

// The yields of the tiles asked for in one end of turn, before any art's bonus: they depend only on the
// world and the rules, which the turn never changes, while the preflight and the phase ask for the same
// tiles again and again.
// Kept in pages of tiles made as they are first asked for, so that a lookup is an index and a large map
// costs only the pages its towns touch.
class KeptTileYields {
public:
    // The key is the canonical tile index times two, plus one for a farm.
    const TileYield* find(std::uint64_t key) const {
        const std::uint64_t page = key / kPageKeys;
        if (page >= pages_.size() || !pages_[page]) {
            return nullptr;
        }
        const Page& held = *pages_[page];
        const std::uint64_t slot = key % kPageKeys;
        return held.present[slot] ? &held.yields[slot] : nullptr;
    }
    void keep(std::uint64_t key, const TileYield& yield) {
        const std::uint64_t page = key / kPageKeys;
        if (page >= pages_.size()) {
            pages_.resize(page + 1);
        }
        if (!pages_[page]) {
            pages_[page] = std::make_unique<Page>();
        }
        const std::uint64_t slot = key % kPageKeys;
        pages_[page]->yields[slot] = yield;
        pages_[page]->present[slot] = true;
    }

private:
    static constexpr std::uint64_t kPageKeys = 256;
    struct Page {
        std::array<TileYield, kPageKeys> yields{};
        std::array<bool, kPageKeys> present{};
    };
    std::vector<std::unique_ptr<Page>> pages_;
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
