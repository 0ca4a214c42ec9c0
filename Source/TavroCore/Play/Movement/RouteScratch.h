#pragma once

#include "World/HexCoord.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro {

// The per-tile working arrays of a route search. They are sized to the map once and reused: a search
// stamps the tiles it touches with its own generation, so starting the next one clears nothing.
class RouteScratch {
public:
    static constexpr std::uint32_t kUnreached = 0xFFFFFFFF;
    static constexpr std::uint32_t kNoPredecessor = 0xFFFFFFFF;

    struct OpenEntry {
        std::uint64_t f;
        std::uint32_t g;
        std::uint32_t index;
        HexCoord hex;
    };

    // Starts a search over a map of that many tiles, growing the arrays only the first time.
    void beginSearch(std::uint64_t tileCount);

    std::uint32_t best(std::uint32_t index) const {
        return stamp_[index] == generation_ ? best_[index] : kUnreached;
    }
    std::uint32_t predecessor(std::uint32_t index) const { return predecessor_[index]; }
    void reach(std::uint32_t index, std::uint32_t cost, std::uint32_t from) {
        stamp_[index] = generation_;
        best_[index] = cost;
        predecessor_[index] = from;
    }

    // The open set: a binary heap that yields the smallest (f, g, index) first. Inline, as a search pushes
    // and pops once for nearly every tile it opens.
    bool openEmpty() const { return open_.empty(); }
    void push(const OpenEntry& entry) {
        open_.push_back(entry);
        std::push_heap(open_.begin(), open_.end(), SearchedLater{});
    }
    OpenEntry popSmallest() {
        std::pop_heap(open_.begin(), open_.end(), SearchedLater{});
        const OpenEntry entry = open_.back();
        open_.pop_back();
        return entry;
    }

    std::uint64_t tileCapacity() const { return capacity_; }

private:
    // The heap keeps its largest element on top, so "later in the search order" is "less": (f, g, index)
    // as one 128-bit number, f being under 2^33 and g and index 32 bits each.
    struct SearchedLater {
        static unsigned __int128 order(const OpenEntry& e) {
            return (static_cast<unsigned __int128>(e.f) << 64) | (std::uint64_t{e.g} << 32) | e.index;
        }
        bool operator()(const OpenEntry& a, const OpenEntry& b) const { return order(a) > order(b); }
    };

    std::uint32_t generation_ = 0;
    std::vector<std::uint32_t> stamp_;
    // Left unset when made: a tile's best and predecessor are read only once its stamp says this search
    // reached it, so only the stamps are cleared.
    std::uint64_t capacity_ = 0;
    std::unique_ptr<std::uint32_t[]> best_;
    std::unique_ptr<std::uint32_t[]> predecessor_;
    std::vector<OpenEntry> open_;
};

} // namespace tavro
