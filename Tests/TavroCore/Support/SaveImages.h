#pragma once

#include "Commands/Command.h"
#include "Session/SaveFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro::test {

// Every field of a save file as raw values, so that a test can write what the product's writer never
// would: another version pair, an older build's blocks, or broken metadata. The metadata's continuation
// byte is raw too.
struct SaveFrame {
    std::uint64_t signature = 0x455641534f525654ull; // "TVROSAVE"
    std::uint32_t saveVersion = 1;
    std::uint32_t stateVersion = kSavedStateVersion;
    std::uint32_t commandVersion = kSavedCommandVersion;
    std::uint32_t replayVersion = 1;
    SaveMetadata metadata;
    std::uint8_t continuationByte = 0;
    std::vector<std::uint8_t> stateBlock;
    std::vector<std::uint8_t> replayBlock;
    std::vector<std::uint8_t> payloadBlock;
};

// The frame's bytes with a correct checksum.
std::vector<std::uint8_t> writeSaveFrame(const SaveFrame& frame);

// The frame of a save's bytes, as the file lays them out (no checks beyond what the layout needs).
SaveFrame readSaveFrame(std::span<const std::uint8_t> image);

// Recomputes the trailing checksum after a test edited the bytes.
void resealSave(std::vector<std::uint8_t>& image);

// A save as an older build wrote it: the history replayed from the seed, every turn boundary hashed and
// the final state written at the older state version, the commands at the older stream version. The
// product writes only the current pair.
std::vector<std::uint8_t> writeOlderSave(std::uint64_t seed, const std::vector<Command>& commands,
                                         std::uint32_t stateVersion, std::uint32_t commandVersion,
                                         const std::string& name);

} // namespace tavro::test
