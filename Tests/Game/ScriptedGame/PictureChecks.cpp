#include "PictureChecks.h"

#include <cstdlib>

namespace tavro::game::scripted {
namespace {

// How many distinct grey levels a row band shows: text and drawings show many, a flat panel few.
int levelsIn(const platform::Texture& picture, std::uint32_t top, std::uint32_t bottom) {
    bool seen[256] = {};
    int levels = 0;
    for (std::uint32_t y = top; y < bottom && y < picture.height(); ++y) {
        for (std::uint32_t x = 0; x < picture.width(); x += 3) {
            const auto p = picture.pixel(x, y);
            const int grey = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
            if (!seen[grey]) {
                seen[grey] = true;
                ++levels;
            }
        }
    }
    return levels;
}

} // namespace

std::vector<std::string> checkScriptedPicture(const std::string&, const platform::Texture& picture) {
    std::vector<std::string> failures;
    if (levelsIn(picture, 0, picture.height()) < 8) {
        failures.push_back("the window shows (nearly) one colour");
    }
    return failures;
}

} // namespace tavro::game::scripted
