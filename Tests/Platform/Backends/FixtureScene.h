#pragma once

#include "Platform/Backends/RenderFrame.h"

#include <array>
#include <string>
#include <vector>

namespace tavro::platform::fixture {

// What a point of the picture should show.
enum class Expected { Land, Water, RedModel, GreenShape };

struct SamplePoint {
    std::string what;
    std::array<double, 3> world;
    Expected expected;
};

// A small patch of map: land columns east of q = 0 rising eastward with a coast on their west side, sea
// west of it, and two stand-in models on the land. The camera is set from outside.
struct FixtureScene {
    std::vector<RenderBatch> batches;
    std::vector<SamplePoint> samples;
    // The stand-in models of the assets, drawn by the default program, and a point on each.
    std::vector<RenderBatch> standIns;
    std::vector<SamplePoint> standInSamples;
};

FixtureScene makeFixtureScene();
// The hex column every tile instance shares: a prism with top at 0.16 and an inner top ring at 0.62.
std::shared_ptr<const StaticMesh> makeHexPrism();

} // namespace tavro::platform::fixture
