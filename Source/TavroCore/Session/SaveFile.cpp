/*
 * Writes and reads save files: a signature, four versions, metadata, three blocks behind their
 * lengths (state, replay, payload) and a checksum over all that precedes it. Writer and readers
 * name the fields in the same fixed order, so a field added on one side needs its twin on the
 * other. readSaveHeader judges a whole file, readSaveHead just its beginning. Broken content
 * throws SerializationError through refuse, and a version not accepted throws UnsupportedSave, so
 * callers can tell the two apart.
 */
#include "Session/SaveFile.h"

#include "Codec/StateVersions.h"
#include "Foundation/ByteOrder.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/MatchRulesValidation.h"
#include "Session/ReplayRecord.h"
#include "Session/SaveStatusTexts.h"
#include "State/EntityIds.h"
#include "State/StateEnums.h"

#include <algorithm>
#include <string_view>

namespace tavro {
namespace {

// "TVROSAVE", read as one little-endian u64.
constexpr std::uint64_t kSaveSignature = 0x455641534f525654ull;
// The checksum is one u64 at the very end of the file and does not cover itself.
constexpr std::uint64_t kChecksumBytes = 8;

[[noreturn]] void refuse(std::string_view message) {
    throw SerializationError(std::string(message));
}

bool hasZeroByte(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// The limit counts bytes, not characters. writeSave demands a name but accepts an empty title.
bool isSavedText(std::string_view text, bool mayBeEmpty) {
    return (mayBeEmpty || !text.empty()) && text.size() <= kLargestSaveTextBytes && !hasZeroByte(text);
}

// The blocks are judged one by one before they are added, so the sum is made of bounded numbers.
// kSaveHeaderAllowance stands in for the real size of the fields around the blocks.
bool withinLimits(const SaveMetadata& metadata, std::uint64_t stateBytes, std::uint64_t replayBytes,
                  std::uint64_t payloadBytes) {
    return isSavedText(metadata.name, false) && isSavedText(metadata.title, true) &&
           payloadBytes <= kLargestSavePayloadBytes && metadata.commandCount <= kMostSavedCommands &&
           stateBytes <= kLargestSaveBlockBytes && replayBytes <= kLargestSaveBlockBytes &&
           stateBytes + replayBytes + payloadBytes + kSaveHeaderAllowance <= kLargestSaveBytes;
}

// The narrowing to 32 bits relies on withinLimits having bounded the text first. Texts carry a u32
// length and blocks a u64 one, and the readers depend on that difference.
void writeText(CanonicalWriter& writer, std::string_view text) {
    writer.writeU32(static_cast<std::uint32_t>(text.size()));
    writer.writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void writeBlock(CanonicalWriter& writer, std::span<const std::uint8_t> block) {
    writer.writeU64(block.size());
    writer.writeBytes(block);
}

// The versions must match as a pair: if the table held 5 with 2 and 6 with 3, then 5 with 3 would
// still be unknown. The result points into the table, so the caller does not own it, and null
// means no match.
const SaveVersionPair* findVersionPair(std::uint32_t stateVersion, std::uint32_t commandVersion) {
    const auto* found =
        std::find_if(std::begin(kAcceptedSaveVersionPairs), std::end(kAcceptedSaveVersionPairs),
                     [&](const SaveVersionPair& pair) {
                         return pair.stateVersion == stateVersion && pair.commandVersion == commandVersion;
                     });
    return found == std::end(kAcceptedSaveVersionPairs) ? nullptr : found;
}

// The length is checked before the bytes are viewed, and the text is a copy that does not depend
// on the input buffer. An empty text passes here; isValidMetadata later refuses an empty name.
std::string readText(CanonicalReader& reader) {
    const std::uint32_t length = reader.readU32("save text length");
    if (length > kLargestSaveTextBytes) {
        refuse(save_text::kTextTooLong);
    }
    const std::span<const std::uint8_t> bytes = reader.view(length, "save text");
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (hasZeroByte(text)) {
        refuse(save_text::kTextHasZero);
    }
    return text;
}

// The continuation byte is passed separately because the bool in the metadata has lost its exact
// value: a stored 2 reads as false there, and can be refused just from the raw byte.
bool isValidMetadata(const SaveMetadata& m, std::uint8_t continuation) {
    return !m.name.empty() && m.commandCount <= kMostSavedCommands && m.player != 0 && continuation <= 1 &&
           isPlayableCivilization(m.civilization) && isMatchDifficulty(m.difficulty) &&
           (m.worldMap == static_cast<std::uint8_t>(WorldMapKind::Generated) ||
            m.worldMap == static_cast<std::uint8_t>(WorldMapKind::Authored)) &&
           !validateMatchRules(m.rules).has_value();
}

SaveMetadata readMetadata(CanonicalReader& reader) {
    SaveMetadata m;
    m.name = readText(reader);
    m.title = readText(reader);
    m.creationTime = reader.readU64("save creation time");
    m.seed = reader.readU64("save seed");
    m.turn = reader.readU64("save turn");
    m.stateHash = reader.readU64("save state hash");
    m.commandCount = reader.readU64("save command count");
    m.player = reader.readU64("save player");
    m.civilization = reader.readU8("save civilization");
    m.difficulty = reader.readU8("save difficulty");
    m.worldMap = reader.readU8("save world map");
    const std::uint8_t continuation = reader.readU8("save continuation");
    m.continuation = continuation == 1;
    m.rules.victorySet = reader.readU8("save victories");
    m.rules.turnLimit = reader.readU32("save turn limit");
    m.rules.eraPacing = reader.readU8("save pacing");
    m.rules.startingEra = reader.readU8("save starting era");
    m.rules.finalEra = reader.readU8("save final era");
    m.rules.gameplayRevision = reader.readU8("save gameplay revision");
    if (!isValidMetadata(m, continuation)) {
        refuse(save_text::kBadMetadata);
    }
    return m;
}

// The length is judged before a byte of the block is touched, so a damaged length costs nothing.
std::vector<std::uint8_t> readBlock(CanonicalReader& reader, std::uint64_t largest) {
    const std::uint64_t length = reader.readU64("save block length");
    if (length > largest) {
        refuse(save_text::kBlockTooLarge);
    }
    // The view points into the input, so the block is copied to outlive it.
    const std::span<const std::uint8_t> bytes = reader.view(length, "save block");
    return {bytes.begin(), bytes.end()};
}

// The file's size, then what its first twelve bytes say: the signature and the save version.
void checkSizeSignatureAndVersion(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    // Twelve bytes are the u64 signature and the u32 version, which the two loads below read
    // without a check of their own. The test also keeps readSaveHeader's subtraction of the
    // checksum size from wrapping.
    if (fileSize < kSmallestSaveBytes || fileSize > kLargestSaveBytes || head.size() < 12) {
        refuse(save_text::kBadSize);
    }
    if (loadLittleEndian<std::uint64_t>(head.data()) != kSaveSignature) {
        refuse(save_text::kNotASave);
    }
    if (loadLittleEndian<std::uint32_t>(head.data() + 8) != kSaveFileVersion) {
        throw UnsupportedSave{};
    }
}

// From the signature on: the state and command versions as a known pair, the replay version and the
// metadata.
const SaveVersionPair* readVersionsAndMetadata(CanonicalReader& reader, SaveContents& contents) {
    // Both values were already judged by checkSizeSignatureAndVersion; these reads just move the
    // reader past them.
    reader.readU64("save signature");
    reader.readU32("save version");
    contents.stateVersion = reader.readU32("state version");
    contents.commandVersion = reader.readU32("command version");
    const SaveVersionPair* pair = findVersionPair(contents.stateVersion, contents.commandVersion);
    // The versions are settled before the metadata is read, so a file with an unknown pair is
    // reported as unsupported, not as damaged.
    if (pair == nullptr) {
        throw UnsupportedSave{};
    }
    if (reader.readU32("replay version") != kReplayRecordVersion) {
        throw UnsupportedSave{};
    }
    contents.metadata = readMetadata(reader);
    return pair;
}

} // namespace

// A pair can be accepted for reading and still not be current: this holds just for the versions
// that writeSave puts in a file.
bool isCurrentSaveVersionPair(std::uint32_t stateVersion, std::uint32_t commandVersion) {
    return stateVersion == kSavedStateVersion && commandVersion == kSavedCommandVersion;
}

SessionStatus writeSave(const SaveMetadata& metadata, std::span<const std::uint8_t> stateBytes,
                        std::span<const std::uint8_t> replayBytes, std::span<const std::uint8_t> payload,
                        std::vector<std::uint8_t>& out) {
    if (!withinLimits(metadata, stateBytes.size(), replayBytes.size(), payload.size())) {
        return SessionStatus::make(kSaveRefused, save_text::kBeyondLimit);
    }
    try {
        CanonicalWriter writer;
        writer.writeU64(kSaveSignature);
        writer.writeU32(kSaveFileVersion);
        // These versions are constants, not taken from the blocks, so the caller must pass state
        // and replay bytes written at them. readSaveHeader refuses a file whose state block starts
        // with another version.
        writer.writeU32(kSavedStateVersion);
        writer.writeU32(kSavedCommandVersion);
        writer.writeU32(kReplayRecordVersion);
        writeText(writer, metadata.name);
        writeText(writer, metadata.title);
        writer.writeU64(metadata.creationTime);
        writer.writeU64(metadata.seed);
        writer.writeU64(metadata.turn);
        writer.writeU64(metadata.stateHash);
        writer.writeU64(metadata.commandCount);
        writer.writeU64(metadata.player);
        writer.writeU8(metadata.civilization);
        writer.writeU8(metadata.difficulty);
        writer.writeU8(metadata.worldMap);
        writer.writeBool(metadata.continuation);
        writer.writeU8(metadata.rules.victorySet);
        writer.writeU32(metadata.rules.turnLimit);
        writer.writeU8(metadata.rules.eraPacing);
        writer.writeU8(metadata.rules.startingEra);
        writer.writeU8(metadata.rules.finalEra);
        writer.writeU8(metadata.rules.gameplayRevision);
        writeBlock(writer, stateBytes);
        writeBlock(writer, replayBytes);
        writeBlock(writer, payload);
        // The hash is computed before writeU64 appends it, so it covers everything from the
        // signature to the end of the payload.
        writer.writeU64(fnv1a64(writer.view()));
        out = writer.take();
        return SessionStatus::make(kSaveDone, save_text::kSaved);
    } catch (...) {
        return SessionStatus::make(kSaveFailed, save_text::kCouldNotPrepare);
    }
}

SaveContents readSaveHeader(std::span<const std::uint8_t> bytes) {
    checkSizeSignatureAndVersion(bytes, bytes.size());
    // The checksum covers the bytes where they lie: a large file is never copied to be hashed.
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - kChecksumBytes);
    // Checked before any length or field is parsed, so ordinary damage is found before the
    // contents are interpreted.
    if (loadLittleEndian<std::uint64_t>(bytes.data() + body.size()) != fnv1a64(body)) {
        refuse(save_text::kBadChecksum);
    }

    // The reader is given the body without the checksum, so no block can run into it, and
    // expectEnd refuses extra bytes after the payload.
    CanonicalReader reader(body);
    SaveContents contents;
    const SaveVersionPair* pair = readVersionsAndMetadata(reader, contents);
    contents.stateBlock = readBlock(reader, kLargestSaveBlockBytes);
    contents.replayBlock = readBlock(reader, kLargestSaveBlockBytes);
    contents.payloadBlock = readBlock(reader, kLargestSavePayloadBytes);
    reader.expectEnd();

    // Both blocks need at least 4 bytes for a leading u32 version, and the state's is read just
    // below. The hash ties the state block to the metadata, which the file checksum alone does not
    // do.
    if (contents.stateBlock.size() < 4 || contents.replayBlock.size() < 4 ||
        fnv1a64(contents.stateBlock) != contents.metadata.stateHash) {
        refuse(save_text::kStateHashDisagrees);
    }
    CanonicalReader stateReader(contents.stateBlock);
    const std::uint32_t embeddedVersion = stateReader.readU32("embedded state version");
    const GameplayRevision revision = contents.metadata.rules.gameplayRevision;
    // A pair marked as limited accepts revisions up to its state version's maximum: with a maximum
    // of 3, revision 3 passes and 4 is refused. If no maximum is known, value_or leaves 0 as the
    // one accepted revision. Unmarked pairs skip the test.
    const bool revisionHeld = !pair->revisionLimitedByStateVersion ||
                              revision <= maxGameplayRevisionForTarget(pair->stateVersion).value_or(0);
    if (embeddedVersion != contents.stateVersion || !revisionHeld) {
        refuse(save_text::kFramingDisagrees);
    }
    return contents;
}

// Reads the metadata from the first bytes of a file, given the full file size. Neither the
// checksum nor the state hash is compared here, so success does not mean that readSaveHeader will
// accept the file.
SaveMetadata readSaveHead(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    if (head.size() > fileSize) {
        refuse(save_text::kBadSize);
    }
    checkSizeSignatureAndVersion(head, fileSize);
    // A longer head is cut to kLargestSaveHeadBytes, so the versions, the metadata and the state
    // block's length must all fit within that.
    CanonicalReader reader(head.first(std::min<std::uint64_t>(head.size(), kLargestSaveHeadBytes)));
    SaveContents contents;
    readVersionsAndMetadata(reader, contents);
    const std::uint64_t stateBytes = reader.readU64("save block length");
    if (stateBytes > kLargestSaveBlockBytes) {
        refuse(save_text::kBlockTooLarge);
    }
    // The file must still hold the state block, the replay block's length and its version, the payload's
    // length and the checksum.
    constexpr std::uint64_t kLeastAfterState = 8 + 4 + 8 + kChecksumBytes;
    // The least remainder is 8 + 4 + 8 + 8 = 28 bytes. With the reader at offset 200 and a state
    // block of 100, the file needs at least 328 bytes. The subtraction cannot wrap, because the
    // offset lies within head and head is no longer than the file.
    if (fileSize - reader.offset() < stateBytes + kLeastAfterState) {
        refuse(save_text::kBadSize);
    }
    return contents.metadata;
}

} // namespace tavro
