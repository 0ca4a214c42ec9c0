/*
 * Maps a look index to a ground tint and texture set through a constant table.
 */
#include "TavroSaga/Map/TavroGroundLook.h"

namespace tavro::saga {
namespace {

constexpr FTavroGroundLook look(float r, float g, float b, ETavroGroundSet set) {
    return {{r, g, b, 1.0f}, set};
}

// An entry's position is its look index, so entries must not be reordered: kDunesGroundLook picks
// the one at 2.
constexpr std::array<FTavroGroundLook, 10> kGroundLooks = {
    look(0.40f, 0.47f, 0.26f, ETavroGroundSet::Grass), // any index without its own look
    look(0.55f, 0.47f, 0.29f, ETavroGroundSet::Grass),  look(0.66f, 0.53f, 0.32f, ETavroGroundSet::Sand),
    look(0.39f, 0.43f, 0.29f, ETavroGroundSet::Rock),   look(0.53f, 0.54f, 0.51f, ETavroGroundSet::Rock),
    look(0.32f, 0.39f, 0.20f, ETavroGroundSet::Forest), look(0.27f, 0.39f, 0.20f, ETavroGroundSet::Grass),
    look(0.26f, 0.32f, 0.20f, ETavroGroundSet::Forest), look(0.46f, 0.47f, 0.35f, ETavroGroundSet::Rock),
    look(0.78f, 0.82f, 0.85f, ETavroGroundSet::Snow),
};

} // namespace

FTavroGroundLook GetGroundLook(std::uint8_t lookIndex) {
    // The bounds check sends 10 and above to entry 0, so any byte is valid input.
    return lookIndex < kGroundLooks.size() ? kGroundLooks[lookIndex] : kGroundLooks[0];
}

} // namespace tavro::saga
