/*
 * Builds two town models out of simple solids added to a MeshSketch. Each town first draws its
 * ring wall, then a raised landmark set toward negative y, then a standard, and last a table of
 * houses placed around them. The wall's gate opens toward positive y, opposite the landmark. The
 * ground is z = 0, and stacked pieces rest on each other by hand-matched heights, so changing one
 * piece means moving those above it.
 */
#include "Platform/Assets/StandInFigures.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Assets/StandInPalette.h"

#include <cmath>
#include <numbers>

namespace tavro::platform {

using namespace palette;

namespace {

// The centre on the ground, the turn in degrees, and half sizes except for height, which is the
// full wall height. The tables below fill these fields by position, so their order matters.
struct House {
    double x, y, yaw;
    double halfLength, halfWidth, height;
    bool civilizationRoof;
};

// A whitewashed house under a tiled gable roof.
void sketchGreekHouse(MeshSketch& sketch, const House& house) {
    const Placement at{{house.x, house.y, 0}, {0, house.yaw, 0}};
    // A box takes its centre and half sizes, so lifting the centre by half the height puts the
    // base on the ground.
    sketch.box({0, 0, house.height / 2}, {house.halfLength, house.halfWidth, house.height / 2}, kPlaster, at);
    // The eaves overhang the walls by 1 and 1.2, and the rise follows the width: a half width of 7
    // gives 4.9.
    sketch.gable({0, 0, house.height}, house.halfLength + 1, house.halfWidth + 1.2, house.halfWidth * 0.7,
                 house.civilizationRoof ? kCivilization : kTerracotta, at);
}

// A flat-roofed mud-brick house with a parapet, or under a glazed dome.
void sketchPersianHouse(MeshSketch& sketch, const House& house) {
    const Placement at{{house.x, house.y, 0}, {0, house.yaw, 0}};
    sketch.box({0, 0, house.height / 2}, {house.halfLength, house.halfWidth, house.height / 2}, kMudBrick,
               at);
    if (house.civilizationRoof) {
        // Taking the shorter half keeps the dome within the walls: a 9 by 8 house gets a radius of
        // 7.2.
        const double radius = std::min(house.halfLength, house.halfWidth) * 0.9;
        sketch.dome({0, 0, house.height}, {radius, radius, radius * 1.1}, 3, 10, kCivilization, true, at);
    } else {
        sketch.box({0, 0, house.height + 1}, {house.halfLength + 0.5, house.halfWidth + 0.5, 1}, kBrickShadow,
                   at);
    }
}

// The town wall: a segment along every side of a regular polygon, with a gate gap on the side toward the
// viewer, and a tower at every corner.
void sketchWall(MeshSketch& sketch, int sides, double radius, double height, double turnDegrees,
                LinearRgba wall, bool roundTowers) {
    // The length of one side between corners: 8 sides at radius 66 give about 50.5.
    const double side = 2 * radius * std::sin(std::numbers::pi / sides);
    for (int i = 0; i < sides; ++i) {
        const double a0 = 2 * std::numbers::pi * i / sides + turnDegrees * std::numbers::pi / 180;
        const double a1 = a0 + 2 * std::numbers::pi / sides;
        const double middle = (a0 + a1) / 2;
        // The distance from the centre to the middle of a side, shorter than the corner radius:
        // about 61 for radius 66 and 8 sides.
        const double inner = radius * std::cos(std::numbers::pi / sides);
        // A side runs at right angles to the line from the centre to its middle, hence the added
        // 90 degrees.
        const double yaw = middle * 180 / std::numbers::pi + 90;
        // True within about 26 degrees of positive y. With the turns the two towns pass, 22.5 for
        // 8 sides and 45 for 4, exactly one side has its middle at 90 degrees and becomes the
        // gate.
        const bool gate = std::sin(middle) > 0.9;
        const Placement along{{inner * std::cos(middle), inner * std::sin(middle), 0}, {0, yaw, 0}};
        if (gate) {
            // Each piece covers 0.16 to 0.5 of the side from its middle, leaving a gap of 0.32 of
            // the side, about 16 for the Greek wall.
            for (double offset : {-side * 0.33, side * 0.33}) {
                sketch.box({offset, 0, height / 2}, {side * 0.17, 2, height / 2}, wall, along);
            }
        } else {
            sketch.box({0, 0, height / 2}, {side / 2, 2, height / 2}, wall, along);
        }
        // Only the starting corner gets a tower, as the next side draws the other one; drawing
        // both would double them.
        const double cx = radius * std::cos(a0);
        const double cy = radius * std::sin(a0);
        if (roundTowers) {
            sketch.frustum({cx, cy, 0}, 5, 4.5, height + 6, 8, wall);
        } else {
            sketch.box({cx, cy, (height + 7) / 2}, {5, 5, (height + 7) / 2}, wall);
            sketch.box({cx, cy, height + 8}, {5.6, 5.6, 1}, kBrickShadow);
        }
    }
}

} // namespace

void sketchGreekTown(MeshSketch& sketch) {
    sketchWall(sketch, 8, 66, 11, 22.5, kPlaster, true);
    // The acropolis toward the back, crowned by a temple whose roof shows the owner's colour.
    const double ax = 20;
    const double ay = -20;
    // The hill ends at 15, the platform at 18, the columns at 34 and the beam at 37, where the
    // gable starts.
    sketch.frustum({ax, ay, 0}, 31, 25, 15, 7, kRock);
    sketch.box({ax, ay, 16.5}, {21, 13, 1.5}, kMarble);
    for (int i = 0; i < 6; ++i) {
        // Five steps of 6.8 make 34, so the row runs from 17 left of the centre to 17 right of it.
        const double x = ax - 17 + 6.8 * i;
        sketch.frustum({x, ay + 10, 18}, 1.7, 1.4, 16, 6, kMarble);
        sketch.frustum({x, ay - 10, 18}, 1.7, 1.4, 16, 6, kMarble);
    }
    sketch.box({ax, ay, 35.5}, {21.5, 13.5, 1.5}, kMarble);
    sketch.gable({ax, ay, 37}, 22, 14, 8, kCivilization);
    sketchStandard(sketch, ax - 24, ay + 2, 62, 12);
    const House houses[] = {
        {-38, 14, 10, 9, 7, 11, false}, {-18, 30, -5, 8, 6, 10, true}, {4, 40, 15, 9, 6.5, 10, false},
        {28, 28, -12, 8, 6, 12, true},  {46, 6, 30, 7, 6, 10, false},  {-44, -12, 80, 8, 6, 10, true},
        {-24, -34, 20, 7, 6, 9, false}, {-14, 6, 0, 10, 7, 13, false}, {12, 14, 40, 7, 5.5, 9, true},
    };
    for (const House& house : houses) {
        sketchGreekHouse(sketch, house);
    }
}

void sketchPersianTown(MeshSketch& sketch) {
    sketchWall(sketch, 4, 62, 13, 45, kMudBrick, false);
    // The stepped palace toward the back, its shrine glazed blue under the owner's colour.
    const double px = 16;
    const double py = -16;
    // The tiers meet at 12, 24 and 36, and the shrine ends at 46, where the dome sits.
    sketch.box({px, py, 6}, {24, 24, 6}, kMudBrick);
    sketch.box({px, py, 18}, {18, 18, 6}, kBrickShadow);
    sketch.box({px, py, 30}, {12, 12, 6}, kMudBrick);
    sketch.box({px, py, 41}, {7, 7, 5}, kGlaze);
    sketch.dome({px, py, 46}, {6.5, 6.5, 7}, 3, 10, kCivilization, true);
    // The columns stand free, 3 in front of the lowest tier's face at py + 24.
    for (int i = 0; i < 5; ++i) {
        sketch.frustum({px - 16 + 8 * i, py + 27, 0}, 1.6, 1.6, 14, 6, kPlaster);
    }
    sketchStandard(sketch, px + 14, py + 14, 66, 12);
    const House houses[] = {
        {-34, 16, 0, 9, 8, 10, true},  {-12, 32, 0, 8, 7, 9, false},  {10, 30, 0, 9, 7, 11, true},
        {34, 20, 0, 7, 7, 9, false},   {-36, -14, 0, 8, 8, 9, false}, {-16, -36, 0, 7, 7, 10, true},
        {-12, 8, 0, 10, 8, 12, false}, {34, -4, 0, 6, 8, 8, false},
    };
    for (const House& house : houses) {
        sketchPersianHouse(sketch, house);
    }
}

} // namespace tavro::platform
