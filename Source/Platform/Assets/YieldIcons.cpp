/*
 * Paints three small square icons in code and registers them as textures. Each icon is a function
 * that gives the colour at a point, testing its shapes from front to back so that the first match
 * wins. The painter samples that function over the whole square and turns the hits into four bytes
 * a pixel, colour then coverage. The enum value picks both the name and the shape function, so the
 * two tables must keep the enum's order.
 */
#include "Platform/Assets/YieldIcons.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace tavro::platform {
namespace {

constexpr std::string_view kTextureFolder = "/Game/TavroSaga/Textures";
constexpr std::string_view kIconNames[] = {"T_TavroYieldFood", "T_TavroYieldGold", "T_TavroYieldScience"};

using Rgb = std::array<double, 3>; // sRGB, 0..255
// The colour of the point (x, y) of the icon, in units of the icon's side from its centre (-0.5..0.5), or
// nothing when the point is clear.
using Shape = std::function<const Rgb*(double x, double y)>;

// Per axis, so 16 samples a pixel and 17 possible levels of coverage.
constexpr int kSamples = 4;

// The border counts as inside. Both radii must be nonzero.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

// Rendered with 4 x 4 samples a pixel, so that edges are smooth.
std::vector<std::uint8_t> paint(const Shape& shape) {
    std::vector<std::uint8_t> pixels;
    const double side = kYieldIconSide;
    for (std::uint32_t py = 0; py < kYieldIconSide; ++py) {
        for (std::uint32_t px = 0; px < kYieldIconSide; ++px) {
            Rgb sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid within the pixel: the first falls
                    // at 0.125 / 64 - 0.5, about -0.498.
                    const double x = (px + (sx + 0.5) / kSamples) / side - 0.5;
                    const double y = (py + (sy + 0.5) / kSamples) / side - 0.5;
                    if (const Rgb* color = shape(x, y)) {
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += (*color)[c];
                        }
                        ++covered;
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Divided by the covered samples, not by all 16, so that a half-covered edge pixel
                // keeps its full colour and only its alpha drops. A pixel with no hits would
                // divide by zero, hence the test.
                pixels.push_back(covered == 0 ? 0 : static_cast<std::uint8_t>(std::lround(sum[c] / covered)));
            }
            // Whole-number division: 8 of 16 samples give 127, and all 16 give 255.
            pixels.push_back(static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples)));
        }
    }
    return pixels;
}

constexpr Rgb kInk{58, 40, 22};

const Rgb* food(double x, double y) {
    static constexpr Rgb kGrain{226, 178, 64};
    static constexpr Rgb kStalk{140, 150, 60};
    static constexpr Rgb kGround{92, 120, 52};
    // Grains in two rows up a stalk, inside a green roundel.
    for (int i = 0; i < 4; ++i) {
        // The grain pairs are centred at y = 0.2, 0.09, -0.02 and -0.13; the second grain of each
        // is shifted by 0.03 so that the rows are staggered.
        const double gy = 0.2 - 0.11 * i;
        if (inEllipse(x, y, -0.06, gy, 0.05, 0.075) || inEllipse(x, y, 0.06, gy - 0.03, 0.05, 0.075)) {
            return &kGrain;
        }
    }
    if (std::abs(x) < 0.018 && y > -0.2 && y < 0.38) {
        return &kStalk;
    }
    if (inEllipse(x, y, 0, 0, 0.44, 0.44)) {
        return &kGround;
    }
    // What the ground leaves over up to 0.48 becomes an ink ring, about 2.5 pixels wide.
    return inEllipse(x, y, 0, 0, 0.48, 0.48) ? &kInk : nullptr;
}

const Rgb* gold(double x, double y) {
    static constexpr Rgb kFace{232, 184, 60};
    static constexpr Rgb kRim{170, 120, 30};
    // An old coin with a square hole.
    if (std::abs(x) < 0.08 && std::abs(y) < 0.08) {
        return nullptr;
    }
    if (std::abs(x) < 0.12 && std::abs(y) < 0.12) {
        return &kRim;
    }
    if (inEllipse(x, y, 0, 0, 0.36, 0.36)) {
        return &kFace;
    }
    if (inEllipse(x, y, 0, 0, 0.44, 0.44)) {
        return &kRim;
    }
    return inEllipse(x, y, 0, 0, 0.48, 0.48) ? &kInk : nullptr;
}

const Rgb* science(double x, double y) {
    static constexpr Rgb kParchment{238, 226, 190};
    static constexpr Rgb kGround{52, 98, 150};
    // A scroll: a sheet between two rolls, with lines of writing, on a blue roundel.
    if (std::abs(x) < 0.26 && (inEllipse(x, y, 0, -0.2, 0.26, 0.05) || inEllipse(x, y, 0, 0.2, 0.26, 0.05))) {
        return &kParchment;
    }
    if (std::abs(x) < 0.2 && std::abs(y) < 0.2) {
        // The lines are about 1.5 pixels thick and stop short of the sheet's edges. They must be
        // tested before the sheet, which would cover them.
        for (double line : {-0.11, -0.04, 0.03, 0.1}) {
            if (std::abs(y - line) < 0.012 && std::abs(x) < 0.14) {
                return &kInk;
            }
        }
        return &kParchment;
    }
    if (inEllipse(x, y, 0, 0, 0.44, 0.44)) {
        return &kGround;
    }
    return inEllipse(x, y, 0, 0, 0.48, 0.48) ? &kInk : nullptr;
}

} // namespace

// The icon must be one of the three enumerators, as its value indexes both tables unchecked.
// Nothing is cached: each call paints the icon anew.
std::shared_ptr<const Texture> makeYieldIcon(YieldIcon icon) {
    const Shape shapes[] = {food, gold, science};
    const auto index = static_cast<std::size_t>(icon);
    return std::make_shared<const Texture>(std::string(kIconNames[index]), kYieldIconSide, kYieldIconSide,
                                           paint(shapes[index]));
}

void registerYieldIcons(AssetRegistry& registry) {
    for (YieldIcon icon : {YieldIcon::Food, YieldIcon::Gold, YieldIcon::Science}) {
        registry.add(assetPath(kTextureFolder, kIconNames[static_cast<std::size_t>(icon)]),
                     makeYieldIcon(icon));
    }
}

} // namespace tavro::platform
