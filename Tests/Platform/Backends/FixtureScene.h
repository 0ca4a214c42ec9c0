#pragma once

#include "Platform/Backends/RenderView.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/World.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavro::platform::fixture {

inline constexpr int kPictureWidth = 1280;
inline constexpr int kPictureHeight = 720;

// What a point of the picture should show.
enum class Expected { Land, Water, RedModel, GreenShape, StandIn };

struct SamplePoint {
    std::string what;
    Vector3 world;
    Expected expected;
};

// A small patch of map in a world of its own, seen through the player's camera from the map's view
// direction at 1280 x 720: land columns east of q = 0 rising eastward with a coast on their west side and
// sea west of it (instanced hex prisms with the land and water materials), a red model and a green basic
// shape, and, when asked for, three stand-in models of the assets.
struct FixtureWorld {
    std::unique_ptr<World> world;
    std::vector<SamplePoint> samples;
};

FixtureWorld makeFixtureWorld(bool withStandIns);
// The view and the projection of the fixture world's own camera.
RenderView fixtureView(const World& world);
std::optional<Vector2> fixtureProject(const World& world, const Vector3& point);
// The hex column every tile instance shares: a prism with top at 0.16 and an inner top ring at 0.62.
std::shared_ptr<const StaticMesh> makeHexPrism();

} // namespace tavro::platform::fixture
