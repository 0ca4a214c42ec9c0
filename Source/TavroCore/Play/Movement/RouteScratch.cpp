/*
 * Readies the arrays for a new search by advancing the generation, which outdates the old stamps;
 * when it wraps to 0 they are cleared and numbering restarts at 1.
 */
#include "Play/Movement/RouteScratch.h"

#include <algorithm>

namespace tavro {

void RouteScratch::beginSearch(std::uint64_t tileCount) {
    if (capacity_ < tileCount) {
        stamp_.assign(tileCount, 0);
        best_.reset(new std::uint32_t[tileCount]);
        predecessor_.reset(new std::uint32_t[tileCount]);
        capacity_ = tileCount;
        generation_ = 0;
    }
    if (++generation_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        generation_ = 1;
    }
    open_.clear();
}

} // namespace tavro
