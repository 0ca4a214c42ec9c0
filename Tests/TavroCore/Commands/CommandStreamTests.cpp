/*
 * Pins the command stream format for versions 9 to 38 from both sides. Bytes assembled by hand
 * with StreamBuilder are compared with what encodeCommandStream writes and are also fed to the
 * decoder, so a mistake shared by encoder and decoder does not cancel out. The first tests fix the
 * layout, the next ones follow fields and kinds across versions, and the last ones compare
 * refusals as complete texts through messageOf, which yields "<no error>" when nothing is thrown.
 * Changing a message, a field width or a first version therefore has to be matched here.
 */
#include "Commands/CommandStream.h"

#include "Foundation/CanonicalWriter.h"
#include "Rules/RuleFeatures.h"
#include "Support/CommandSamples.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::test {
namespace {

// A stream header and then raw command bytes, as a hostile or an older writer may produce them.
struct StreamBuilder {
    // Each call appends to this writer at once, so a chain reads as the byte layout from left to
    // right. Nothing is checked against the header: a stream may announce 2 commands and hold one,
    // which the refusal cases rely on.
    CanonicalWriter w;
    // The header is a 4-byte version followed by an 8-byte command count, 12 bytes together.
    StreamBuilder(std::uint32_t version, std::uint64_t count) {
        w.writeU32(version);
        w.writeU64(count);
    }
    // Every command opens with an 8-byte issuer and a 4-byte tag. The payload is whatever the
    // following calls append, so a kind without payload, such as tag 2, takes exactly these 12
    // bytes.
    StreamBuilder& command(EntityId issuer, std::uint32_t tag) {
        w.writeU64(issuer);
        w.writeU32(tag);
        return *this;
    }
    StreamBuilder& u8(std::uint8_t v) {
        w.writeU8(v);
        return *this;
    }
    StreamBuilder& u32(std::uint32_t v) {
        w.writeU32(v);
        return *this;
    }
    StreamBuilder& i32(std::int32_t v) {
        w.writeI32(v);
        return *this;
    }
    StreamBuilder& u64(std::uint64_t v) {
        w.writeU64(v);
        return *this;
    }
    // Returns by value, so the result outlives the temporary builder at the end of a chain.
    Bytes bytes() const { return w.bytes(); }
};

// The version list exactly as the unsupported-version messages of encoder and decoder print it,
// including the comma before "and". It is spelled out, so a new version has to be added by hand.
std::string supportedList() {
    return "9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, "
           "33, 34, "
           "35, 36, 37, and 38";
}

// Twelve is the 4-byte version plus the 8-byte count. Without commands the version number is the
// only thing that differs between versions.
TEST(CommandStream, EmptyListIsTwelveBytesAtEveryVersion) {
    for (std::uint32_t v = 9; v <= 38; ++v) {
        const Bytes bytes = encodeCommandStream({}, v);
        EXPECT_EQ(bytes, StreamBuilder(v, 0).bytes());
        const DecodedCommandStream decoded = decodeCommandStream(bytes);
        EXPECT_EQ(decoded.version, v);
        EXPECT_TRUE(decoded.commands.empty());
    }
}

// Fixes the bytes of all 28 kinds at version 38. A round trip alone would not notice two fields
// swapped in encoder and decoder alike, but the hand-built bytes do.
TEST(CommandStream, EveryKindHasItsCurrentLayout) {
    const Bytes expected = [] {
        // The count has to equal the number of command calls below, and their order has to be that
        // of everyKind, with tags rising from 1 to 28.
        StreamBuilder b(38, 28);
        const AuthoredWorld world = smallAuthoredWorld();
        // The eight bytes of this id all differ, so a reversed byte order or a wrong width shows
        // up. Adding the kind makes the issuers differ too: kind 4 gets an id ending in 0x8C. Tags
        // 3 and 13 use issuer 1 instead.
        auto issuer = [](int k) { return 0x1122334455667788ull + k; };
        b.command(issuer(0), 1).i32(kMinI32).i32(kMaxI32);
        b.command(issuer(1), 2);
        b.command(1, 3).i32(-7).u64(0xFEDCBA9876543210ull).u8(1);
        // In order: group count 0, civilization 1, difficulty 2, then the rules, which are victory
        // set 1, turn limit 0, era pacing 2, starting era 1, final era 3 and gameplay revision 1.
        // The count and the turn limit take four bytes each, the others one.
        b.command(issuer(3), 4).u32(0).u8(1).u8(2).u8(1).u32(0).u8(2).u8(1).u8(3).u8(1);
        b.command(issuer(4), 5).u64(~0ull).i32(-3).i32(4);
        b.command(issuer(5), 6).u64(42).u8(5);
        b.command(issuer(6), 7).u64(43).u8(1);
        b.command(issuer(7), 8).u64(44).i32(kMaxI32).i32(-1);
        b.command(issuer(8), 9).u64(45).i32(-2).i32(kMinI32);
        b.command(issuer(9), 10).u64(46);
        b.command(issuer(10), 11).u64(47);
        b.command(issuer(11), 12);
        // The fixed part of an authored world is 1 + 4 + 4 + 8 + 4 * 4 + 8 = 41 bytes, ending in
        // the tile count. The count is written as a literal 3, so smallAuthoredWorld has to keep
        // three tiles or the loop below will not match it.
        b.command(1, 13).u8(2).i32(1).u32(1).u64(world.checksum).i32(-1).i32(0).i32(1).i32(kMinI32).u64(3);
        for (const AuthoredTile& t : world.tiles) {
            // A tile is 8 + 1 + 8 + 8 = 25 bytes with no padding. The 25 returns in the size
            // checks of the tile count tests.
            b.u64(t.elevationRawBits).u8(t.terrainClass).u64(t.temperatureRawBits).u64(t.rainfallRawBits);
        }
        b.command(issuer(13), 14).u64(3);
        b.command(issuer(14), 15).u8(2);
        b.command(issuer(15), 16).u64(4);
        b.command(issuer(16), 17).u64(5);
        b.command(issuer(17), 18).u64(6);
        b.command(issuer(18), 19).u64(7);
        b.command(issuer(19), 20).u64(48);
        b.command(issuer(20), 21).u64(8);
        b.command(issuer(21), 22).u64(9);
        b.command(issuer(22), 23).u64(10);
        // The zero among the five 64-bit values still takes its eight bytes: an empty slot is
        // written out, not skipped, so the values behind it keep their offsets.
        b.command(issuer(23), 24).i32(5).i32(-6).u64(11).u64(0).u64(13).u64(14).u64(15);
        b.command(issuer(24), 25).u64(49).i32(-8).i32(9).u32(0xFFFFFFFFu);
        b.command(issuer(25), 26).u64(50);
        b.command(issuer(26), 27).u64(51).u64(52).i32(kMinI32).i32(kMinI32);
        b.command(issuer(27), 28).u64(53);
        return b.bytes();
    }();
    const Bytes encoded = encodeCommandStream(everyKind());
    EXPECT_EQ(encoded, expected);
    // Encoding the same list a second time has to give the same bytes, so nothing may depend on
    // addresses or on state left by the first call.
    EXPECT_EQ(encodeCommandStream(everyKind()), encoded);
    // Decodes the hand-built bytes and not the encoder's output, so the decoder is judged
    // independently of the encoder.
    EXPECT_EQ(decodeCommandList(expected), everyKind());
}

// Tries each kind alone at each version. From the kind's first version on it has to survive a
// round trip, and below that both directions have to refuse it with the exact text in the table.
TEST(CommandStream, EveryKindRoundTripsFromItsFirstVersionAndIsRefusedBelow) {
    // Two texts per kind, because the directions may word a refusal differently: for tag 16 the
    // encoder says "envoy and trade require" and adds the command index, while the decoder says
    // "send envoy requires" and adds none.
    struct Refusal {
        const char* encoder;
        const char* decoder;
    };
    // By kind, for the versions below the kind's first one.
    const Refusal refusals[28] = {
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {},
        {"continue match requires command stream version 11 at command index 0",
         "continue match requires command stream version 11"},
        {"authored world requires command stream version 12 at command index 0",
         "authored world requires command stream version 12"},
        {"declare war requires command stream version 15 at command index 0",
         "declare war requires command stream version 15"},
        {"choose research requires command stream version 16 at command index 0",
         "choose research requires command stream version 16"},
        {"envoy and trade require command stream version 17 at command index 0",
         "send envoy requires command stream version 17"},
        {"envoy and trade require command stream version 17 at command index 0",
         "open trade requires command stream version 17"},
        {"peace negotiation requires command stream version 18 at command index 0",
         "offer peace requires command stream version 18"},
        {"peace negotiation requires command stream version 18 at command index 0",
         "accept peace requires command stream version 18"},
        {"project procurement requires command stream version 19 at command index 0",
         "project procurement requires command stream version 19"},
        {"explained diplomacy requires command stream version 31",
         "diplomacy response requires command stream version 31"},
        {"explained diplomacy requires command stream version 31",
         "diplomacy response requires command stream version 31"},
        {"explained diplomacy requires command stream version 31",
         "diplomacy response requires command stream version 31"},
        {"coordinated attack requires command stream version 35",
         "coordinated attack requires command stream version 35"},
        {"retreat plan requires command stream version 37",
         "retreat plan requires command stream version 37"},
        {"retreat cancellation requires command stream version 37",
         "retreat cancellation requires command stream version 37"},
        {"caravan routes require command stream38", "caravan routes require command stream38"},
        {"caravan orders require command stream38", "caravan orders require command stream38"},
    };
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        const std::vector<Command> list{sampleCommand(static_cast<CommandKind>(k))};
        // Encoded once at the newest version and kept unchanged. Each older version gets its own
        // copy to relabel, so one change never leaks into the next.
        const Bytes current = encodeCommandStream(list);
        for (std::uint32_t v = 9; v <= 38; ++v) {
            SCOPED_TRACE("kind " + std::to_string(k) + " version " + std::to_string(v));
            // A kind whose first version is 9 takes this branch at every version, so the null
            // pointers in an empty refusal entry are never compared with a message.
            if (v >= kFirstVersionOfKind[k]) {
                const Bytes bytes = encodeCommandStream(list, v);
                const DecodedCommandStream decoded = decodeCommandStream(bytes);
                EXPECT_EQ(decoded.version, v);
                EXPECT_EQ(decoded.commands, list);
                continue;
            }
            EXPECT_EQ(messageOf([&] { encodeCommandStream(list, v); }), refusals[k].encoder);
            // The current payload under an older header: refused on the tag, before its payload is read.
            Bytes old = current;
            // The version is stored low byte first and both numbers fit in one byte, so changing
            // byte 0 relabels the whole header: 38 becomes 11 while the other three bytes stay
            // zero.
            old[0] = static_cast<std::uint8_t>(v);
            EXPECT_EQ(messageOf([&] { decodeCommandList(old); }), refusals[k].decoder);
        }
    }
}

