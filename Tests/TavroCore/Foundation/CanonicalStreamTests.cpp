/*
 * Pins the byte format shared by CanonicalWriter and CanonicalReader, together with the FNV-1a
 * hash of such bytes. Values go through the writer into a byte vector and come back through the
 * reader, which has to be asked for them in the same order and width. Failures are compared by
 * their full message, so the wording of the errors is part of the contract.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns a marker text when nothing is thrown, so a missing error shows up as a message mismatch.
// An exception of another type is not caught and fails the test.
std::string messageOf(auto&& action) {
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

TEST(CanonicalWriter, AppendsLittleEndianFields) {
    CanonicalWriter w;
    w.writeI32(-1);
    w.writeU32(1);
    w.writeU64(0x0102030405060708ull);
    w.writeU8(0xAB);
    w.writeBytes(Bytes{9, 8});
    // The low byte comes first: -1 is four 0xFF bytes, 1 is 1, 0, 0, 0. The block adds just its
    // two bytes with no length in front, so a reader must know the size already.
    EXPECT_EQ(w.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 0xAB, 9, 8}));
}

TEST(CanonicalReader, ReadsBackWhatTheWriterWrote) {
    CanonicalWriter w;
    w.writeU8(7);
    w.writeI32(-123456);
    w.writeU64(0xFEDCBA9876543210ull);
    w.writeBytes(Bytes{1, 2, 3});
    const Bytes bytes = w.take();
    CanonicalReader r(bytes);
    EXPECT_EQ(r.readU8("a"), 7);
    EXPECT_EQ(r.readI32("b"), -123456);
    EXPECT_EQ(r.readU64("c"), 0xFEDCBA9876543210ull);
    EXPECT_EQ(r.readBytes(3, "d"), (Bytes{1, 2, 3}));
    // A read of zero bytes succeeds even though the stream is already used up.
    EXPECT_TRUE(r.readBytes(0, "e").empty());
    EXPECT_NO_THROW(r.expectEnd());
}

TEST(CanonicalReader, TruncationNamesTheFieldAndLeavesTheOffset) {
    struct Case {
        Bytes bytes;
        unsigned width;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, 4, "canonical stream truncated while reading tile count: need 4 bytes, have 3"},
        {{}, 1, "canonical stream truncated while reading tile count: need 1 bytes, have 0"},
        {{1, 2, 3, 4, 5, 6, 7},
         8,
         "canonical stream truncated while reading tile count: need 8 bytes, have 7"},
    };
    for (const Case& c : cases) {
        CanonicalReader r(c.bytes);
        EXPECT_EQ(messageOf([&] { r.readUnsigned(c.width, "tile count"); }), c.expected);
        // A failed read must consume nothing: with three bytes and a width of four, all three are
        // still there afterwards.
        EXPECT_EQ(r.remaining(), c.bytes.size());
    }
    const Bytes two{1, 2};
    CanonicalReader r(two);
    EXPECT_EQ(messageOf([&] { r.readBytes(3, "block"); }),
              "canonical stream truncated while reading block: need 3 bytes, have 2");
}

TEST(CanonicalReader, ExpectEndCountsTrailingBytes) {
    const Bytes one{0};
    const Bytes two{0, 0};
    EXPECT_EQ(messageOf([&] { CanonicalReader(one).expectEnd(); }), "canonical stream has 1 trailing byte");
    EXPECT_EQ(messageOf([&] { CanonicalReader(two).expectEnd(); }), "canonical stream has 2 trailing bytes");
}

TEST(CanonicalReader, MarkersAreZeroOrOne) {
    const Bytes bytes{0, 1, 2};
    CanonicalReader r(bytes);
    EXPECT_FALSE(r.readBool("flag"));
    EXPECT_TRUE(r.readBool("flag"));
    EXPECT_THROW(r.readBool("flag"), SerializationError);
}

TEST(Fnv1a64, MatchesThePublishedHash) {
    EXPECT_EQ(fnv1a64(Bytes{}), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64(Bytes{'a'}), 0xaf63dc4c8601ec8cull);
    const std::string foobar = "foobar";
    EXPECT_EQ(fnv1a64(Bytes(foobar.begin(), foobar.end())), 0x85944171f73967e8ull);
    // The hash has no closing step, so the result for "foo" can serve as the starting state for
    // "bar" and gives the hash of "foobar".
    EXPECT_EQ(fnv1a64Continue(fnv1a64(Bytes{'f', 'o', 'o'}), Bytes{'b', 'a', 'r'}), 0x85944171f73967e8ull);
}

} // namespace
} // namespace tavro::test
