/*
 * Takes save files apart into raw fields and puts them together again. writeSaveFrame and
 * readSaveFrame go through the same fields in the same order and must change together, since the
 * layout has no tags to find a field by. The file ends with an 8-byte FNV-1a hash of all the bytes
 * before it. writeOlderSave replays a command history, fills a frame from the resulting state and
 * hands it to writeSaveFrame; resealSave refreshes only the hash of an image edited in place.
 */
#include "Support/SaveImages.h"

#include "Foundation/ByteOrder.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Session/ReplayRecord.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>

namespace tavro::test {
namespace {

// Text has a 32-bit length and no terminator, whereas blocks have a 64-bit length; the readers
// below rely on that difference in width.
void writeText(CanonicalWriter& writer, const std::string& text) {
    writer.writeU32(static_cast<std::uint32_t>(text.size()));
    writer.writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void writeBlock(CanonicalWriter& writer, const std::vector<std::uint8_t>& block) {
    writer.writeU64(block.size());
    writer.writeBytes(block);
}

std::string readText(CanonicalReader& reader) {
    const std::uint32_t length = reader.readU32("text length");
    const std::span<const std::uint8_t> bytes = reader.view(length, "text");
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> readBlock(CanonicalReader& reader) {
    const std::span<const std::uint8_t> bytes = reader.view(reader.readU64("block length"), "block");
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::vector<std::uint8_t> writeSaveFrame(const SaveFrame& frame) {
    const SaveMetadata& m = frame.metadata;
    CanonicalWriter writer;
    writer.writeU64(frame.signature);
    writer.writeU32(frame.saveVersion);
    writer.writeU32(frame.stateVersion);
    writer.writeU32(frame.commandVersion);
    writer.writeU32(frame.replayVersion);
    writeText(writer, m.name);
    writeText(writer, m.title);
    writer.writeU64(m.creationTime);
    writer.writeU64(m.seed);
    writer.writeU64(m.turn);
    writer.writeU64(m.stateHash);
    writer.writeU64(m.commandCount);
    writer.writeU64(m.player);
    writer.writeU8(m.civilization);
    writer.writeU8(m.difficulty);
    writer.writeU8(m.worldMap);
    // Taken from the frame and not from the metadata's flag, so a value such as 2 can be written;
    // callers that set the flag must set this byte as well.
    writer.writeU8(frame.continuationByte);
    writer.writeU8(m.rules.victorySet);
    writer.writeU32(m.rules.turnLimit);
    writer.writeU8(m.rules.eraPacing);
    writer.writeU8(m.rules.startingEra);
    writer.writeU8(m.rules.finalEra);
    writer.writeU8(m.rules.gameplayRevision);
    writeBlock(writer, frame.stateBlock);
    writeBlock(writer, frame.replayBlock);
    writeBlock(writer, frame.payloadBlock);
    writer.writeU64(fnv1a64(writer.view()));
    return writer.take();
}

SaveFrame readSaveFrame(std::span<const std::uint8_t> image) {
    // The checksum is cut off and not compared, so an image with a stale one can still be read;
    // the image must have at least those 8 bytes.
    CanonicalReader reader(image.first(image.size() - 8));
    SaveFrame frame;
    SaveMetadata& m = frame.metadata;
    frame.signature = reader.readU64("signature");
    frame.saveVersion = reader.readU32("save version");
    frame.stateVersion = reader.readU32("state version");
    frame.commandVersion = reader.readU32("command version");
    frame.replayVersion = reader.readU32("replay version");
    m.name = readText(reader);
    m.title = readText(reader);
    m.creationTime = reader.readU64("creation time");
    m.seed = reader.readU64("seed");
    m.turn = reader.readU64("turn");
    m.stateHash = reader.readU64("state hash");
    m.commandCount = reader.readU64("command count");
    m.player = reader.readU64("player");
    m.civilization = reader.readU8("civilization");
    m.difficulty = reader.readU8("difficulty");
    m.worldMap = reader.readU8("world map");
    frame.continuationByte = reader.readU8("continuation");
    // A raw 2 gives a false flag here but stays in the frame, so writing it back yields the same
    // byte.
    m.continuation = frame.continuationByte == 1;
    m.rules.victorySet = reader.readU8("victories");
    m.rules.turnLimit = reader.readU32("turn limit");
    m.rules.eraPacing = reader.readU8("pacing");
    m.rules.startingEra = reader.readU8("starting era");
    m.rules.finalEra = reader.readU8("final era");
    m.rules.gameplayRevision = reader.readU8("gameplay revision");
    frame.stateBlock = readBlock(reader);
    frame.replayBlock = readBlock(reader);
    frame.payloadBlock = readBlock(reader);
    reader.expectEnd();
    return frame;
}

void resealSave(std::vector<std::uint8_t>& image) {
    const std::size_t body = image.size() - 8;
    // For an image of 108 bytes, bytes 0 to 99 are hashed and the result fills 100 to 107.
    storeLittleEndian(image.data() + body, fnv1a64(std::span(image).first(body)));
}

std::vector<std::uint8_t> writeOlderSave(std::uint64_t seed, const std::vector<Command>& commands,
                                         std::uint32_t stateVersion, std::uint32_t commandVersion,
                                         const std::string& name) {
    SimulationState state(seed);
    std::vector<TurnBoundary> boundaries;
    for (const Command& command : commands) {
        const CommandOutcome outcome = state.applyCommand(command);
        if (outcome.rejection) {
            throw std::logic_error("an older save's history is refused: " + outcome.rejection->message);
        }
        // The hash has to be taken before the next command, because the state can only be written
        // as it stands now. The loop catches up with the boundaries this command added; if it
        // added two, both get the same hash. The turn number is kept, while the hash is computed
        // anew at the older version.
        while (state.turnBoundaries().size() > boundaries.size()) {
            const TurnBoundary& reached = state.turnBoundaries()[boundaries.size()];
            boundaries.push_back(
                {reached.completedTurn, fnv1a64(state.writeRetainedCanonical(stateVersion))});
        }
    }
    // Signature, save version and replay version keep the frame's defaults; only the state and
    // command versions come from the caller, and the payload block stays empty.
    SaveFrame frame;
    frame.stateVersion = stateVersion;
    frame.commandVersion = commandVersion;
    frame.stateBlock = state.writeRetainedCanonical(stateVersion);
    frame.replayBlock = writeReplayRecord(ReplayRecord{seed, commands, boundaries, commandVersion});
    SaveMetadata& m = frame.metadata;
    m.name = name;
    m.seed = seed;
    m.turn = state.turnCounter();
    m.stateHash = fnv1a64(frame.stateBlock);
    m.commandCount = commands.size();
    m.player = state.playerPolity();
    const Polity* player = findPolity(state.polities(), state.playerPolity());
    if (player == nullptr) {
        throw std::logic_error("an older save's history names no player polity");
    }
    m.civilization = player->civilization;
    m.difficulty = state.matchDifficulty();
    m.worldMap = state.worldMapKind();
    m.continuation = state.continuationActive();
    frame.continuationByte = m.continuation ? 1 : 0;
    m.rules = state.matchRules();
    return writeSaveFrame(frame);
}

} // namespace tavro::test