// Puts many payloads behind one another. A field read too short or too long at some version would
// shift the start of the next command, which a list of one command shows only as trailing or
// missing bytes.
TEST(CommandStream, MixedListRoundTripsAtEveryVersion) {
    for (std::uint32_t v = 9; v <= 38; ++v) {
        const std::vector<Command> list = everyKindAt(v);
        const Bytes bytes = encodeCommandStream(list, v);
        EXPECT_EQ(decodeCommandList(bytes), list) << v;
        // The reverse direction: re-encoding the decoded list has to reproduce the bytes, so a
        // version writes a given list in only one way.
        EXPECT_EQ(encodeCommandStream(decodeCommandList(bytes), v), bytes) << v;
    }
}

// Walks the setup payload through the versions where it grew: 9 has the group count alone, 10 adds
// the civilization, 11 the difficulty, 21 the rules and 23 the gameplay revision. What the bytes
// lack has to come out as the decoder's default.
TEST(CommandStream, OlderSetupMatchFillsTheAbsentFields) {
    // The final 1 is the gameplay revision. Version 21 does not store it, so this is the value the
    // decoder has to supply there and not one read from the stream.
    MatchRules custom{8, 250, 3, 1, 2, 1};
    {
        const auto c = decodeCommandList(StreamBuilder(9, 1).command(2, 4).u32(12).bytes());
        // A reference into c, which is why the decoded list is held in a named local for the rest
        // of the block.
        const SetupMatchPayload& p = c.at(0).as<SetupMatchPayload>();
        EXPECT_EQ(p.populationGroupCount, 12u);
        EXPECT_EQ(p.civilization, CivilizationKind::Greece);
        EXPECT_EQ(p.difficulty, 2);
        EXPECT_EQ(p.rules, kDefaultMatchRules);
    }
    {
        // One byte more than at version 9: 2 reads as Persia. The difficulty is still absent and
        // stays at its default of 2.
        const auto c = decodeCommandList(StreamBuilder(10, 1).command(2, 4).u32(12).u8(2).bytes());
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().civilization, CivilizationKind::Persia);
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().difficulty, 2);
    }
    {
        const auto c = decodeCommandList(StreamBuilder(11, 1).command(2, 4).u32(12).u8(2).u8(3).bytes());
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().difficulty, 3);
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().rules, kDefaultMatchRules);
    }
    {
        const auto c = decodeCommandList(
            StreamBuilder(21, 1).command(2, 4).u32(12).u8(2).u8(3).u8(8).u32(250).u8(3).u8(1).u8(2).bytes());
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().rules, custom);
    }
    {
        // Version 23 has a byte for the revision, so the expected value now comes from the last
        // u8(2) in the stream. The other rule fields stay as they were at version 21.
        custom.gameplayRevision = 2;
        const auto c = decodeCommandList(StreamBuilder(23, 1)
                                             .command(2, 4)
                                             .u32(12)
                                             .u8(2)
                                             .u8(4)
                                             .u8(8)
                                             .u32(250)
                                             .u8(3)
                                             .u8(1)
                                             .u8(2)
                                             .u8(2)
                                             .bytes());
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().rules, custom);
        EXPECT_EQ(c.at(0).as<SetupMatchPayload>().difficulty, 4);
    }
}

