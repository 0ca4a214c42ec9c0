#include "Foundation/CanonicalWriter.h"

#include <algorithm>
#include <cstring>

namespace tavro {

void CanonicalWriter::grow(std::size_t n) {
    storage_.resize(std::max({size_ + n, storage_.size() * 2, std::size_t{256}}));
}

void CanonicalWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    if (!bytes.empty()) {
        std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
    }
}

} // namespace tavro
