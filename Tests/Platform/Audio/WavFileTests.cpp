/*
 * Encodes a short stereo sound, changes header fields in its bytes and decodes the result,
 * checking either the samples or the exact failure message. Tests patch the bytes at fixed
 * offsets, which rely on the encoder's 44-byte header: the format chunk starts at 12, the data
 * chunk at 36 and the samples at 44.
 */
#include "Platform/Audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace tavro::platform::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as WAV files do: 1000 becomes E8 03 00 00. The vector does not
// grow, so at + 4 must lie within it.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Sound shortSound() {
    Sound sound;
    sound.sampleRate = 22050;
    sound.channels = 2;
    // Three frames of two channels, with full scale in both directions.
    sound.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    return sound;
}

TEST(WavFile, WhatIsWrittenReadsBack) {
    const Outcome<Sound> read = decodeWav(encodeWav(shortSound()), "back");
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value().name, "back");
    EXPECT_EQ(read.value().sampleRate, 22050);
    EXPECT_EQ(read.value().channels, 2);
    ASSERT_EQ(read.value().samples.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // The margin is just over one step of a 16-bit sample, 1/32768.
        EXPECT_NEAR(read.value().samples[i], shortSound().samples[i], 1.0 / 32000) << i;
    }
}

TEST(WavFile, FloatAndEightBitSamplesRead) {
    Bytes floats = encodeWav(shortSound());
    // Offset 20 holds the format tag, where 3 means float, and offset 34 the bits per sample.
    put16(floats, 20, 3);
    put16(floats, 34, 32);
    // Three stereo frames of 32-bit floats in the 12 bytes of data and 12 added.
    floats.resize(44 + 24);
    // Both sizes must follow the longer data: 24 bytes in the data chunk, and 60 in the RIFF
    // header, which is the file's 68 bytes less the first 8.
    put32(floats, 40, 24);
    put32(floats, 4, 36 + 24);
    const float values[6] = {0.125f, -0.75f, 2.0f, 0.0f, 0.5f, -0.5f};
    std::memcpy(floats.data() + 44, values, sizeof values);
    const Outcome<Sound> read = decodeWav(floats, "float");
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value().samples[0], 0.125f);
    EXPECT_EQ(read.value().samples[2], 1.0f) << "held to full scale";

    Bytes bytes = encodeWav(shortSound());
    // The same 12 bytes of data now count as 12 samples. Eight-bit samples are unsigned around
    // 128, so 192 reads as (192 - 128) / 128 = 0.5.
    put16(bytes, 34, 8);
    bytes[44] = 192;
    const Outcome<Sound> eight = decodeWav(bytes, "eight");
    ASSERT_TRUE(eight) << eight.failure().message;
    EXPECT_EQ(eight.value().samples.size(), 12u);
    EXPECT_EQ(eight.value().samples[0], 0.5f);
}

TEST(WavFile, AMalformedHeaderIsRefusedWithASentence) {
    struct Case {
        const char* name;
        void (*spoil)(Bytes&);
        const char* says;
    };
    // Each case spoils one thing in a valid file. Cutting to 10 bytes leaves less than the 12-byte
    // RIFF header, and a size of 1000 reaches past the 12 bytes of data. Writing "junk" over the
    // format chunk's name makes the data come first, and "list" over the data chunk's name leaves
    // no data to find.
    const Case cases[] = {
        {"not riff", [](Bytes& b) { b[0] = 'X'; }, "it is not a RIFF WAVE file."},
        {"too short", [](Bytes& b) { b.resize(10); }, "it is not a RIFF WAVE file."},
        {"chunk past end", [](Bytes& b) { put32(b, 40, 1000); }, "a chunk runs past the end of the file."},
        {"format too short", [](Bytes& b) { put32(b, 16, 8); }, "its format chunk is too short."},
        {"adpcm", [](Bytes& b) { put16(b, 20, 2); },
         "it uses a sample format other than integer or float PCM."},
        {"twelve bits", [](Bytes& b) { put16(b, 34, 12); },
         "it uses a sample format other than integer or float PCM."},
        {"three channels", [](Bytes& b) { put16(b, 22, 3); }, "it has 3 channels; one or two are read."},
        {"no rate", [](Bytes& b) { put32(b, 24, 0); }, "its sample rate of 0 Hz is out of range."},
        {"data first", [](Bytes& b) { std::memcpy(b.data() + 12, "junk", 4); },
         "its data comes before its format chunk."},
        {"no data", [](Bytes& b) { std::memcpy(b.data() + 36, "list", 4); }, "it has no data chunk."},
    };
    for (const Case& c : cases) {
        // Encoded anew for each case, so that no damage carries over.
        Bytes bytes = encodeWav(shortSound());
        c.spoil(bytes);
        const Outcome<Sound> read = decodeWav(bytes, "spoilt");
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.failure().message, std::string("The sound \"spoilt\" cannot be read: ") + c.says)
            << c.name;
    }
}

} // namespace
} // namespace tavro::platform::testing