// Which versioned fields each version writes and reads, version by version, against bytes built by hand.
TEST(CommandStream, VersionedFieldsOfSetupAndGenerationAtEveryVersion) {
    // One row stands for a run of versions with the same fields, both ends included. The rows have
    // to cover 9 to 38 without a gap, because a version outside all of them would silently go
    // untested.
    struct Fields {
        std::uint32_t from;
        std::uint32_t through;
        bool civilization, difficulty, rules, revision;
    };
    // Flags only ever turn on from row to row, and later fields are appended behind earlier ones.
    // The payload grows from 4 bytes at version 9 to 5 at 10, 6 at 11, 14 at 21 (the rules add 1 +
    // 4 + 1 + 1 + 1) and 15 at 23.
    const Fields setupFields[] = {
        {9, 9, false, false, false, false}, {10, 10, true, false, false, false},
        {11, 20, true, true, false, false}, {21, 22, true, true, true, false},
        {23, 38, true, true, true, true},
    };
    for (const Fields& f : setupFields) {
        for (std::uint32_t v = f.from; v <= f.through; ++v) {
            SCOPED_TRACE("version " + std::to_string(v));
            // Fields the version cannot carry keep their defaults. Another value there would make
            // the encoder refuse the setup, and the decoded list, filled with defaults, would not
            // compare equal.
            SetupMatchPayload setup;
            setup.populationGroupCount = 77;
            if (f.civilization) {
                setup.civilization = CivilizationKind::Persia;
            }
            if (f.difficulty) {
                setup.difficulty = 3;
            }
            if (f.rules) {
                setup.rules = MatchRules{9, 400, 4, 2, 3, 1};
            }
            // Has to follow the rules block, which assigns the whole struct and would put the
            // revision back to 1.
            if (f.revision) {
                setup.rules.gameplayRevision = 2;
            }
            StreamBuilder b(v, 1);
            b.command(5, 4).u32(77);
            if (f.civilization) {
                b.u8(2);
            }
            if (f.difficulty) {
                b.u8(3);
            }
            if (f.rules) {
                b.u8(9).u32(400).u8(4).u8(2).u8(3);
            }
            if (f.revision) {
                b.u8(2);
            }
            const std::vector<Command> list{Command(5, setup)};
            EXPECT_EQ(encodeCommandStream(list, v), b.bytes());
            EXPECT_EQ(decodeCommandList(b.bytes()), list);
        }
    }
    for (std::uint32_t v = 9; v <= 38; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const bool revision = v >= 23;
        StreamBuilder b(v, 1);
        b.command(1, 3).i32(-3).u64(11);
        if (revision) {
            b.u8(2);
        }
        // Below version 23 the revision has to be 1: the decoder fills in that value when the byte
        // is absent, and the encoder refuses to write a 2 it has no place for.
        const std::vector<Command> list{
            Command(1, GenerateWorldPayload{-3, 11, std::uint8_t(revision ? 2 : 1)})};
        EXPECT_EQ(encodeCommandStream(list, v), b.bytes());
        EXPECT_EQ(decodeCommandList(b.bytes()), list);
    }
}

