/*
 * Paints the interface's textures pixel by pixel, choosing the picture by its path.
 * MakeStandInInterfaceArt compares the path with the known ones and passes fixed sizes and colours
 * to Scroll, Logo, Backdrop or Portrait; a path it does not know goes on to the unit portraits.
 * Each of the four painters fills an FCanvas and moves its bytes into an image named after the
 * path. No result is kept here, so asking twice paints twice.
 */
#include "TavroSaga/Interface/TavroInterfaceArt.h"

#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Interface/TavroUnitPortraitArt.h"
#include "TavroSaga/Text/TavroRivalLeaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Pixels are stored row by row, four bytes each, and start at zero, which is fully clear. On a
// canvas 256 wide, pixel (3, 2) begins at byte (2 * 256 + 3) * 4 = 2060. Set does not check its
// position, so x must be below Width and y below Height.
struct FCanvas {
    std::uint32_t Width;
    std::uint32_t Height;
    std::vector<std::uint8_t> Pixels;

    FCanvas(std::uint32_t width, std::uint32_t height)
        : Width(width), Height(height), Pixels(width * height * 4) {}
    void Set(std::uint32_t x, std::uint32_t y, Rgba colour) {
        std::copy(colour.begin(), colour.end(), Pixels.begin() + (y * Width + x) * 4);
    }
};

// The clamp lets callers pass a weight outside 0 to 1. The difference is computed as an int and
// may be negative, so blending works in both directions: 164 to 242 at 0.5 gives 203.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * std::clamp(t, 0.0f, 1.0f)));
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {Mix(a[0], b[0], t), Mix(a[1], b[1], t), Mix(a[2], b[2], t), Mix(a[3], b[3], t)};
}

// A parchment sheet: a plain middle, a darker frame that the nine-slice margins keep unscaled.
std::shared_ptr<const platform::UiImage> Scroll(std::string_view path, Rgba paper, Rgba edge) {
    constexpr std::uint32_t side = 256;
    constexpr float frame = 20; // inside the 0.08 margins (20.5 pixels)
    FCanvas canvas(side, side);
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            // Distance in pixels to the nearest edge. The outermost pixels get the pure edge
            // colour, a distance of 10 gives an even blend, and from 20 inward the clamp in Mix
            // leaves pure paper.
            const float border =
                static_cast<float>(std::min(std::min(x, side - 1 - x), std::min(y, side - 1 - y)));
            canvas.Set(x, y, Mix(edge, paper, border / frame));
        }
    }
    return platform::makeUiImage(std::string(path), side, side, std::move(canvas.Pixels));
}

// The studio's mark: a bronze ring around a cream diamond on a clear ground.
std::shared_ptr<const platform::UiImage> Logo(std::string_view path) {
    constexpr std::uint32_t side = 256;
    const Rgba bronze{199, 161, 92, 255};
    const Rgba cream{246, 237, 218, 255};
    FCanvas canvas(side, side);
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            // Adding 0.5 samples the pixel's centre, which keeps the figure symmetric about the
            // middle of the image.
            const float dx = (x + 0.5f) / side - 0.5f;
            const float dy = (y + 0.5f) / side - 0.5f;
            const float radius = std::sqrt(dx * dx + dy * dy);
            // The ring covers radii of about 92 to 107.5 pixels. The diamond reaches only 0.22
            // from the centre, so the two never meet, and pixels in neither keep the canvas's
            // clear zero.
            if (radius > 0.36f && radius < 0.42f)
                canvas.Set(x, y, bronze);
            else if (std::abs(dx) + std::abs(dy) < 0.22f)
                canvas.Set(x, y, cream);
        }
    }
    return platform::makeUiImage(std::string(path), side, side, std::move(canvas.Pixels));
}

