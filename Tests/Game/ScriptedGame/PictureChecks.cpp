/*
 * Checks a screenshot of a scripted run against tables of what each named screen should show. The
 * picture's name selects the rows that apply: single pixels of a theme colour, bands that should
 * hold text, and a least share of panel colour. A selection marker is looked for only when the
 * caller passes its position. The size is checked first, because the tables hold fixed pixel
 * positions; after that all failures are collected.
 */
#include "PictureChecks.h"

#include "TavroSaga/Interface/TavroUiTheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace tavro::game::scripted {
namespace {

using Rgb = std::array<int, 3>;

// Painted colours come out of the renderer within a few steps of the theme's.
constexpr int kColourTolerance = 10;

// Theme colours are linear while the picture's bytes are compared as sRGB, so the standard sRGB
// curve is applied here. A linear 0.5 becomes 188, not 128.
int srgbByte(float linear) {
    const float clamped = std::clamp(linear, 0.0f, 1.0f);
    const float encoded =
        clamped <= 0.0031308f ? clamped * 12.92f : 1.055f * std::pow(clamped, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(encoded * 255.0f));
}

Rgb rgbOf(const platform::UiColour& colour) {
    return {srgbByte(colour.r), srgbByte(colour.g), srgbByte(colour.b)};
}

// Drops any channel after the third and checks no bounds: callers must keep x and y inside the
// picture.
Rgb pixelAt(const platform::Texture& picture, int x, int y) {
    const auto p = picture.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    return {p[0], p[1], p[2]};
}

// Each channel is compared on its own, and a difference of exactly 10 still passes. One channel 11
// off fails even if the other two match.
bool near(const Rgb& seen, const Rgb& expected) {
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (std::abs(seen[channel] - expected[channel]) > kColourTolerance) {
            return false;
        }
    }
    return true;
}

std::string describe(const Rgb& colour) {
    return std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]);
}

enum class ThemeColour { Panel, Button, Cream, Night };

// Resolves a table entry to the bytes expected in the picture. The tables hold enum values instead
// of colours, so they follow the theme when it changes.
Rgb expectedOf(ThemeColour colour) {
    switch (colour) {
    case ThemeColour::Panel:
        return rgbOf(saga::TavroUiTheme::Background);
    case ThemeColour::Button:
        return rgbOf(saga::TavroUiTheme::Navy);
    case ThemeColour::Cream:
        return rgbOf(saga::TavroUiTheme::Cream);
    case ThemeColour::Night:
        return rgbOf(saga::TavroUiTheme::Night);
    }
    return {};
}

// A pixel to probe in one picture. The name must equal the one passed to checkScriptedPicture
// exactly, or the row is skipped without a failure.
struct ColourPoint {
    const char* picture;
    int x;
    int y;
    ThemeColour colour;
    const char* what;
    // A second colour that may stand there instead.
    std::optional<ThemeColour> orColour = std::nullopt;
};

// Points of the shell's layout at 1280 x 720, where the interface's scale is 2/3, and what is painted there.
constexpr ColourPoint kColourPoints[] = {
    {"02-title", 330, 250, ThemeColour::Panel, "the title menu's panel"},
    {"02-title", 320, 375, ThemeColour::Button, "the New campaign button"},
    {"03-setup", 790, 170, ThemeColour::Panel, "the setup page's panel"},
    {"04-map", 300, 20, ThemeColour::Panel, "the top bar"},
    {"04-map", 1080, 698, ThemeColour::Button, "the selection card's order buttons"},
    {"05-city-decisions", 700, 450, ThemeColour::Panel, "the city decisions' panel"},
    {"05-city-decisions", 495, 440, ThemeColour::Button, "the city priority buttons"},
    {"06-research", 100, 600, ThemeColour::Panel, "the research screen's panel"},
    {"08-atlas", 800, 550, ThemeColour::Cream, "the Atlas's page"},
    {"09-save", 640, 400, ThemeColour::Panel, "the save page's panel"},
    {"09-save", 700, 428, ThemeColour::Button, "the Save button"},
    {"11-match-result", 640, 400, ThemeColour::Panel, "the result screen's panel"},
    {"11-match-result", 360, 480, ThemeColour::Button, "the Play again button"},
    {"12-title-after-result", 300, 180, ThemeColour::Panel, "the title menu's panel"},
    {"07-diplomacy", 300, 400, ThemeColour::Panel, "the council's panel"},
    {"07-diplomacy", 100, 678, ThemeColour::Button, "the Return to map button"},
    {"10-loading", 640, 420, ThemeColour::Panel, "the loading page's panel"},
    // Filled, or its empty track while the first commands are still being read.
    {"10-loading", 470, 353, ThemeColour::Button, "the start of the progress bar", ThemeColour::Night},
    {"10-loading", 810, 353, ThemeColour::Button, "the end of the progress bar", ThemeColour::Night},
    {"13-assault-planner", 640, 400, ThemeColour::Panel, "the planner's panel"},
    {"13-assault-planner", 860, 447, ThemeColour::Button, "the Confirm assault button"},
};

// Left and top are inside the band, right and bottom just outside it.
struct TextBand {
    const char* picture;
    int left;
    int top;
    int right;
    int bottom;
    const char* what;
};

