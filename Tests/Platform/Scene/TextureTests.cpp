/*
 * Checks the way of an image from pixels to PNG bytes and a file and back, and the failures on
 * that way. Pixels are held as four bytes each, red, green, blue and alpha, row by row from the
 * top. Encoding and decoding return an Outcome that holds either the value or a failure with a
 * message, so the tests ask for success before they take the value.
 */
#include "Platform/Scene/Texture.h"

#include "Base/TemporaryFolder.h"
#include "Platform/Base/FileOperations.h"

#include <gtest/gtest.h>
#include <png.h>

namespace tavro::platform {
namespace {

// Each pixel has a different alpha, and the one with alpha 0 keeps its blue. A path that dropped
// alpha or multiplied the colours by it would not give these bytes back.
const std::vector<std::uint8_t> kTwoByTwo = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};

TEST(Texture, APngWrittenToAFileLoadsBackPixelForPixel) {
    test::TemporaryFolder folder;
    Outcome<std::vector<std::uint8_t>> png = encodePng(Texture("sample", 2, 2, kTwoByTwo));
    ASSERT_TRUE(png) << png.failure().message;
    const std::string path = folder.file("sample.png");
    ASSERT_TRUE(replaceFileAtomically(fileSystem(), path, png.value(), ReplaceMode::Overwrite));

    auto loaded = loadPngFile(fileSystem(), path);
    ASSERT_TRUE(loaded) << loaded.failure().message;
    const Texture& texture = *loaded.value();
    EXPECT_EQ(texture.width(), 2u);
    EXPECT_EQ(texture.height(), 2u);
    EXPECT_EQ(std::vector<std::uint8_t>(texture.pixels().begin(), texture.pixels().end()), kTwoByTwo);
    // Pixel (1, 1) is the fourth, {10, 20, 30, 40}, and its byte 2 is the blue value.
    EXPECT_EQ(texture.pixel(1, 1)[2], 30);
}

TEST(Texture, DamagedFilesAreClearFailures) {
    std::vector<std::uint8_t> png = encodePng(Texture("sample", 2, 2, kTwoByTwo)).value();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> badHeader = png;
    // Byte 1 is the letter P in the signature that opens every PNG.
    badHeader[1] = 'X';
    std::vector<std::uint8_t> flipped = png;
    // One inverted byte near the end leaves length and signature as they were, so the damage shows
    // only when the contents are checked.
    flipped[png.size() - 20] ^= 0xFF;
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    for (const auto& bytes : {std::vector<std::uint8_t>{}, truncated, badHeader, flipped, text}) {
        auto decoded = decodePng("broken.png", bytes);
        ASSERT_FALSE(decoded);
        // Only the start is compared, since the reason that follows differs from case to case.
        EXPECT_NE(decoded.failure().message.find("The image broken.png could not be read: "),
                  std::string::npos)
            << decoded.failure().message;
    }
    test::TemporaryFolder folder;
    EXPECT_FALSE(loadPngFile(fileSystem(), folder.file("missing.png")));
}

// A PNG of another colour format, written here with libpng itself.
std::vector<std::uint8_t> pngOfFormat(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                                      const std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size; the second call writes into a buffer of
    // that size. A row stride of 0 means rows packed without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    return bytes;
}

TEST(Texture, OtherColourFormatsArriveAsRgba) {
    struct Case {
        std::uint32_t format;
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> rgba;
    };
    // Grey is copied to all three colours and a missing alpha becomes 255: grey 200 gives {200,
    // 200, 200, 255}, while grey 9 with alpha 0 gives {9, 9, 9, 0}.
    const Case cases[] = {
        {PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252}, {1, 2, 3, 255, 250, 251, 252, 255}},
        {PNG_FORMAT_GA, {9, 0, 90, 128}, {9, 9, 9, 0, 90, 90, 90, 128}},
    };
    for (const Case& c : cases) {
        auto decoded = decodePng("format.png", pngOfFormat(c.format, 2, 1, c.pixels));
        ASSERT_TRUE(decoded) << decoded.failure().message;
        const auto pixels = decoded.value()->pixels();
        EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.end()), c.rgba) << c.format;
    }
}

TEST(Texture, AnImageBeyondTheLargestSideIsRefusedBeforeItsPixelsAreRead) {
    // One pixel past the limit is refused and a width of exactly the limit is accepted, so the
    // limit itself is allowed.
    const std::uint32_t wide = kMostTextureSide + 1;
    auto decoded =
        decodePng("wide.png", pngOfFormat(PNG_FORMAT_GRAY, wide, 1, std::vector<std::uint8_t>(wide, 7)));
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.failure().message, "The image wide.png could not be read: its size is out of range.");
    EXPECT_TRUE(decodePng("edge.png", pngOfFormat(PNG_FORMAT_GRAY, kMostTextureSide, 1,
                                                  std::vector<std::uint8_t>(kMostTextureSide, 7))));
}

TEST(Texture, PixelsAreFittedToTheSize) {
    // Two pixels need 8 bytes and 4 are given; the rest is filled with 0, so the second pixel is
    // transparent. Too many bytes are cut: 16 become 4 for a single pixel.
    Texture shortRow("short", 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(shortRow.pixels().size(), 8u);
    EXPECT_EQ(shortRow.pixel(1, 0)[3], 0);
    EXPECT_EQ(Texture("long", 1, 1, kTwoByTwo).pixels().size(), 4u);
}

} // namespace
} // namespace tavro::platform
