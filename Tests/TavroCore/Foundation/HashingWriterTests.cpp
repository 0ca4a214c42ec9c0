/*
 * Checks that a CanonicalWriter made by hashing() reports the same size and hash as one that keeps
 * its bytes, and that a writer can reuse a buffer handed to it. Both kinds are fed by writeSample,
 * so they see an identical sequence of writes.
 */
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tavro::test {
namespace {

// Fields, a block larger than the hashing buffer, and an extension written in place.
void writeSample(CanonicalWriter& w) {
    // Each round writes 1 + 4 + 8 = 13 bytes, so the fields do not line up with a power-of-two
    // buffer size and some have to straddle its end. The multiplication wraps modulo 2^32, which
    // is defined for unsigned values.
    for (std::uint32_t i = 0; i < 20000; ++i) {
        w.writeU8(static_cast<std::uint8_t>(i));
        w.writeU32(i * 2654435761u);
        w.writeU64(std::uint64_t{i} << 33 | i);
    }
    const std::vector<std::uint8_t> block(100000, 0x5A);
    w.writeBytes(block);
    // These bytes get their values only after extend returns, so a hashing writer must not take
    // them into the hash before the caller has filled them.
    std::uint8_t* at = w.extend(70000);
    std::memset(at, 0xC3, 70000);
    w.writeBool(true);
}

TEST(HashingWriter, HashesTheBytesAKeepingWriterWouldKeep) {
    CanonicalWriter keeping;
    writeSample(keeping);
    CanonicalWriter hashing = CanonicalWriter::hashing();
    writeSample(hashing);
    EXPECT_EQ(hashing.size(), keeping.size());
    EXPECT_EQ(hashing.hash(), fnv1a64(keeping.bytes()));
    EXPECT_EQ(keeping.hash(), fnv1a64(keeping.bytes()));
}

TEST(HashingWriter, AnEmptyHashIsTheOffsetBasis) {
    EXPECT_EQ(CanonicalWriter::hashing().hash(), kFnv1a64OffsetBasis);
}

TEST(CanonicalWriter, WritesIntoACallersStorageFromItsStart) {
    std::vector<std::uint8_t> buffer(64, 0xEE);
    const std::uint8_t* storage = buffer.data();
    CanonicalWriter w(std::move(buffer));
    w.writeU32(0x04030201);
    const std::vector<std::uint8_t> bytes = w.take();
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // The same address shows that the 64-byte buffer was taken over and not reallocated; its old
    // contents are dropped, so only the four written bytes remain.
    EXPECT_EQ(bytes.data(), storage);
}

} // namespace
} // namespace tavro::test