// Where the interface writes text: a band of it holds many shades where a flat panel holds one or two.
constexpr TextBand kTextBands[] = {
    {"02-title", 70, 250, 310, 308, "the title"},
    {"04-map", 8, 6, 450, 40, "the top bar's text"},
    {"05-city-decisions", 305, 155, 590, 185, "the city's name"},
    {"09-save", 460, 312, 818, 337, "the typed save name"},
    {"11-match-result", 337, 190, 460, 218, "the result's headline"},
    {"07-diplomacy", 62, 58, 300, 92, "the rival leader's name"},
    {"10-loading", 457, 370, 600, 390, "the verifying percentage"},
    {"13-assault-planner", 400, 243, 680, 265, "the assault's headline"},
};
// A band passes only with more shades than this, so it needs at least 13.
constexpr int kMostShadesOfAFlatBand = 12;

// Pictures of whole screens: at least this share of the window shows the theme's panel colour.
struct PanelShare {
    const char* picture;
    double least;
};
// At 1280 x 720 shareOf samples 320 x 180 = 57600 pixels, so 0.05 asks for 2880 of them.
constexpr PanelShare kPanelShares[] = {
    {"13-assault-planner", 0.05},
};

// Counts distinct grey levels, not pixels: smoothed letter edges add many levels, while a flat
// area adds few however large it is.
int shadesIn(const platform::Texture& picture, const TextBand& band) {
    std::array<bool, 256> seen{};
    int shades = 0;
    for (int y = band.top; y < band.bottom; ++y) {
        for (int x = band.left; x < band.right; ++x) {
            const Rgb p = pixelAt(picture, x, y);
            // The weights add up to 100, so the result stays within 0 to 255 and fits the array.
            // Pure red, for example, gives 76.
            const int grey = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
            if (!seen[static_cast<std::size_t>(grey)]) {
                seen[static_cast<std::size_t>(grey)] = true;
                ++shades;
            }
        }
    }
    return shades;
}

// Looks at every fourth pixel in both directions, a sixteenth of the picture, which is enough for
// a share of the whole. A picture without pixels answers 0.
double shareOf(const platform::Texture& picture, const Rgb& colour) {
    std::size_t matching = 0;
    std::size_t counted = 0;
    for (std::uint32_t y = 0; y < picture.height(); y += 4) {
        for (std::uint32_t x = 0; x < picture.width(); x += 4) {
            matching += near(pixelAt(picture, static_cast<int>(x), static_cast<int>(y)), colour) ? 1 : 0;
            ++counted;
        }
    }
    return counted > 0 ? static_cast<double>(matching) / counted : 0.0;
}

// The selection's ring is gold: red and green high, blue low, unlike the map's earth and water.
bool isMarkerGold(const Rgb& p) {
    // The last condition asks for a wide gap between red and blue: 210, 160, 100 passes the first
    // three but fails here, as 110 is not above 120.
    return p[0] > 200 && p[1] > 150 && p[2] < 110 && p[0] - p[2] > 120;
}

// Searches a square of 91 x 91 pixels centred on the given point, in picture pixels. Parts of the
// square beyond the picture's edge are skipped, so a marker near the border can still be found.
bool markerNear(const platform::Texture& picture, platform::Vector2 at) {
    constexpr int kReach = 45;
    int gold = 0;
    for (int dy = -kReach; dy <= kReach; ++dy) {
        for (int dx = -kReach; dx <= kReach; ++dx) {
            const int x = static_cast<int>(at.x) + dx;
            const int y = static_cast<int>(at.y) + dy;
            if (x >= 0 && y >= 0 && x < static_cast<int>(picture.width()) &&
                y < static_cast<int>(picture.height())) {
                gold += isMarkerGold(pixelAt(picture, x, y)) ? 1 : 0;
            }
        }
    }
    // Twenty gold pixels out of up to 8281 are enough, so a thin or partly covered ring still
    // counts, while a few stray ones do not.
    return gold >= 20;
}

} // namespace

// A name found in no table passes with only the size and marker checks, so a new screen needs rows
// of its own before its content is judged.
std::vector<std::string> checkScriptedPicture(const std::string& name, const platform::Texture& picture,
                                              std::optional<platform::Vector2> marker) {
    std::vector<std::string> failures;
    // Returns at once, since on another size the fixed positions would hit the wrong things or lie
    // outside the picture.
    if (picture.width() != 1280 || picture.height() != 720) {
        return {"the window is " + std::to_string(picture.width()) + " x " +
                std::to_string(picture.height()) + ", not 1280 x 720"};
    }
    for (const ColourPoint& point : kColourPoints) {
        if (name != point.picture) {
            continue;
        }
        const Rgb seen = pixelAt(picture, point.x, point.y);
        const Rgb expected = expectedOf(point.colour);
        // The point fails only if it matches neither colour. The message names just the main one,
        // even where a second is allowed.
        if (!near(seen, expected) && !(point.orColour && near(seen, expectedOf(*point.orColour)))) {
            failures.push_back(std::string(point.what) + " at " + std::to_string(point.x) + "," +
                               std::to_string(point.y) + " is " + describe(seen) + ", not " +
                               describe(expected));
        }
    }
    for (const TextBand& band : kTextBands) {
        if (name == band.picture && shadesIn(picture, band) <= kMostShadesOfAFlatBand) {
            failures.push_back(std::string("no text where ") + band.what + " should be");
        }
    }
    for (const PanelShare& share : kPanelShares) {
        // The share is measured before the name is compared, so each row costs a pass over the
        // picture even when it belongs to another screen.
        if (const double seen = shareOf(picture, expectedOf(ThemeColour::Panel));
            name == share.picture && seen < share.least) {
            failures.push_back("the screen's panel covers " + std::to_string(seen) + " of the window");
        }
    }
    if (marker && !markerNear(picture, *marker)) {
        failures.push_back("no selection marker around " + std::to_string(marker->x) + "," +
                           std::to_string(marker->y));
    }
    return failures;
}

} // namespace tavro::game::scripted
