#pragma once

#include "Foundation/ByteOrder.h"
#include "Foundation/Fnv1a64.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

// Appends little-endian fields with no tags or filler: equal values give equal bytes. The bytes are kept
// in a growing vector; a hashing writer instead streams them through FNV-1a from a small buffer, so that
// a hash costs no copy of the whole encoding.
class CanonicalWriter {
public:
    CanonicalWriter() = default;
    // Writes into the caller's storage, cleared with its capacity kept; take() hands it back.
    explicit CanonicalWriter(std::vector<std::uint8_t>&& buffer);
    static CanonicalWriter hashing();

    void writeU8(std::uint8_t value) { *extend(1) = value; }
    void writeU32(std::uint32_t value) { appendLittleEndian(value); }
    void writeI32(std::int32_t value) { writeU32(static_cast<std::uint32_t>(value)); }
    void writeU64(std::uint64_t value) { appendLittleEndian(value); }
    void writeBool(bool value) { writeU8(value ? 1 : 0); }
    void writeBytes(std::span<const std::uint8_t> bytes);

    // Room for size bytes in all; a hint that a hashing writer ignores.
    void reserve(std::size_t size) {
        if (!hashing_ && storage_.size() < size) {
            storage_.resize(size);
        }
    }
    // The bytes written so far, by a writer that keeps them.
    const std::vector<std::uint8_t>& bytes() const& {
        storage_.resize(size_);
        return storage_;
    }
    std::span<const std::uint8_t> view() const { return {storage_.data(), size_}; }
    std::vector<std::uint8_t> take() {
        storage_.resize(size_);
        size_ = 0;
        return std::move(storage_);
    }
    // FNV-1a 64 of every byte written, by a hashing writer.
    std::uint64_t hash() const { return fnv1a64Continue(hash_, view()); }
    // Every byte written, flushed or not.
    std::size_t size() const { return flushed_ + size_; }

    // Grows the bytes by n and returns where the new bytes start; valid until the next write.
    std::uint8_t* extend(std::size_t n) {
        if (storage_.size() - size_ < n) {
            grow(n);
        }
        std::uint8_t* at = storage_.data() + size_;
        size_ += n;
        return at;
    }

private:
    template <typename T> void appendLittleEndian(T value) { storeLittleEndian(extend(sizeof value), value); }
    void grow(std::size_t n);

    // Storage runs ahead of the written size so that a field costs a bounds check and a store, not a resize;
    // bytes() trims it to the written size. A hashing writer hashes and empties it when it is full.
    mutable std::vector<std::uint8_t> storage_;
    std::size_t size_ = 0;
    bool hashing_ = false;
    std::size_t flushed_ = 0;
    std::uint64_t hash_ = kFnv1a64OffsetBasis;
};

} // namespace tavro
