#pragma once

#include "Platform/Audio/Sound.h"
#include "Platform/Base/Failure.h"
#include "Platform/Base/FileSystem.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro::platform {

// The largest sound file the game reads (about ten minutes of 48 kHz 16-bit stereo).
inline constexpr std::uint64_t kMostSoundFileBytes = 128ull * 1024 * 1024;

// RIFF WAVE of one or two channels: 8, 16, 24 or 32-bit integer PCM or 32-bit float. A header that is
// malformed or of another format is refused with a sentence that says what is wrong.
Outcome<Sound> decodeWav(std::span<const std::uint8_t> bytes, std::string name);
Outcome<Sound> readWavFile(FileSystem& files, const std::string& path, std::string name);

// 16-bit PCM at the sound's rate and channels.
std::vector<std::uint8_t> encodeWav(const Sound& sound);

} // namespace tavro::platform