TEST(CommandStream, GenerationRevisionIsCarriedFromVersion23) {
    const auto old = decodeCommandList(StreamBuilder(22, 1).command(1, 3).i32(5).u64(9).bytes());
    // The second pair of parentheses keeps the braced commas from being taken as separators
    // between macro arguments.
    EXPECT_EQ(old.at(0).as<GenerateWorldPayload>(), (GenerateWorldPayload{5, 9, 1}));
    const auto current = decodeCommandList(StreamBuilder(23, 1).command(1, 3).i32(5).u64(9).u8(2).bytes());
    EXPECT_EQ(current.at(0).as<GenerateWorldPayload>(), (GenerateWorldPayload{5, 9, 2}));
    const std::vector<Command> living{Command(1, GenerateWorldPayload{5, 9, 2})};
    EXPECT_EQ(decodeCommandList(encodeCommandStream(living, 23)), living);
}

// Checks for each revision from 1 to 22 that the encoder's limit is the version the rules name for
// it. Revision 14, for example, is refused at 35 and accepted from 36 on.
TEST(CommandStream, SetupOfNewerRevisionsEncodesFromTheirFirstVersion) {
    for (int revision = 1; revision <= 22; ++revision) {
        SetupMatchPayload setup;
        setup.rules.gameplayRevision = static_cast<GameplayRevision>(revision);
        const std::vector<Command> list{Command(2, setup)};
        // Dereferenced without a check, so each revision in the loop needs a first version.
        // Extending the loop calls for extending that mapping first.
        const std::uint32_t first = *firstStreamVersionForRevision(setup.rules.gameplayRevision);
        for (std::uint32_t v = 9; v <= 38; ++v) {
            const std::string error = messageOf([&] { encodeCommandStream(list, v); });
            if (v >= first) {
                EXPECT_EQ(error, "<no error>") << revision << " at " << v;
                EXPECT_EQ(decodeCommandList(encodeCommandStream(list, v)), list) << revision << " at " << v;
            } else {
                // Only the presence of an error is checked, since the text depends on the version:
                // revision 2 gives "selected setup requires a newer command stream" at 20 but
                // names version 23 at 22.
                EXPECT_NE(error, "<no error>") << revision << " at " << v;
            }
        }
    }
}

TEST(CommandStream, ProjectZeroDecodesEverywhereAndMarketFromVersion20) {
    for (std::uint32_t v = 9; v <= 38; ++v) {
        const Bytes none = StreamBuilder(v, 1).command(2, 7).u64(3).u8(0).bytes();
        EXPECT_EQ(decodeCommandList(none).at(0).as<SetProjectPayload>().project, 0) << v;
        const Bytes market = StreamBuilder(v, 1).command(2, 7).u64(3).u8(8).bytes();
        const std::string error = messageOf([&] { decodeCommandList(market); });
        // The decoder names the project number and the stream's own version. The encoder's text
        // for the same project names the version it needs instead, so the two are not
        // interchangeable.
        EXPECT_EQ(error, v >= 20 ? "<no error>"
                                 : "settlement project 8 is invalid for command stream version " +
                                       std::to_string(v));
    }
}

