/*
 * Pins down the save format by what its reader, its head reader and its writer accept and refuse.
 * Most cases copy one valid frame, break a single rule, encode it again and compare the outcome as
 * text. Since only the first refusal is seen, an edit has to keep the hash or checksum in step
 * whenever a later rule is the one under test. The boundary cases come in pairs, the last accepted
 * value and the first refused one.
 */
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Session/SaveFile.h"
#include "Session/SaveFixtures.h"
#include "Support/SaveImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace tavro::test {
namespace {

// What the reader made of an image: the refusal's text, "unsupported" or "read".
std::string readOutcome(std::span<const std::uint8_t> image) {
    try {
        // The contents are dropped, as only the outcome counts here. An exception of another type
        // is not turned into text; it escapes and fails the test.
        readSaveHeader(image);
        return "read";
    } catch (const UnsupportedSave&) {
        return "unsupported";
    } catch (const SerializationError& error) {
        return error.what();
    }
}

// Played and captured once, on the first call, and then shared by the tests, so it is handed out
// const and a test that edits the frame copies it first.
const SaveFrame& validFrame() {
    static const SaveFrame frame = readSaveFrame(captured(playedSession(1)));
    return frame;
}

// A state block claiming another version, with the metadata's hash following it.
void claimStateVersion(SaveFrame& frame, std::uint32_t version) {
    // The block's first four bytes hold its version. They have to agree with the version in the
    // frame, and the hash is taken after the write; with the old hash the reader could refuse the
    // block as not matching and the version rule would go untested.
    storeLittleEndian(frame.stateBlock.data(), version);
    frame.stateVersion = version;
    frame.metadata.stateHash = fnv1a64(frame.stateBlock);
}

TEST(SaveFile, WrittenThenReadGivesBackItsMetadataBlocksAndCurrentVersions) {
    const SaveFrame& frame = validFrame();
    std::vector<std::uint8_t> image;
    const SessionStatus status =
        writeSave(frame.metadata, frame.stateBlock, frame.replayBlock, frame.payloadBlock, image);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(status.text(), "Campaign saved.");
    const SaveContents contents = readSaveHeader(image);
    EXPECT_EQ(contents.metadata, frame.metadata);
    EXPECT_EQ(contents.stateBlock, frame.stateBlock);
    EXPECT_EQ(contents.replayBlock, frame.replayBlock);
    EXPECT_EQ(contents.payloadBlock, frame.payloadBlock);
    EXPECT_EQ(contents.stateVersion, 43u);
    EXPECT_EQ(contents.commandVersion, 38u);
    // The game's writer and the frame writer of the tests must agree byte for byte, or the edited
    // images below would not stand for real saves.
    EXPECT_EQ(image, writeSaveFrame(frame));
}

struct FrameCase {
    const char* name;
    // Applied to a fresh copy of the valid frame, so the cases do not build on each other.
    std::function<void(SaveFrame&)> edit;
    std::string outcome;
};

TEST(SaveFile, TheReaderJudgesEveryFieldOfTheFrame) {
    const std::string tooLong = "Save text exceeds its length limit.";
    // Limits are tested on both sides, such as a name of 256 bytes that is read and one of 257
    // that is not. State and command versions are judged as a pair, and older pairs also limit the
    // gameplay revision: 33 with 27 is read at revision 6 and refused at 7. In the case of a block
    // of another version, the helper sets block and frame to 42 and the frame then goes back to
    // 43, so the hash still fits and only the two versions disagree.
    const FrameCase cases[] = {
        {"name of 256 bytes", [](SaveFrame& f) { f.metadata.name = std::string(256, 'n'); }, "read"},
        {"name of 257 bytes", [](SaveFrame& f) { f.metadata.name = std::string(257, 'n'); }, tooLong},
        {"title of 257 bytes", [](SaveFrame& f) { f.metadata.title = std::string(257, 't'); }, tooLong},
        {"empty title", [](SaveFrame& f) { f.metadata.title.clear(); }, "read"},
        {"empty name", [](SaveFrame& f) { f.metadata.name.clear(); }, "Save campaign metadata is invalid."},
        {"zero byte in the title", [](SaveFrame& f) { f.metadata.title = std::string("a\0b", 3); },
         "Save text contains an invalid null character."},
        {"save version 2", [](SaveFrame& f) { f.saveVersion = 2; }, "unsupported"},
        {"state 43 with command 37", [](SaveFrame& f) { f.commandVersion = 37; }, "unsupported"},
        {"replay version 2", [](SaveFrame& f) { f.replayVersion = 2; }, "unsupported"},
        {"pair 40 and 34", [](SaveFrame& f) { claimStateVersion(f, 40), f.commandVersion = 34; }, "read"},
        {"pair 40 and 35", [](SaveFrame& f) { claimStateVersion(f, 40), f.commandVersion = 35; }, "read"},
        {"pair 33 and 27 at revision 6",
         [](SaveFrame& f) {
             claimStateVersion(f, 33), f.commandVersion = 27, f.metadata.rules.gameplayRevision = 6;
         },
         "read"},
        {"pair 33 and 27 at revision 7",
         [](SaveFrame& f) {
             claimStateVersion(f, 33), f.commandVersion = 27, f.metadata.rules.gameplayRevision = 7;
         },
         "Save framing and campaign rules disagree."},
        {"state block of another version",
         [](SaveFrame& f) { claimStateVersion(f, 42), f.stateVersion = 43; },
         "Save framing and campaign rules disagree."},
        {"score without a turn limit",
         [](SaveFrame& f) { f.metadata.rules.victorySet = 2, f.metadata.rules.turnLimit = 0; },
         "Save campaign metadata is invalid."},
        {"conquest without a turn limit",
         [](SaveFrame& f) { f.metadata.rules.victorySet = 1, f.metadata.rules.turnLimit = 0; }, "read"},
        {"continuation byte 2", [](SaveFrame& f) { f.continuationByte = 2; },
         "Save campaign metadata is invalid."},
        {"player 0", [](SaveFrame& f) { f.metadata.player = 0; }, "Save campaign metadata is invalid."},
        {"civilization 3", [](SaveFrame& f) { f.metadata.civilization = 3; },
         "Save campaign metadata is invalid."},
        {"difficulty 5", [](SaveFrame& f) { f.metadata.difficulty = 5; },
         "Save campaign metadata is invalid."},
        {"world map 3", [](SaveFrame& f) { f.metadata.worldMap = 3; }, "Save campaign metadata is invalid."},
        {"command count above a million", [](SaveFrame& f) { f.metadata.commandCount = 1000001; },
         "Save campaign metadata is invalid."},
        {"payload of 1048577 bytes", [](SaveFrame& f) { f.payloadBlock.assign(1048577, 1); },
         "Save block exceeds its size limit."},
        {"payload of 1048576 bytes", [](SaveFrame& f) { f.payloadBlock.assign(1048576, 1); }, "read"},
        {"state hash of another state", [](SaveFrame& f) { ++f.metadata.stateHash; },
         "Saved state does not match its recorded hash."},
        {"replay block of 3 bytes", [](SaveFrame& f) { f.replayBlock.resize(3); },
         "Saved state does not match its recorded hash."},
    };
    for (const FrameCase& row : cases) {
        SaveFrame frame = validFrame();
        row.edit(frame);
        // The frame writer encodes the frame as it stands, even beyond the limits, so that the
        // refusal is the reader's.
        EXPECT_EQ(readOutcome(writeSaveFrame(frame)), row.outcome) << row.name;
    }
}

// What the head's reader made of an image's first bytes and its whole size.
std::string headOutcome(std::span<const std::uint8_t> image, std::uint64_t fileSize) {
    try {
        // Three bounds apply: the bytes at hand, the most a head may take and the size the file
        // claims. A claimed size of 39 hands over 39 bytes at most, while a claim larger than the
        // image never reads past its end.
        const std::uint64_t read = std::min<std::uint64_t>({image.size(), kLargestSaveHeadBytes, fileSize});
        readSaveHead(image.first(read), fileSize);
        return "read";
    } catch (const UnsupportedSave&) {
        return "unsupported";
    } catch (const SerializationError& error) {
        return error.what();
    }
}

TEST(SaveFile, TheHeadIsReadFromTheFirstBytesAndHeldAgainstTheFileSize) {
    const std::vector<std::uint8_t> image = writeSaveFrame(validFrame());
    EXPECT_EQ(readSaveHead(std::span(image).first(kLargestSaveHeadBytes), image.size()),
              validFrame().metadata);
    const std::string truncated = "Save is truncated or exceeds the supported size.";
    const std::string invalid = "Save campaign metadata is invalid.";
    const auto withFrame = [](const std::function<void(SaveFrame&)>& edit) {
        SaveFrame frame = validFrame();
        edit(frame);
        return writeSaveFrame(frame);
    };
    // Where the state block's length ends and the block itself begins, plus the block: the file must then
    // hold the replay's length and version, the payload's length and the checksum.
    const SaveMetadata& metadata = validFrame().metadata;
    // Two text lengths of 4 bytes make the 8 after the 24, and the second 8 is the state block's
    // length. With the fixture's name of 8 bytes and title of 21, the block starts at 24 + 8 + 8 +
    // 21 + 61 + 8 = 130. What must follow it takes 8 + 4 + 8 + 8 = 28 bytes, hence the cases at 28
    // and 27.
    const std::uint64_t afterStateLength =
        24 + 8 + metadata.name.size() + metadata.title.size() + 61 + 8 + validFrame().stateBlock.size();
    // The checksum stands in the last bytes of the file, which the head reader is not given to
    // judge.
    std::vector<std::uint8_t> badChecksum = image;
    badChecksum.back() ^= 1;
    std::vector<std::uint8_t> unsigned_ = image;
    unsigned_[0] = 'X';
    const struct {
        const char* name;
        std::vector<std::uint8_t> image;
        // 0 stands for the image's own size; any other value is claimed without changing the
        // image.
        std::uint64_t fileSize;
        std::string outcome;
    } cases[] = {
        {"the longest texts fit the head",
         withFrame([](SaveFrame& f) { f.metadata.name = f.metadata.title = std::string(256, 'n'); }), 0,
         "read"},
        {"a checksum is the load's to judge", badChecksum, 0, "read"},
        {"the least file after the state block", image, afterStateLength + 28, "read"},
        {"a file cut after the state block", image, afterStateLength + 27, truncated},
        {"a file of 39 bytes", image, 39, truncated},
        {"a file over the largest save", image, kLargestSaveBytes + 1, truncated},
        {"another signature", unsigned_, 0, "This is not a Tavro Saga save file."},
        {"save version 2", withFrame([](SaveFrame& f) { f.saveVersion = 2; }), 0, "unsupported"},
        {"replay version 2", withFrame([](SaveFrame& f) { f.replayVersion = 2; }), 0, "unsupported"},
        {"name of 257 bytes", withFrame([](SaveFrame& f) { f.metadata.name = std::string(257, 'n'); }), 0,
         "Save text exceeds its length limit."},
        {"player 0", withFrame([](SaveFrame& f) { f.metadata.player = 0; }), 0, invalid},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(headOutcome(row.image, row.fileSize == 0 ? row.image.size() : row.fileSize), row.outcome)
            << row.name;
    }
}

// A field of the written bytes changed in place, with the checksum sealed again.
std::vector<std::uint8_t> withU64At(std::vector<std::uint8_t> image, std::size_t offset,
                                    std::uint64_t value) {
    // Overwrites eight bytes of this function's own copy, so the caller's image stays as it was.
    // The offset must leave eight bytes before the end.
    storeLittleEndian(image.data() + offset, value);
    resealSave(image);
    return image;
}

TEST(SaveFile, SizesSignatureAndChecksumAreJudgedFirst) {
    const std::vector<std::uint8_t> image = writeSaveFrame(validFrame());
    EXPECT_EQ(readOutcome(std::span(image).first(39)), "Save is truncated or exceeds the supported size.");
    // One byte above 268435456. The zeros hold no signature either, so the answer also shows that
    // the size is judged first.
    const std::vector<std::uint8_t> oversized(268435457, 0);
    EXPECT_EQ(readOutcome(oversized), "Save is truncated or exceeds the supported size.");

    std::vector<std::uint8_t> damaged = image;
    damaged.back() ^= 1;
    EXPECT_EQ(readOutcome(damaged), "Save checksum failed. The file is incomplete or damaged.");
    // The checksum is still wrong at this point, so the answer shows that the signature is judged
    // before it.
    damaged[0] = 'X';
    EXPECT_EQ(readOutcome(damaged), "This is not a Tavro Saga save file.");

    std::vector<std::uint8_t> trailing = image;
    // The extra byte goes in front of the 8-byte checksum and is sealed in, so the blocks read
    // well and only the byte left over after them is refused.
    trailing.insert(trailing.end() - 8, 0);
    resealSave(trailing);
    EXPECT_EQ(readOutcome(trailing), "canonical stream has 1 trailing byte");
}

TEST(SaveFile, ABlockLengthIsJudgedBeforeItsBytes) {
    const SaveFrame& frame = validFrame();
    const std::size_t stateLengthAt =
        24 + 4 + frame.metadata.name.size() + 4 + frame.metadata.title.size() + 61;
    const std::vector<std::uint8_t> image = writeSaveFrame(frame);
    // Proves that the computed offset really points at the state block's length before the cases
    // below overwrite it.
    ASSERT_EQ(loadLittleEndian<std::uint64_t>(image.data() + stateLengthAt), frame.stateBlock.size());
    EXPECT_EQ(readOutcome(withU64At(image, stateLengthAt, 268435457)), "Save block exceeds its size limit.");
    // This length is exactly at the limit and passes it, but runs past the end of the image. The
    // refusal therefore comes from reading the block, and its text names the block.
    const std::string past = readOutcome(withU64At(image, stateLengthAt, 268435456));
    EXPECT_NE(past.find("save block"), std::string::npos) << past;
}

struct WriterCase {
    const char* name;
    // Gets the metadata and the payload, the two inputs these cases vary; the state and replay
    // blocks stay valid.
    std::function<void(SaveMetadata&, std::vector<std::uint8_t>&)> edit;
    std::uint8_t code;
};

TEST(SaveFile, TheWriterRefusesWhatBreaksALimitAndLeavesItsOutputAlone) {
    const WriterCase cases[] = {
        {"name of 256 bytes", [](SaveMetadata& m, auto&) { m.name = std::string(256, 'n'); }, 0},
        {"name of 257 bytes", [](SaveMetadata& m, auto&) { m.name = std::string(257, 'n'); }, 2},
        {"empty name", [](SaveMetadata& m, auto&) { m.name.clear(); }, 2},
        {"empty title", [](SaveMetadata& m, auto&) { m.title.clear(); }, 0},
        {"title of 257 bytes", [](SaveMetadata& m, auto&) { m.title = std::string(257, 't'); }, 2},
        {"zero byte in the name", [](SaveMetadata& m, auto&) { m.name = std::string("a\0", 2); }, 2},
        {"a million commands", [](SaveMetadata& m, auto&) { m.commandCount = 1000000; }, 0},
        {"a million and one commands", [](SaveMetadata& m, auto&) { m.commandCount = 1000001; }, 2},
        {"payload of 1048576 bytes", [](SaveMetadata&, auto& payload) { payload.assign(1048576, 1); }, 0},
        {"payload of 1048577 bytes", [](SaveMetadata&, auto& payload) { payload.assign(1048577, 1); }, 2},
    };
    const SaveFrame& frame = validFrame();
    for (const WriterCase& row : cases) {
        SaveMetadata metadata = frame.metadata;
        std::vector<std::uint8_t> payload = frame.payloadBlock;
        row.edit(metadata, payload);
        // A marker that a refused write must leave in place, with neither a cleared nor a
        // half-written output.
        std::vector<std::uint8_t> out{9, 9};
        const SessionStatus status = writeSave(metadata, frame.stateBlock, frame.replayBlock, payload, out);
        EXPECT_EQ(status.code, row.code) << row.name;
        if (row.code == 2) {
            EXPECT_EQ(status.text(), "Save name or data exceeds its supported limit.") << row.name;
            EXPECT_EQ(out, (std::vector<std::uint8_t>{9, 9})) << row.name;
        }
    }
}

TEST(SaveFile, TheWriterRefusesBlocksWhoseSumPassesTheFileLimit) {
    const SaveFrame& frame = validFrame();
    // The state block alone is below the size limit; only the sum is too large. With a replay
    // block of 500 bytes it would have 268433933 bytes, and both together 268434433, one more than
    // the 268435456 - 1024 that the writer allows here.
    const std::vector<std::uint8_t> state(268435456 - 1024 - frame.replayBlock.size() + 1, 0);
    std::vector<std::uint8_t> out;
    const SessionStatus status = writeSave(frame.metadata, state, frame.replayBlock, {}, out);
    EXPECT_EQ(status.code, 2);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace tavro::test
