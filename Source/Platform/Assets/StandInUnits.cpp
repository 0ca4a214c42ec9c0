/*
 * Builds the models of land parties and ships from boxes, frustums, domes and ellipsoids. The
 * three land parties are drawn at base scale and enlarged as their last step, while the ships and
 * the dugout are not enlarged. The mule, galley and siege ship are split into part functions that
 * share the whole model's coordinates, so the parts fit together when drawn into one sketch
 * without further placement. The part functions do not enlarge anything themselves.
 */
#include "Platform/Assets/StandInFigures.h"
#include "Platform/Assets/StandInModels.h"
#include "Platform/Assets/StandInPalette.h"
#include "Platform/Assets/StandInParts.h"

namespace tavro::platform {

using namespace palette;

void sketchShieldWarband(MeshSketch& sketch) {
    const double spots[3][2] = {{-30, -4}, {0, 6}, {30, -4}};
    for (const auto& spot : spots) {
        sketchFigure(sketch, spot[0], spot[1], Headgear::Helmet);
        sketchShield(sketch, spot[0], spot[1]);
        sketchSpear(sketch, spot[0] + 11, spot[1] + 1);
    }
    sketchStandard(sketch, -12, 2, 100, 20);
    // Comes after the last part, so that figures, gear and standard are all in the sketch when it
    // is enlarged.
    sketch.enlarge(kPartyEnlargement);
}

void sketchFieldArchers(MeshSketch& sketch) {
    const double spots[3][2] = {{-30, 0}, {0, 9}, {30, 0}};
    for (const auto& spot : spots) {
        sketchFigure(sketch, spot[0], spot[1], Headgear::PointedCap);
        sketchBow(sketch, spot[0] - 12.5, spot[1]);
        sketchQuiver(sketch, spot[0], spot[1]);
    }
    sketch.enlarge(kPartyEnlargement);
}

// The leg is 18 tall with its foot on the ground; x and y are its centre.
void sketchPackMuleLeg(MeshSketch& sketch, double x, double y) {
    sketch.box({x, y, 9}, {1.8, 1.8, 9}, kMuleCoat);
}

void sketchPackMuleHead(MeshSketch& sketch) {
    // Built around the origin and then placed, so that the tilt turns the head about its own
    // centre.
    sketch.box({0, 0, 0}, {6, 3, 3.5}, kMuleCoat, {{40, -4, 33}, {-25, 0, 0}});
    sketch.box({36, -5.5, 39}, {1, 1, 3}, kMuleCoat);
    sketch.box({36, -2.5, 39}, {1, 1, 3}, kMuleCoat);
}

void sketchPackMuleBody(MeshSketch& sketch) {
    // The body's middle line is y = -4. The side bundles lie 9 to either side of it and sink 2.5
    // into the flanks, so no gap shows.
    sketch.ellipsoid({20, -4, 25}, {17, 7.5, 8.5}, 4, 10, kMuleCoat, false);
    sketch.ellipsoid({18, -13, 29}, {8, 4, 6}, 3, 8, kLinen, false);
    sketch.ellipsoid({18, 5, 29}, {8, 4, 6}, 3, 8, kLinen, false);
    sketch.dome({20, -4, 32}, {9, 6, 6}, 3, 8, kCivilization, false);
}

void sketchScoutExpedition(MeshSketch& sketch) {
    sketchFigure(sketch, -34, 0, Headgear::TravelHat);
    sketchFigure(sketch, -12, 9, Headgear::TravelHat);
    sketch.box({-25, 8, 30}, {1, 1, 30}, kWood); // walking staff
    sketchStandard(sketch, 0, 9, 88, 16);
    // The pack mule, loaded with bundles.
    sketchPackMuleBody(sketch);
    for (double legX : kPackMuleLegsX) {
        for (double legY : kPackMuleLegsY) {
            sketchPackMuleLeg(sketch, legX, legY);
        }
    }
    sketchPackMuleHead(sketch);
    sketch.enlarge(kPartyEnlargement);
}

// The negative height turns the dome upside down, so the hull hangs from the deck level down to z
// = 2.
void sketchGalleyHull(MeshSketch& sketch) {
    // A long, low hull, its deck at z = 20, with a bronze ram and a raised stern.
    sketch.dome({0, 0, 20}, {85, 17, -18}, 4, 14, kDarkWood, false);
    sketch.box({0, 0, 21}, {70, 12, 1}, kWood);
    // A cone, its top radius being 0, turned by 90 degrees to lie along the hull.
    sketch.frustum({0, 0, 0}, 3.2, 0, 14, 6, kBronze, {{80, 0, 7}, {-90, 0, 0}});
    sketch.box({0, 0, 0}, {2, 2, 11}, kDarkWood, {{-80, 0, 27}, {35, 0, 0}});
    sketch.box({0, 0, 0}, {1.6, 1.6, 7}, kDarkWood, {{76, 0, 25}, {-20, 0, 0}});
}

// The side is 1 or -1 and mirrors both the position and the tilt. Six oars at steps of 18 run from
// x = -45 to 45.
void sketchGalleyOars(MeshSketch& sketch, double side) {
    for (int i = 0; i < 6; ++i) {
        const double x = -45 + 18 * i;
        sketch.box({0, 0, 0}, {1, 14, 0.8}, kWood, {{x, 28 * side, 15}, {0, 0, 22 * side}});
    }
}

void sketchGalleyRigging(MeshSketch& sketch) {
    sketch.frustum({0, 0, 20}, 2.2, 1.6, 62, 6, kWood);
    sketch.box({0, 0, 77}, {1.4, 30, 1.4}, kWood);
    sketch.box({0, 0, 56}, {0.9, 27, 19}, kCivilization);
    // The stripe reaches from x = 0.8 to 1.6 while the sail ends at 0.9, so it stands out in front
    // instead of sharing the sail's surface.
    sketch.box({1.2, 0, 56}, {0.4, 27, 3}, kLinen);
}

void sketchWarGalley(MeshSketch& sketch) {
    sketchGalleyHull(sketch);
    // These are the oars sketchGalleyOars draws for sides 1 and -1, so keep the measurements of
    // both alike.
    for (int i = 0; i < 6; ++i) {
        const double x = -45 + 18 * i;
        sketch.box({0, 0, 0}, {1, 14, 0.8}, kWood, {{x, 28, 15}, {0, 0, 22}});
        sketch.box({0, 0, 0}, {1, 14, 0.8}, kWood, {{x, -28, 15}, {0, 0, -22}});
    }
    sketchGalleyRigging(sketch);
}

void sketchSiegeShipHull(MeshSketch& sketch) {
    // A broad hull carrying a timber tower and a stone thrower.
    sketch.dome({0, 0, 20}, {72, 26, -18}, 4, 14, kDarkWood, false);
    sketch.box({0, 0, 21}, {58, 19, 1}, kWood);
    sketch.box({-20, 0, 43}, {14, 14, 22}, kWood);
    // The corner blocks stand on the tower's top at z = 65 and overhang its walls by 0.5.
    for (double cx : {-31.0, -9.0}) {
        for (double cy : {-11.0, 11.0}) {
            sketch.box({cx, cy, 68}, {3.5, 3.5, 3}, kDarkWood);
        }
    }
    sketchStandard(sketch, -20, 0, 92, 16);
    sketch.box({30, 0, 25}, {11, 9, 3.5}, kDarkWood);
}

void sketchSiegeShipThrowerArm(MeshSketch& sketch) {
    sketch.box({0, 0, 0}, {1.8, 1.8, 20}, kWood, {{36, 0, 40}, {-40, 0, 0}});
    // The stone sits at the arm's upper end: 20 along a 40 degree tilt from (36, 40) comes to
    // about (49, 55).
    sketch.ellipsoid({49, 0, 55}, {4, 4, 3}, 3, 6, kIron, false);
}

void sketchSiegeShip(MeshSketch& sketch) {
    sketchSiegeShipHull(sketch);
    sketchSiegeShipThrowerArm(sketch);
    // The crossbar belongs to neither part above, so drawing only the hull and the arm leaves it
    // out.
    sketch.box({30, 0, 31}, {2, 10, 2}, kWood);
}

void sketchDugoutExpedition(MeshSketch& sketch) {
    // A hollowed log with two paddlers and a bundle between them.
    sketch.dome({0, 0, 14}, {58, 12, -14}, 3, 12, kWood, false);
    // A thin dark strip just above the rim at z = 14 makes the solid log look hollow.
    sketch.box({0, 0, 14.3}, {48, 8, 0.4}, kDarkWood);
    for (double x : {-24.0, 22.0}) {
        sketch.frustum({x, 0, 12}, 6, 5, 12, 6, kCivilization);
        sketch.ellipsoid({x, 0, 28}, {4.5, 4.5, 5}, 3, 8, kSkin, false);
        sketch.box({0, 0, 0}, {0.8, 0.8, 14}, kWood, {{x + 4, 11, 19}, {0, 0, 35}});
        // The blade meets the lower end of the tilted shaft, about 8 outward and 11 down from the
        // shaft's centre.
        sketch.box({x + 4, 19, 8}, {2.5, 0.6, 4}, kWood);
    }
    sketch.dome({0, 0, 14}, {9, 7, 8}, 3, 8, kLinen, false);
}

} // namespace tavro::platform