// Encoder and decoder differ here: the encoder writes any art number that has no version limit in
// the way, and the decoder alone decides whether the art is selectable. So a written stream may
// still be refused on reading.
TEST(CommandStream, UnselectableArtsAreWrittenButNeverRead) {
    // Values on both sides of the range the decoder accepts: 0 and 1 lie below it, 38 directly
    // follows the accepted 37, and 255 is the largest a byte can hold.
    for (const std::uint8_t art : {0, 1, 38, 255}) {
        const std::vector<Command> list{Command(2, ChooseResearchPayload{art})};
        // Starts at 16 because the encoder refuses the whole command kind at older versions,
        // whatever the art.
        for (std::uint32_t v = 16; v <= 38; ++v) {
            const Bytes bytes = encodeCommandStream(list, v);
            EXPECT_EQ(messageOf([&] { decodeCommandList(bytes); }),
                      "research art " + std::to_string(art) + " is not selectable")
                << v;
        }
    }
    for (std::uint32_t v = 9; v <= 38; ++v) {
        const Bytes bytes = StreamBuilder(v, 1).command(2, 15).u8(1).bytes();
        // The kind's version is checked before its payload: art 1 at version 15 gets the version
        // message, and only from 16 on is the art itself looked at.
        EXPECT_EQ(messageOf([&] { decodeCommandList(bytes); }),
                  v < 16 ? "choose research requires command stream version 16"
                         : "research art 1 is not selectable");
    }
}

