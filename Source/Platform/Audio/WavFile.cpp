/*
 * Converts between WAV bytes and Sound. Reading loads the file up to a size limit, then walks its
 * chunks: the format chunk is checked and remembered, and the first data chunk after it is turned
 * into floats and ends the walk. Unknown chunks are skipped, and each refusal becomes a Failure
 * naming the sound. Writing produces 16-bit integer PCM whatever the source was, without the name
 * or the looping flag.
 */
#include "Platform/Audio/WavFile.h"

#include "Platform/Base/FileOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavro::platform {
namespace {

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

Failure refused(const std::string& name, const std::string& reason) {
    return Failure{0, "The sound \"" + name + "\" cannot be read: " + reason};
}

// WAV numbers are little-endian; building them byte by byte works on any host and at any
// alignment. The caller checks that the bytes are there.
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The fields of a format chunk that decoding needs; once decodeWav has accepted them, bits is 8,
// 16, 24 or 32 and channels is 1 or 2.
struct Format {
    std::uint16_t encoding = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

float sampleAt(std::span<const std::uint8_t> data, std::size_t at, const Format& format) {
    switch (format.bits) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes 0.992.
        return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(read16(data, at))) / 32768.0f;
    case 24: {
        std::int32_t value = static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16);
        // Bit 23 is the sign, which has to be extended by hand: 0xFFFFFF is 16777215, less
        // 16777216 gives -1.
        if (value & 0x800000) {
            value -= 0x1000000;
        }
        return static_cast<float>(value) / 8388608.0f;
    }
    // 32 bits, since decodeWav refuses other sizes; here the encoding tells float from integer.
    default: {
        const std::uint32_t word = read32(data, at);
        if (format.encoding == kFloatPcm) {
            float value;
            std::memcpy(&value, &word, sizeof value);
            // NaN and infinity become silence, because clamp would let a NaN through into the mix.
            return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(word)) / 2147483648.0);
    }
    }
}

} // namespace

Outcome<Sound> decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    // The size is tested first, so that both tags can be read.
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        return refused(name, "it is not a RIFF WAVE file.");
    }
    std::optional<Format> format;
    std::size_t at = 12;
    // A chunk needs 8 bytes for its tag and size; a shorter remainder ends the walk.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the file. Passing this also keeps the reads below inside the chunk.
        if (size > bytes.size() - body) {
            return refused(name, "a chunk runs past the end of the file.");
        }
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16) {
                return refused(name, "its format chunk is too short.");
            }
            Format read{read16(bytes, body), read16(bytes, body + 2), read32(bytes, body + 4),
                        read16(bytes, body + 14)};
            // The extensible form keeps the real encoding in the first two bytes of its
            // sub-format, 24 bytes into the chunk, and needs 40 bytes to hold it.
            if (read.encoding == kExtensible && size >= 40) {
                read.encoding = read16(bytes, body + 24);
            }
            const bool integer = read.encoding == kIntegerPcm &&
                                 (read.bits == 8 || read.bits == 16 || read.bits == 24 || read.bits == 32);
            const bool floating = read.encoding == kFloatPcm && read.bits == 32;
            if (!integer && !floating) {
                return refused(name, "it uses a sample format other than integer or float PCM.");
            }
            if (read.channels != 1 && read.channels != 2) {
                return refused(name,
                               "it has " + std::to_string(read.channels) + " channels; one or two are read.");
            }
            if (read.rate < 8000 || read.rate > 192000) {
                return refused(name,
                               "its sample rate of " + std::to_string(read.rate) + " Hz is out of range.");
            }
            // A further format chunk before the data would replace this one.
            format = read;
        } else if (tagAt(bytes, at, "data")) {
            // Without a format the sample size is unknown, so the order of the chunks matters.
            if (!format) {
                return refused(name, "its data comes before its format chunk.");
            }
            const std::size_t sampleBytes = format->bits / 8;
            // Not zero, given the accepted bits and channels, so the division below holds.
            const std::size_t frameBytes = sampleBytes * format->channels;
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
            const std::size_t frames = size / frameBytes;
            Sound sound;
            // Moving the name is fine here, as this branch returns without another refusal.
            sound.name = std::move(name);
            sound.sampleRate = static_cast<int>(format->rate);
            sound.channels = format->channels;
            sound.samples.resize(frames * format->channels);
            const std::span<const std::uint8_t> data = bytes.subspan(body, size);
            for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                sound.samples[i] = sampleAt(data, i * sampleBytes, *format);
            }
            return sound;
        }
        // Chunks are padded to an even length that their size does not count: a 5-byte chunk at 12
        // puts the next at 26.
        at = body + size + (size & 1u);
    }
    return refused(name, format ? "it has no data chunk." : "it has no format chunk.");
}

Outcome<Sound> readWavFile(FileSystem& files, const std::string& path, std::string name) {
    Outcome<std::vector<std::uint8_t>> bytes = readWholeFile(files, path, kMostSoundFileBytes);
    if (!bytes) {
        return bytes.failure();
    }
    return decodeWav(bytes.value(), std::move(name));
}

// Writes the plain 44-byte header followed by the samples, in the order they are interleaved.
std::vector<std::uint8_t> encodeWav(const Sound& sound) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&](const char* text) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(text[i]));
        }
    };
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const std::uint16_t channels = static_cast<std::uint16_t>(sound.channels);
    tag("RIFF");
    // The RIFF size leaves out its own 8 bytes of tag and size: 44 - 8 = 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(kIntegerPcm);
    u16(channels);
    u32(static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second, then bytes per frame, at two bytes a sample: 48000 Hz stereo gives 192000
    // and 4.
    u32(static_cast<std::uint32_t>(sound.sampleRate) * channels * 2);
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float sample : sound.samples) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaled by 32767 so that 1.0 fits in 16 bits. Decoding divides by 32768, so 1.0 comes
        // back as about 0.99997.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

} // namespace tavro::platform
