/*
 * Sketches the scenery of five kinds of terrain tile from low-sided solids. Each public function
 * holds fixed lists of spots and draws a plant, rock, pool or ridge at each, so a tile looks the
 * same every time. The tree helpers take a spot and scale their sizes by it, which lets several
 * terrains share them. Whoever moves or enlarges a spot must keep its outer edge, not just its
 * centre, within the tile's limit.
 */
#include "Platform/Assets/StandInModels.h"
#include "Platform/Assets/StandInPalette.h"

namespace tavro::platform {

using namespace palette;

// Each piece covers one tile: everything stays within 73 units of the centre, so that the largest scatter
// scale keeps it inside its hex.

namespace {

// The position is in tile units and is not scaled; size multiplies the dimensions of what stands
// there.
struct Spot {
    double x, y, size;
};

// Trunk and cones overlap: at size 1 the trunk ends at 10, the lower cone spans 8 to 34 and the
// upper one 22 to 44.
void sketchConifer(MeshSketch& sketch, Spot spot, LinearRgba needles) {
    sketch.frustum({spot.x, spot.y, 0}, 2.4 * spot.size, 1.8 * spot.size, 10 * spot.size, 5, kDarkWood);
    sketch.frustum({spot.x, spot.y, 8 * spot.size}, 15 * spot.size, 0, 26 * spot.size, 7, needles);
    sketch.frustum({spot.x, spot.y, 22 * spot.size}, 11 * spot.size, 0, 22 * spot.size, 7, needles);
}

void sketchBroadleaf(MeshSketch& sketch, Spot spot, LinearRgba leaves) {
    sketch.frustum({spot.x, spot.y, 0}, 2.6 * spot.size, 2 * spot.size, 20 * spot.size, 5, kDarkWood);
    sketch.ellipsoid({spot.x, spot.y, 30 * spot.size}, {15 * spot.size, 15 * spot.size, 13 * spot.size}, 4, 8,
                     leaves, false);
}

void sketchPalm(MeshSketch& sketch, Spot spot, double lean) {
    const Placement trunk{{spot.x, spot.y, 0}, {-10, 0, 0}};
    sketch.frustum({0, 0, 0}, 2 * spot.size, 1.4 * spot.size, 36 * spot.size, 5, kWood, trunk);
    // Finds the top of the tilted trunk: 0.17 is about the sine of its 10 degrees, so at size 1
    // the top lies some 6 units toward +X.
    const double topX = spot.x + 36 * spot.size * 0.17;
    for (int i = 0; i < 6; ++i) {
        // The lean turns only the ring of fronds, not the trunk. Each box starts at the trunk's
        // top and reaches 18 units outward at size 1, dipping by 22 degrees.
        const Placement frond{{topX, spot.y, 35 * spot.size}, {-22, lean * 3 + 60.0 * i, 0}};
        sketch.box({9 * spot.size, 0, 0}, {9 * spot.size, 2.4 * spot.size, 0.6}, kPalmLeaf, frond);
    }
}

} // namespace

void sketchWoods(MeshSketch& sketch) {
    const Spot conifers[] = {{0, 4, 1.2}, {-36, 20, 1.0}, {32, 28, 0.9}, {-20, -38, 1.1}, {44, -18, 1.0}};
    const Spot broadleaves[] = {{-48, -8, 0.9}, {24, -44, 0.85}, {4, 46, 0.8}, {-8, -14, 0.7}};
    for (Spot spot : conifers) {
        sketchConifer(sketch, spot, kPine);
    }
    for (Spot spot : broadleaves) {
        sketchBroadleaf(sketch, spot, kLeaf);
    }
}

void sketchJungle(MeshSketch& sketch) {
    const Spot canopies[] = {{0, 0, 1.3}, {-38, 22, 1.1}, {36, 24, 1.0}, {-26, -36, 1.1}, {30, -34, 1.2}};
    for (Spot spot : canopies) {
        sketchBroadleaf(sketch, spot, kJungleLeaf);
        // A second, lighter crown that breaks through the first: at size 1 it spans 38 to 50,
        // while the lower crown ends at 43.
        sketch.ellipsoid({spot.x + 4, spot.y - 3, 44 * spot.size},
                         {8 * spot.size, 8 * spot.size, 6 * spot.size}, 3, 7, kLeaf, false);
    }
    // With the trunk's tilt and its fronds, the palm at x = 50 reaches about x = 70, close to the
    // tile's limit.
    const Spot palms[] = {{-50, -4, 1.0}, {50, 2, 0.9}, {6, 46, 1.0}};
    double lean = 1;
    for (Spot spot : palms) {
        sketchPalm(sketch, spot, lean);
        // Gives each palm another frond angle: leans of 1, 38 and 75 turn the rings by 3, 114 and
        // 225 degrees.
        lean += 37;
    }
    const Spot undergrowth[] = {{-14, 30, 1}, {16, -14, 1}, {-48, 30, 0.8}, {10, -54, 0.9}};
    for (Spot spot : undergrowth) {
        sketch.dome({spot.x, spot.y, 0}, {10 * spot.size, 10 * spot.size, 7 * spot.size}, 2, 8, kPalmLeaf,
                    false);
    }
}

void sketchSwamp(MeshSketch& sketch) {
    sketch.dome({-14, 6, 0.5}, {30, 18, 1.4}, 2, 12, kBog, true);
    sketch.dome({30, -24, 0.5}, {20, 14, 1.3}, 2, 10, kBog, true);
    sketch.dome({18, 36, 0.5}, {16, 10, 1.2}, 2, 10, kBog, true);
    const Spot reeds[] = {{-44, -10, 1}, {-30, 30, 0.9}, {4, -20, 1.1},
                          {44, 8, 1},    {-6, 48, 0.8},  {48, -44, 0.9}};
    for (Spot spot : reeds) {
        for (int i = 0; i < 4; ++i) {
            // The remainder and quotient of i place four stalks on the corners of a square 4 units
            // wide; their pitches run 9, 3, -3, -9, so they spread apart.
            const Placement stalk{{spot.x + (i % 2) * 4 - 2, spot.y + (i / 2) * 4 - 2, 0},
                                  {6.0 * (1.5 - i), 45.0 * i, 0}};
            sketch.box({0, 0, 9 * spot.size}, {0.7, 0.7, 9 * spot.size}, kReed, stalk);
        }
    }
    for (Spot spot : {Spot{-36, -40, 1}, Spot{36, 40, 0.8}}) {
        sketch.frustum({spot.x, spot.y, 0}, 2.6 * spot.size, 1 * spot.size, 30 * spot.size, 5, kDarkWood);
        // Raising the box by its own half height puts its lower end at the placement's origin, so
        // the branch grows out of the trunk.
        sketch.box({0, 0, 5 * spot.size}, {0.8, 0.8, 5 * spot.size}, kDarkWood,
                   {{spot.x, spot.y, 18 * spot.size}, {-40, 30, 0}});
    }
    for (Spot spot : {Spot{-50, 16, 1}, Spot{2, -46, 1}, Spot{24, 6, 0.8}}) {
        sketch.dome({spot.x, spot.y, 0}, {8 * spot.size, 8 * spot.size, 4 * spot.size}, 2, 8, kMoss, false);
    }
}

void sketchTundra(MeshSketch& sketch) {
    const Spot rocks[] = {{-30, 10, 1.2}, {24, -30, 1}, {40, 24, 0.8}, {-10, -48, 0.7}};
    for (Spot spot : rocks) {
        sketch.dome({spot.x, spot.y, 0}, {9 * spot.size, 7 * spot.size, 6 * spot.size}, 2, 5, kRock, false);
    }
    for (Spot spot : {Spot{-40, -30, 0.7}, Spot{10, 30, 0.8}, Spot{48, -6, 0.6}}) {
        sketchConifer(sketch, spot, kPine);
        // Shares its tip height, 44 times the size, with the conifer below. At its base the green
        // cone is 4 wide in radius against 5 here, so the snow covers it.
        sketch.frustum({spot.x, spot.y, 36 * spot.size}, 5 * spot.size, 0, 8 * spot.size, 7, kSnow);
    }
    const Spot shrubs[] = {{0, 0, 1}, {-50, 0, 0.8}, {30, 50, 0.8}, {-22, 40, 0.9}, {20, -54, 0.8}};
    for (Spot spot : shrubs) {
        sketch.dome({spot.x, spot.y, 0}, {6 * spot.size, 6 * spot.size, 4 * spot.size}, 2, 7, kMoss, false);
    }
    sketch.dome({-12, 24, 0.3}, {16, 10, 0.9}, 2, 10, kSnow, true);
    sketch.dome({26, -6, 0.3}, {12, 9, 0.8}, 2, 10, kSnow, true);
}

void sketchDunes(MeshSketch& sketch) {
    // Three ridges across the tile; the scatter yaw turns all dunes of the map the same way.
    sketch.dome({-4, -34, 0}, {44, 15, 10}, 3, 14, kSand, true);
    // The middle ridge is the longest, as the tile leaves less room at y = -34 and 34. It ends at
    // 16 and its neighbours begin at 19, which leaves a narrow trough between them.
    sketch.dome({0, 0, 0}, {58, 16, 13}, 3, 14, kSand, true);
    sketch.dome({6, 34, 0}, {44, 15, 10}, 3, 14, kSandShadow, true);
}

} // namespace tavro::platform