// A backdrop: an evening sky over a dark land, at the image's proportions.
std::shared_ptr<const platform::UiImage> Backdrop(std::string_view path, std::uint32_t width,
                                                  std::uint32_t height, Rgba sky, Rgba land) {
    FCanvas canvas(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The colour depends on the row alone. The sky blends into a warm tone down to 0.62 of the
        // height; below that the land takes a little sky colour, from about 11 % at the horizon to
        // almost none at the bottom. With 72 rows, row 44 (0.611) is still sky and row 45 (0.625)
        // is land.
        const float v = static_cast<float>(y) / height;
        const Rgba colour =
            v < 0.62f ? Mix(sky, Rgba{242, 200, 140, 255}, v / 0.62f) : Mix(land, sky, (1 - v) * 0.3f);
        for (std::uint32_t x = 0; x < width; ++x)
            canvas.Set(x, y, colour);
    }
    return platform::makeUiImage(std::string(path), width, height, std::move(canvas.Pixels));
}

// A leader's stand-in portrait at the painting's proportions: a warm ground, and a robed bust with a
// head and shoulders in the leader's colours.
std::shared_ptr<const platform::UiImage> Portrait(std::string_view path, std::uint32_t width,
                                                  std::uint32_t height, Rgba robe, Rgba ground) {
    const Rgba skin{196, 150, 112, 255};
    const Rgba hair{46, 34, 28, 255};
    FCanvas canvas(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // u is measured from the vertical middle line and v from the top, both in fractions of
            // the image, so the figure stretches with its proportions.
            const float u = (x + 0.5f) / width - 0.5f;
            const float v = (y + 0.5f) / height;
            // The warm tone makes up about 60 % at the top and fades to nothing at the bottom.
            Rgba colour = Mix(ground, Rgba{242, 200, 140, 255}, 0.6f - v * 0.6f);
            // Dividing by the half axes turns each ellipse into a unit circle, so a sum of squares
            // below 1 means inside. The head spans v from 0.21 to 0.51 and the shoulders start at
            // 0.62, with ground showing between them.
            const float headX = u / 0.17f;
            const float headY = (v - 0.36f) / 0.15f;
            const float shoulderX = u / 0.42f;
            const float shoulderY = (v - 0.98f) / 0.36f;
            if (shoulderX * shoulderX + shoulderY * shoulderY < 1)
                colour = robe;
            else if (headX * headX + headY * headY < 1)
                colour = headY < -0.35f ? hair : skin;
            canvas.Set(x, y, colour);
        }
    }
    return platform::makeUiImage(std::string(path), width, height, std::move(canvas.Pixels));
}

} // namespace

std::shared_ptr<const platform::UiImage> MakeStandInInterfaceArt(std::string_view Path) {
    if (Path == kScrollLightTexturePath)
        return Scroll(Path, {242, 235, 220, 255}, {164, 150, 125, 255});
    // Here the edge colour is the lighter of the two, so this sheet has a bright frame around a
    // dark middle.
    if (Path == kScrollDarkTexturePath)
        return Scroll(Path, {37, 35, 31, 255}, {199, 161, 92, 255});
    if (Path == kStudioLogoTexturePath)
        return Logo(Path);
    if (Path == kVictoryBackdropTexturePath)
        return Backdrop(Path, 108, 72, {60, 96, 150, 255}, {40, 70, 40, 255});
    if (Path == kDefeatBackdropTexturePath)
        return Backdrop(Path, 108, 72, {70, 40, 40, 255}, {30, 24, 20, 255});
    if (Path == kSkirmishStartBackdropTexturePath)
        return Backdrop(Path, 192, 108, {50, 80, 130, 255}, {60, 70, 40, 255});
    if (Path == kMainMenuBackdropTexturePath)
        return Backdrop(Path, 192, 108, {24, 39, 53, 255}, {37, 35, 31, 255});
    if (Path == LeaderPortraitTexturePath(kPersianRivalLeaderName))
        return Portrait(Path, 128, 192, {88, 40, 96, 255}, {96, 70, 44, 255});
    if (Path == LeaderPortraitTexturePath(kGreekRivalLeaderName))
        return Portrait(Path, 136, 181, {226, 218, 198, 255}, {60, 84, 120, 255});
    return MakeStandInUnitPortrait(Path);
}

} // namespace tavro::saga
