#include "Foundation/CanonicalWriter.h"

namespace tavro {

void CanonicalWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

} // namespace tavro
