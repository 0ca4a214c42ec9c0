/*
 * Draws a standing figure and the things it carries from simple solids added to a MeshSketch.
 * sketchFigure composes the same part functions that rigs call one by one, so both give the same
 * shape. Boxes are given by centre and half sizes, while frustums and domes grow upward from their
 * base.
 */
#include "Platform/Assets/StandInFigures.h"

#include "Platform/Assets/StandInPalette.h"

namespace tavro::platform {

using namespace palette;

void sketchFigureLeg(MeshSketch& sketch, double x, double y, double side) {
    // A half height of 8 around z = 8 runs from the ground to the hip at 16.
    sketch.box({x + 3.5 * side, y, 8}, {2.6, 2.6, 8}, kLeather);
}

void sketchFigureBody(MeshSketch& sketch, double x, double y) {
    // Spans z = 13 to 36, overlapping the leg tops by 3 units so that no gap opens between them.
    sketch.frustum({x, y, 13}, 9, 6.5, 23, 6, kCivilization);
}

void sketchFigureArm(MeshSketch& sketch, double x, double y, double side) {
    sketch.box({x + 9.5 * side, y, 28}, {2.2, 2.2, 8}, kSkin);
}

void sketchFigureHead(MeshSketch& sketch, double x, double y, Headgear headgear) {
    sketch.ellipsoid({x, y, 42}, {5.5, 5.5, 6}, 4, 8, kSkin, false);
    switch (headgear) {
    case Headgear::Bare:
        break;
    case Headgear::Helmet:
        // Slightly wider than the head's 5.5, so the skin does not show through.
        sketch.dome({x, y, 42.5}, {6.3, 6.3, 6.5}, 3, 8, kBronze, false);
        sketch.box({x, y, 50.5}, {0.9, 5.5, 2.5}, kCivilization);
        break;
    case Headgear::PointedCap:
        sketch.frustum({x, y, 44.5}, 6.2, 0, 10, 6, kLinen);
        break;
    case Headgear::TravelHat:
        sketch.frustum({x, y, 46}, 10.5, 9.5, 1.2, 10, kLeather);
        sketch.dome({x, y, 46.5}, {5.2, 5.2, 4.5}, 3, 8, kLeather, false);
        break;
    }
}

void sketchFigure(MeshSketch& sketch, double x, double y, Headgear headgear) {
    sketchFigureLeg(sketch, x, y, -1);
    sketchFigureLeg(sketch, x, y, 1);
    sketchFigureBody(sketch, x, y);
    sketchFigureArm(sketch, x, y, -1);
    sketchFigureArm(sketch, x, y, 1);
    sketchFigureHead(sketch, x, y, headgear);
}

void sketchShield(MeshSketch& sketch, double x, double y) {
    // The roll of 90 degrees turns the solids' upward axis toward +Y, so the shield is drawn lying
    // flat at the origin. The smaller face stands 0.8 proud of the disc behind it, which leaves a
    // bronze rim 2 units wide.
    const Placement facingViewer{{x, y + 6, 25}, {0, 0, 90}};
    sketch.frustum({0, 0, 0}, 12, 12, 2, 12, kBronze, facingViewer);
    sketch.frustum({0, 0, 0}, 10, 10, 2.8, 12, kCivilization, facingViewer);
    sketch.dome({0, 0, 2.8}, {3, 3, 2}, 2, 8, kBronze, false, facingViewer);
}

void sketchSpear(MeshSketch& sketch, double x, double y) {
    sketch.box({x, y, 42}, {0.9, 0.9, 40}, kWood);
    sketch.frustum({x, y, 82}, 2, 0, 9, 4, kBronze);
}

void sketchBow(MeshSketch& sketch, double x, double y) {
    sketch.box({x, y + 4, 30}, {1, 1, 6}, kWood);
    // The staves tilt by opposite angles, mirrored about the grip at z = 30.
    sketch.box({0, 0, 0}, {1, 1, 7}, kWood, {{x, y + 2.3, 41.5}, {0, 0, -25}});
    sketch.box({0, 0, 0}, {1, 1, 7}, kWood, {{x, y + 2.3, 18.5}, {0, 0, 25}});
    sketch.box({x, y - 1, 30}, {0.3, 0.3, 17}, kLinen);
}

void sketchQuiver(MeshSketch& sketch, double x, double y) {
    sketch.frustum({0, 0, 0}, 3, 3.4, 18, 6, kLeather, {{x + 4, y - 6, 22}, {0, 0, -15}});
}

void sketchStandard(MeshSketch& sketch, double x, double y, double height, double flagLength) {
    sketch.box({x, y, height / 2}, {1.1, 1.1, height / 2}, kDarkWood);
    // The extra 1 starts the flag just inside the pole's half width of 1.1, so the two touch.
    sketch.box({x + flagLength / 2 + 1, y, height - 8}, {flagLength / 2, 0.8, 7.5}, kCivilization);
    sketch.ellipsoid({x, y, height + 1.5}, {2, 2, 2}, 3, 6, kGold, false);
}

} // namespace tavro::platform
