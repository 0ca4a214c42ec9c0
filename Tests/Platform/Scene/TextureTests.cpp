#include "Platform/Scene/Texture.h"

#include "Base/TemporaryFolder.h"
#include "Platform/Base/FileOperations.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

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
    EXPECT_EQ(texture.pixel(1, 1)[2], 30);
}

TEST(Texture, DamagedFilesAreClearFailures) {
    std::vector<std::uint8_t> png = encodePng(Texture("sample", 2, 2, kTwoByTwo)).value();
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<std::uint8_t> badHeader = png;
    badHeader[1] = 'X';
    std::vector<std::uint8_t> flipped = png;
    flipped[png.size() - 20] ^= 0xFF;
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    for (const auto& bytes : {std::vector<std::uint8_t>{}, truncated, badHeader, flipped, text}) {
        auto decoded = decodePng("broken.png", bytes);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.failure().message.find("The image broken.png could not be read: "),
                  std::string::npos)
            << decoded.failure().message;
    }
    test::TemporaryFolder folder;
    EXPECT_FALSE(loadPngFile(fileSystem(), folder.file("missing.png")));
}

TEST(Texture, PixelsAreFittedToTheSize) {
    Texture shortRow("short", 2, 1, {1, 2, 3, 4});
    EXPECT_EQ(shortRow.pixels().size(), 8u);
    EXPECT_EQ(shortRow.pixel(1, 0)[3], 0);
    EXPECT_EQ(Texture("long", 1, 1, kTwoByTwo).pixels().size(), 4u);
}

} // namespace
} // namespace tavro::platform
