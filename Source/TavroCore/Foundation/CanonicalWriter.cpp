#include "Foundation/CanonicalWriter.h"

#include <algorithm>
#include <cstring>

namespace tavro {
namespace {

// Small enough to stay in the first-level cache while it is hashed.
constexpr std::size_t kHashingBufferSize = 16 * 1024;

} // namespace

CanonicalWriter::CanonicalWriter(std::vector<std::uint8_t>&& buffer) : storage_(std::move(buffer)) {
    storage_.clear();
}

CanonicalWriter CanonicalWriter::hashing() {
    CanonicalWriter writer;
    writer.hashing_ = true;
    writer.storage_.resize(kHashingBufferSize);
    return writer;
}

void CanonicalWriter::grow(std::size_t n) {
    if (hashing_) {
        hash_ = fnv1a64Continue(hash_, view());
        flushed_ += size_;
        size_ = 0;
        if (storage_.size() < n) {
            storage_.resize(n);
        }
        return;
    }
    if (storage_.capacity() >= size_ + n) {
        // A caller's storage is used to its capacity before it is reallocated.
        storage_.resize(storage_.capacity());
        return;
    }
    storage_.resize(std::max({size_ + n, storage_.size() * 2, std::size_t{256}}));
}

void CanonicalWriter::writeBytes(std::span<const std::uint8_t> bytes) {
    if (hashing_ && bytes.size() > storage_.size() - size_) {
        // Hashed where they lie rather than copied through the buffer.
        hash_ = fnv1a64Continue(fnv1a64Continue(hash_, view()), bytes);
        flushed_ += size_ + bytes.size();
        size_ = 0;
        return;
    }
    if (!bytes.empty()) {
        std::memcpy(extend(bytes.size()), bytes.data(), bytes.size());
    }
}

} // namespace tavro
