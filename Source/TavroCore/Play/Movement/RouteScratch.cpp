#include "Play/Movement/RouteScratch.h"

#include <algorithm>

namespace tavro {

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

} // namespace tavro
