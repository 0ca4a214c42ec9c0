#include "Play/Movement/RouteScratch.h"

#include <algorithm>

namespace tavro {

namespace {

// The heap keeps its largest element on top, so "later in the search order" is "less". A function object,
// so that the heap's steps compare inline.
struct SearchedLater {
    bool operator()(const RouteScratch::OpenEntry& a, const RouteScratch::OpenEntry& b) const {
        if (a.f != b.f) {
            return a.f > b.f;
        }
        // (g, index) as one number: both are 32 bits wide.
        return ((std::uint64_t{a.g} << 32) | a.index) > ((std::uint64_t{b.g} << 32) | b.index);
    }
};

} // namespace

void RouteScratch::beginSearch(std::uint64_t tileCount) {
    if (best_.size() < tileCount) {
        stamp_.assign(tileCount, 0);
        best_.resize(tileCount);
        predecessor_.resize(tileCount);
        generation_ = 0;
    }
    if (++generation_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 1;
    }
    open_.clear();
}

void RouteScratch::push(const OpenEntry& entry) {
    open_.push_back(entry);
    std::push_heap(open_.begin(), open_.end(), SearchedLater{});
}

RouteScratch::OpenEntry RouteScratch::popSmallest() {
    std::pop_heap(open_.begin(), open_.end(), SearchedLater{});
    const OpenEntry entry = open_.back();
    open_.pop_back();
    return entry;
}

} // namespace tavro
