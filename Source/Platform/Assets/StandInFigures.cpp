#include "Platform/Assets/StandInFigures.h"

#include "Platform/Assets/StandInPalette.h"

namespace tavro::platform {

using namespace palette;

void sketchFigure(MeshSketch& sketch, double x, double y, Headgear headgear) {
    sketch.box({x - 3.5, y, 8}, {2.6, 2.6, 8}, kLeather);
    sketch.box({x + 3.5, y, 8}, {2.6, 2.6, 8}, kLeather);
    sketch.frustum({x, y, 13}, 9, 6.5, 23, 6, kCivilization);
    sketch.box({x - 9.5, y, 28}, {2.2, 2.2, 8}, kSkin);
    sketch.box({x + 9.5, y, 28}, {2.2, 2.2, 8}, kSkin);
    sketch.ellipsoid({x, y, 42}, {5.5, 5.5, 6}, 4, 8, kSkin, false);
    switch (headgear) {
    case Headgear::Bare:
        break;
    case Headgear::Helmet:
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

void sketchStandard(MeshSketch& sketch, double x, double y, double height, double flagLength) {
    sketch.box({x, y, height / 2}, {1.1, 1.1, height / 2}, kDarkWood);
    sketch.box({x + flagLength / 2 + 1, y, height - 8}, {flagLength / 2, 0.8, 7.5}, kCivilization);
    sketch.ellipsoid({x, y, height + 1.5}, {2, 2, 2}, 3, 6, kGold, false);
}

} // namespace tavro::platform