// Each case breaks one thing in a stream built by hand and expects the full message. The second
// half accepts the nearest valid neighbours, so a limit moved in either direction is noticed.
TEST(CommandStream, DecoderRefusals) {
    const std::string list = supportedList();
    const std::uint64_t bigCount = 0xFFFFFFFFFFFFFFFFull;
    struct Case {
        const char* what;
        Bytes bytes;
        std::string message;
    };
    // Writes the rules unconditionally, so it suits versions from 21 on. Below 23 the revision
    // argument is dropped, and the version 11 case builds its shorter payload by hand.
    auto setup = [](std::uint32_t v, std::uint8_t difficulty, std::uint8_t revision) {
        StreamBuilder b(v, 1);
        b.command(2, 4).u32(0).u8(1).u8(difficulty).u8(1).u32(0).u8(2).u8(1).u8(3);
        if (v >= 23) {
            b.u8(revision);
        }
        return b.bytes();
    };
    auto project = [](std::uint32_t v, std::uint8_t p) {
        return StreamBuilder(v, 1).command(2, 7).u64(1).u8(p).bytes();
    };
    auto art = [](std::uint32_t v, std::uint8_t a) {
        return StreamBuilder(v, 1).command(2, 15).u8(a).bytes();
    };
    // The announced tile count and the number of bytes behind it are separate, so the count can
    // promise more than the stream holds. The huge counts can then be tested without allocating
    // that much data.
    auto world = [](std::uint64_t tiles, std::uint64_t bytesAfter) {
        StreamBuilder b(38, 1);
        b.command(1, 13).u8(2).i32(0).u32(1).u64(0).i32(0).i32(0).i32(0).i32(0).u64(tiles);
        for (std::uint64_t i = 0; i < bytesAfter; ++i) {
            b.u8(0);
        }
        return b.bytes();
    };
    // A command takes at least 12 bytes, so two announced commands with 12 bytes present are
    // refused on the count, before the first is read. The tag 0 case supplies 24 bytes, passes
    // that check and fails at index 1. The largest 64-bit count has to be refused too, not wrap
    // round in a multiplication. The tile limit is the number of hexes within radius 512, 1 + 3 *
    // 512 * 513 = 787969, and the case uses one more.
    const Case cases[] = {
        {"version 8", StreamBuilder(8, 0).bytes(),
         "unsupported command stream version 8; supported versions are " + list},
        {"version 39", StreamBuilder(39, 0).bytes(),
         "unsupported command stream version 39; supported versions are " + list},
        {"version 0", StreamBuilder(0, 0).bytes(),
         "unsupported command stream version 0; supported versions are " + list},
        {"no header", Bytes{38, 0},
         "canonical stream truncated while reading command stream version: need 4 bytes, have 2"},
        {"count beyond bytes", StreamBuilder(38, 2).command(1, 2).bytes(),
         "canonical command stream is truncated for command count 2"},
        {"huge count", StreamBuilder(38, bigCount).bytes(),
         "canonical command stream is truncated for command count 18446744073709551615"},
        {"tag 0", StreamBuilder(38, 2).command(1, 2).command(1, 0).bytes(),
         "unknown command tag 0 at command index 1"},
        {"tag 29", StreamBuilder(38, 1).command(1, 29).u64(0).bytes(),
         "unknown command tag 29 at command index 0"},
        {"trailing byte", StreamBuilder(38, 1).command(1, 2).u8(0).bytes(),
         "canonical stream has 1 trailing byte"},
        {"trailing bytes", StreamBuilder(38, 1).command(1, 2).u32(0).bytes(),
         "canonical stream has 4 trailing bytes"},
        {"short payload", StreamBuilder(38, 1).command(1, 10).u32(0).bytes(),
         "canonical stream truncated while reading rest unit entity id: need 8 bytes, have 4"},
        {"Chill at 21", setup(21, 4, 1), "Chill requires command stream version 22"},
        {"Chill at 11", StreamBuilder(11, 1).command(2, 4).u32(0).u8(1).u8(4).bytes(),
         "Chill requires command stream version 22"},
        {"revision 3 at 23", setup(23, 4, 3), "terrain movement requires command stream version 24"},
        {"revision 4 at 24", setup(24, 2, 4), "balanced score requires command stream version 25"},
        {"revision 5 at 25", setup(25, 2, 5), "research landscape requires command stream version 26"},
        {"revision 6 at 26", setup(26, 2, 6), "combined arms requires command stream version 27"},
        {"revision 7 at 27", setup(27, 2, 7), "skirmisher tactics requires command stream version 28"},
        {"revision 8 at 28", setup(28, 2, 8), "siege warfare requires command stream version 29"},
        {"revision 9 at 29", setup(29, 2, 9), "city specialization requires command stream version 30"},
        {"revision 10 at 30", setup(30, 2, 10), "explained diplomacy requires command stream version 31"},
        {"revision 11 at 31", setup(31, 2, 11), "supply and occupation requires command stream version 32"},
        {"revision 12 at 32", setup(32, 2, 12), "tactical organization requires command stream version 33"},
        {"revision 13 at 33", setup(33, 2, 13), "organized warfare requires command stream version 34"},
        {"revision 14 at 35", setup(35, 2, 14), "combined operations requires command stream version 36"},
        {"revision 15 at 35", setup(35, 2, 15), "tactical retreat requires command stream version 37"},
        {"revision 19 at 37", setup(37, 2, 19), "supply caravans require command stream38"},
        {"project 5 at 12", project(12, 5), "settlement project 5 is invalid for command stream version 12"},
        {"project 7 at 13", project(13, 7), "settlement project 7 is invalid for command stream version 13"},
        {"project 9 at 26", project(26, 9), "settlement project 9 is invalid for command stream version 26"},
        {"project 13 at 27", project(27, 13),
         "settlement project 13 is invalid for command stream version 27"},
        {"project 14 at 28", project(28, 14),
         "settlement project 14 is invalid for command stream version 28"},
        {"project 15 at 37", project(37, 15),
         "settlement project 15 is invalid for command stream version 37"},
        {"project 16 at 38", project(38, 16),
         "settlement project 16 is invalid for command stream version 38"},
        {"art 0", art(38, 0), "research art 0 is not selectable"},
        {"art 38", art(38, 38), "research art 38 is not selectable"},
        {"art 14 at 16", art(16, 14), "Era Two research requires command stream version 17"},
        {"art 25 at 16", art(16, 25), "Era Two research requires command stream version 17"},
        {"art 26 at 19", art(19, 26), "Era Three research requires command stream version 20"},
        {"world tiles beyond bytes", world(2, 49),
         "canonical command stream is truncated or oversized for authored world tile count 2"},
        {"world tiles above radius 512", world(787970, 0),
         "canonical command stream is truncated or oversized for authored world tile count 787970"},
        {"world tile count huge", world(bigCount, 0),
         "canonical command stream is truncated or oversized for authored world tile count "
         "18446744073709551615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { decodeCommandList(c.bytes); }), c.message) << c.what;
    }
    // Acceptance at the same boundaries.
    EXPECT_EQ(decodeCommandList(setup(24, 2, 3)).size(), 1u);
    // Revision 14 skips a version: the message at 35 names 36, and here 36 accepts it, although
    // revision 13 is already named with version 34.
    EXPECT_EQ(decodeCommandList(setup(36, 2, 14)).size(), 1u);
    EXPECT_EQ(decodeCommandList(setup(22, 4, 1)).size(), 1u);
    EXPECT_EQ(decodeCommandList(project(38, 15)).size(), 1u);
    EXPECT_EQ(decodeCommandList(art(17, 14)).size(), 1u);
    // The highest accepted art at the first version that carries it. Art 26 is refused at 19 and
    // art 38 at any version.
    EXPECT_EQ(decodeCommandList(art(20, 37)).size(), 1u);
    // Two tiles of 25 bytes need exactly 50. The refused case above has 49.
    EXPECT_EQ(decodeCommandList(world(2, 50)).at(0).as<LoadAuthoredWorldPayload>().world.tiles.size(), 2u);
}

TEST(CommandStream, CallerBoundOnTheCountIsCheckedBeforeReading) {
    const Bytes three = encodeCommandStream(std::vector<Command>(3, sampleCommand(CommandKind::EndTurn)));
    // The bound is inclusive: a count equal to it passes, and one more is refused.
    EXPECT_EQ(decodeCommandList(three, 3).size(), 3u);
    EXPECT_EQ(messageOf([&] { decodeCommandList(three, 2); }),
              "command count 3 exceeds the expected count 2");
    // A count the bytes could hold but the caller did not expect is refused before any command is read:
    // the refusal names the count, not a fault of the malformed commands behind it.
    Bytes junk = StreamBuilder(38, 1000).bytes();
    // 12000 bytes are 1000 commands of the minimum 12 bytes, so the count agrees with the bytes
    // and only the caller's bound of 10 can refuse it. Had reading begun, the tag bytes of 0xFF
    // would have given an unknown tag message instead.
    junk.resize(junk.size() + 12000, 0xFF);
    EXPECT_EQ(messageOf([&] { decodeCommandStream(junk, 10); }),
              "command count 1000 exceeds the expected count 10");
}

// Accepts the limit itself, one tile below the count refused in DecoderRefusals, this time with
// all its bytes present.
TEST(CommandStream, LargestTileCountIsAcceptedWhenItsBytesArePresent) {
    LoadAuthoredWorldPayload payload;
    payload.world.tiles.resize(787969);
    const std::vector<Command> list{Command(1, std::move(payload))};
    const Bytes bytes = encodeCommandStream(list);
    // 12 bytes of header, 12 of issuer and tag, 41 of fixed world fields and 25 per tile: 19699290
    // bytes in all.
    EXPECT_EQ(bytes.size(), 12 + 12 + 41 + 787969u * 25);
    EXPECT_EQ(decodeCommandList(bytes), list);
}

TEST(CommandStream, EncoderRefusalsInTheirOrder) {
    const std::string list = supportedList();
    // Takes the civilization as a plain number and casts it, so cases can be written with the same
    // values the stream holds. Omitted rules are a default MatchRules.
    auto setup = [](std::uint8_t civilization, std::uint8_t difficulty, MatchRules rules = {}) {
        return Command(2,
                       SetupMatchPayload{0, static_cast<CivilizationKind>(civilization), difficulty, rules});
    };
    // Everything but the revision equals a plain setup(1, 2), so a refusal in these cases comes
    // from the revision alone.
    auto revision = [&](std::uint8_t r) {
        MatchRules rules;
        rules.gameplayRevision = r;
        return setup(1, 2, rules);
    };
    auto projectCmd = [](std::uint8_t p) { return Command(2, SetProjectPayload{1, p}); };
    auto artCmd = [](std::uint8_t a) { return Command(2, ChooseResearchPayload{a}); };
    // Serves as a harmless first command. It moves the refused one to index 1, which shows that
    // the index in the message is a real position and not a fixed 0.
    const Command endTurn = sampleCommand(CommandKind::EndTurn);
    struct Case {
        const char* what;
        std::vector<Command> commands;
        std::uint32_t version;
        // "<no error>" marks a case that has to be accepted, which lets both sides of a limit
        // stand in one table, such as difficulty 4 at versions 21 and 22.
        std::string message;
    };
    // In the ordering cases, a text with a command index comes from the check over the whole list
    // and one without it from the writer. At version 15 the writer would refuse project 15 at
    // index 0, yet the research at index 2 wins because its check runs first. Project limits name
    // the version needed whatever the target: 14 asks for 29 at both 9 and 28. When two checks
    // fail, or two writer refusals, the earlier command decides.
    const Case cases[] = {
        {"target 8", {}, 8, "unsupported command stream target version 8; supported versions are " + list},
        {"target 39", {}, 39, "unsupported command stream target version 39; supported versions are " + list},
        {"authored world at 11",
         {endTurn, sampleCommand(CommandKind::LoadAuthoredWorld)},
         11,
         "authored world requires command stream version 12 at command index 1"},
        {"archer at 12",
         {projectCmd(5)},
         12,
         "archer project requires command stream version 13 at command index 0"},
        {"galley at 13",
         {projectCmd(6)},
         13,
         "naval project requires command stream version 14 at command index 0"},
        {"siege ship at 13",
         {projectCmd(7)},
         13,
         "naval project requires command stream version 14 at command index 0"},
        {"spearline at 26",
         {projectCmd(9)},
         26,
         "combined-arms projects require command stream version 27 at command index 0"},
        {"swordband at 26",
         {projectCmd(10)},
         26,
         "combined-arms projects require command stream version 27 at command index 0"},
        {"slingers at 27",
         {projectCmd(12)},
         27,
         "skirmisher projects require command stream version 28 at command index 0"},
        {"catapult at 28",
         {projectCmd(14)},
         28,
         "catapult project requires command stream version 29 at command index 0"},
        {"catapult at 9",
         {projectCmd(14)},
         9,
         "catapult project requires command stream version 29 at command index 0"},
        {"market at 19",
         {projectCmd(8)},
         19,
         "market project requires command stream version 20 at command index 0"},
        {"research at 15",
         {artCmd(30)},
         15,
         "choose research requires command stream version 16 at command index 0"},
        {"era two at 16",
         {artCmd(14)},
         16,
         "Era Two research requires command stream version 17 at command index 0"},
        {"era three at 19",
         {artCmd(26)},
         19,
         "Era Three research requires command stream version 20 at command index 0"},
        {"envoy at 16",
         {sampleCommand(CommandKind::SendEnvoy)},
         16,
         "envoy and trade require command stream version 17 at command index 0"},
        {"peace at 17",
         {sampleCommand(CommandKind::AcceptPeace)},
         17,
         "peace negotiation requires command stream version 18 at command index 0"},
        {"procure at 18",
         {sampleCommand(CommandKind::ProcureProject)},
         18,
         "project procurement requires command stream version 19 at command index 0"},
        {"war at 14",
         {sampleCommand(CommandKind::DeclareWar)},
         14,
         "declare war requires command stream version 15 at command index 0"},
        {"continue at 10",
         {sampleCommand(CommandKind::ContinueMatch)},
         10,
         "continue match requires command stream version 11 at command index 0"},
        {"Persia at 9",
         {setup(2, 2)},
         9,
         "selected setup requires a newer command stream at command index 0"},
        {"Persia at 10", {setup(2, 2)}, 10, "<no error>"},
        {"Easy at 10",
         {setup(1, 1)},
         10,
         "selected setup requires a newer command stream at command index 0"},
        {"Chill at 21",
         {setup(1, 4)},
         21,
         "selected setup requires a newer command stream at command index 0"},
        {"Chill at 22", {setup(1, 4)}, 22, "<no error>"},
        {"turn limit at 20",
         {setup(1, 2, MatchRules{1, 150, 2, 1, 3, 1})},
         20,
         "selected setup requires a newer command stream at command index 0"},
        {"revision 2 at 20",
         {revision(2)},
         20,
         "selected setup requires a newer command stream at command index 0"},
        {"living world generation at 22",
         {Command(1, GenerateWorldPayload{4, 1, 2})},
         22,
         "living world generation requires command stream version 23 at command index 0"},
        {"revision 2 at 22",
         {endTurn, revision(2)},
         22,
         "living-world gameplay requires command stream version 23 at command index 1"},
        {"revision 3 at 23",
         {revision(3)},
         23,
         "terrain movement requires command stream version 24 at command index 0"},
        {"revision 4 at 24", {revision(4)}, 24, "balanced score requires command stream version 25"},
        {"revision 9 at 29", {revision(9)}, 29, "city specialization requires command stream version 30"},
        {"revision 10 at 30", {revision(10)}, 30, "explained diplomacy requires command stream version 31"},
        {"accord answer at 30",
         {sampleCommand(CommandKind::DeclineAccord)},
         30,
         "explained diplomacy requires command stream version 31"},
        {"revision 11 at 31", {revision(11)}, 31, "supply and occupation requires command stream version 32"},
        {"revision 13 at 33", {revision(13)}, 33, "organized warfare requires command stream version 34"},
        {"revision 14 at 35", {revision(14)}, 35, "combined operations requires command stream version 36"},
        {"revision 16 at 35", {revision(16)}, 35, "tactical retreat requires command stream version 37"},
        {"revision 19 at 37", {revision(19)}, 37, "supply caravans require command stream38"},
        {"revision 14 at 36", {revision(14)}, 36, "<no error>"},
        {"revision 14 at 37", {revision(14)}, 37, "<no error>"},
        {"civilian training at 37", {projectCmd(15)}, 37, "civilian training requires command stream38"},
        {"coordinated attack at 34",
         {sampleCommand(CommandKind::CoordinatedAttack)},
         34,
         "coordinated attack requires command stream version 35"},
        {"retreat plan at 36",
         {sampleCommand(CommandKind::PlanRetreat)},
         36,
         "retreat plan requires command stream version 37"},
        {"retreat cancellation at 36",
         {sampleCommand(CommandKind::CancelRetreat)},
         36,
         "retreat cancellation requires command stream version 37"},
        {"caravan route at 37",
         {sampleCommand(CommandKind::AssignSupplyRoute)},
         37,
         "caravan routes require command stream38"},
        {"caravan order at 37",
         {sampleCommand(CommandKind::ClearSupplyRoute)},
         37,
         "caravan orders require command stream38"},
        // Every command is checked before anything is written, so a later checked refusal wins over an
        // earlier command that only the writer refuses.
        {"checks before writing",
         {projectCmd(15), sampleCommand(CommandKind::CoordinatedAttack), artCmd(2)},
         15,
         "choose research requires command stream version 16 at command index 2"},
        {"first command first",
         {sampleCommand(CommandKind::DeclareWar), sampleCommand(CommandKind::ContinueMatch)},
         10,
         "declare war requires command stream version 15 at command index 0"},
        {"writer refusals in list order",
         {sampleCommand(CommandKind::PlanRetreat), sampleCommand(CommandKind::CoordinatedAttack)},
         34,
         "retreat plan requires command stream version 37"},
    };
    // Compares the complete text, so wording, version and index are all part of the contract. The
    // label tells the cases apart when one fails.
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { encodeCommandStream(c.commands, c.version); }), c.message) << c.what;
    }
}

} // namespace
} // namespace tavro::test
