/*
 * Checks the meshes made from mountain ranges, from the bare builder through the cache to the map
 * actor that shows them. MapAround turns hand-made tiles into the heights, visibility, clearings
 * and ranges the builder reads; tests then change those maps and build again. Meshes are compared
 * by a hash over their bytes, so culled, cached and background builds must match a fresh build bit
 * for bit. Background jobs wait on a manual executor until a test runs them, which fixes the
 * moment a build can land.
 */
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Map/MountainRanges.h"
#include "TavroSaga/Map/MountainSurfaceCache.h"
#include "TavroSaga/Map/MountainSurfaces.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Map/TerrainTiles.h"

#include "ReliefFixtures.h"
#include "Support/ManualTaskExecutor.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using namespace relief_fixtures;
using platform::Vector3;

constexpr std::uint8_t kUnknown = presentation_v6::kTileUnknown;

// The map around a hand-made snapshot as the terrain would leave it.
struct MapAround {
    explicit MapAround(const std::vector<MadeTile>& made) : snapshot(snapshotOf(made)) {
        for (const MadeTile& one : made) {
            if (one.visibility != kUnknown) {
                // Tile tops stand at 80 times the elevation: lowland at 0.3 is 24 high, a mountain
                // at 0.95 is 76.
                heights[one.hex] = static_cast<float>(one.elevation * 80.0);
                visibility[one.hex] = one.visibility;
            } else {
                // An unknown tile keeps a height entry of zero but gets no visibility entry. That
                // absence is what marks a hex as unexplored, and tests erase entries to the same
                // effect.
                heights[one.hex] = 0.0f;
            }
        }
        ranges =
            BuildMountainRanges(snapshot, 100.0, [this](HexCoord hex) { return HeightAt(heights, hex); });
    }

    // Reads the maps as they are now, but the ranges stay as the constructor made them. A test
    // that changes heights, visibility or clearings therefore changes only the surroundings, not
    // the mountains.
    MountainSurfaceBuild build(ReliefSampling sampling = ReliefSampling::Culled) const {
        return BuildMountainSurfaceMeshes(ranges, {heights, visibility, clearing}, sampling);
    }

    presentation_v9::PresentationSnapshot snapshot;
    TileHeightMap heights;
    TileVisibilityMap visibility;
    HexSet clearing;
    // Filled last in the constructor, because the height callback reads the finished height map.
    std::vector<MountainRange> ranges;
};

std::vector<MadeTile> ridgeOfFour() {
    std::vector<MadeTile> made = lowlandDisc(4);
    // The four hexes are connected, so they make a single range. (1, -1) touches both (0, 0) and
    // (1, 0), which gives the ridge a bend.
    setTiles(made, {{-1, 0}, {0, 0}, {1, 0}, {1, -1}}, 0.95);
    return made;
}

// FNV-1a over a block of bytes. The running hash goes in and comes out, so calls can be chained
// and the order of the blocks matters.
std::uint64_t fnv(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Every byte the meshes are drawn from: positions, then each corner's normal, tangent, sign, texture
// coordinates and colour.
std::uint64_t hashOf(const MountainSurfaceBuild& build) {
    // The standard 64-bit FNV starting value.
    std::uint64_t hash = 14695981039346656037ull;
    for (const platform::RuntimeMesh& mesh : build.Sections) {
        for (const Vector3& p : mesh.positions()) {
            hash = fnv(hash, &p, sizeof p);
        }
        // Fields are hashed one by one rather than as a whole corner, so padding bytes between
        // them cannot make equal meshes look different.
        for (const platform::MeshCorner& c : mesh.corners()) {
            hash = fnv(hash, &c.vertex, sizeof c.vertex);
            hash = fnv(hash, &c.normal, sizeof c.normal);
            hash = fnv(hash, &c.tangent, sizeof c.tangent);
            hash = fnv(hash, &c.binormalSign, sizeof c.binormalSign);
            hash = fnv(hash, c.uv.data(), sizeof c.uv);
            hash = fnv(hash, &c.color, sizeof c.color);
        }
    }
    return hash;
}

// A wall is a triangle whose normal lies flat in the map plane. The length check keeps out a zero
// normal, whose z is zero too. Only the first corner is read, so the test relies on a wall having
// one normal for the whole triangle.
bool isWall(const platform::RuntimeMesh& mesh, std::uint32_t triangle) {
    return std::abs(mesh.corner(triangle, 0).normal.z) < 1e-6 &&
           mesh.corner(triangle, 0).normal.lengthSquared() > 0.5;
}

// A corner holds an index into the shared positions, not the point itself.
Vector3 vertexOf(const platform::RuntimeMesh& mesh, std::uint32_t triangle, int k) {
    return mesh.positions()[mesh.corner(triangle, k).vertex];
}

std::size_t wallCount(const MountainSurfaceBuild& build) {
    std::size_t walls = 0;
    for (const platform::RuntimeMesh& mesh : build.Sections) {
        for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
            walls += isWall(mesh, t) ? 1 : 0;
        }
    }
    return walls;
}

TEST(MountainSurfaceTest, CulledAndFullSamplingGiveTheSameBuffersAndRebuildsAreByteIdentical) {
    const MapAround first(ridgeOfFour());
    const MountainSurfaceBuild culled = first.build();
    // Makes sure there is a mesh of real size, since two empty builds would also hash alike.
    EXPECT_GT(culled.TriangleCounts[0] + culled.TriangleCounts[1], 1000u);
    EXPECT_EQ(hashOf(culled), hashOf(first.build(ReliefSampling::Exhaustive)));
    // A second map made from scratch shows that the bytes depend on the tiles alone and not on
    // anything kept from the first build.
    const MapAround second(ridgeOfFour());
    EXPECT_EQ(hashOf(culled), hashOf(second.build()));
    EXPECT_EQ(culled.ReliefSurfaceHeights, second.build().ReliefSurfaceHeights);
    for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
        EXPECT_EQ(culled.TriangleCounts[s], culled.Sections[s].triangleCount());
    }
}

// The refresh skips the rebuild for clearings that reach no range: every clearing that changes the meshes
// must be one the check says reaches them.
TEST(MountainSurfaceTest, OnlyAClearingThatReachesARangeChangesItsMeshes) {
    MapAround map(ridgeOfFour());
    // The hash with no clearing at all, against which each single clearing is compared.
    const std::uint64_t open = hashOf(map.build());
    std::size_t reached = 0;
    std::size_t changed = 0;
    for (const auto& [hex, height] : map.heights) {
        // Replaces the set, so exactly one hex is cleared at a time.
        map.clearing = {hex};
        const bool reaches = ClearingReachesRanges(map.ranges, hex);
        const bool changes = hashOf(map.build()) != open;
        // The check may say a clearing reaches a range when no mesh changes, which costs a
        // needless rebuild. It may not miss one that does change a mesh, or the refresh would keep
        // a stale surface.
        EXPECT_TRUE(reaches || !changes) << hex.q << "," << hex.r;
        reached += reaches ? 1 : 0;
        changed += changes ? 1 : 0;
    }
    // At least one clearing must change the meshes, or the implication above would hold for
    // nothing.
    EXPECT_GT(changed, 0u);
    // The far side of the disc is out of reach: those clearings cost no rebuild.
    EXPECT_LT(reached, map.heights.size());
}

TEST(MountainSurfaceTest, TheCacheBuildsAgainOnlyTheRangeWhoseSurroundingsChangedAndGivesTheSameMeshes) {
    std::vector<MadeTile> made = lowlandDisc(8);
    // The ranges lie eight hexes apart, so a change beside one leaves the surroundings of the
    // other alone.
    setTiles(made, {{-5, 0}, {-4, 0}}, 0.95);
    setTiles(made, {{4, 0}, {5, 0}}, 0.95);
    MapAround map(made);
    ASSERT_EQ(map.ranges.size(), 2u);
    MountainSurfaceCache cache;
    const auto build = [&] { return cache.Build(map.ranges, {map.heights, map.visibility, map.clearing}); };
    EXPECT_EQ(hashOf(build()), hashOf(map.build()));
    // The cache starts empty, so the first build makes both ranges.
    EXPECT_EQ(cache.GetRangesBuiltLast(), 2u);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::size_t rebuilt;
    };
    // The cases run in order on the same map and add up: the erased hex of the third case is still
    // unexplored in the last one. Moving a case changes the counts expected after it.
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"a clearing beside the western range",
         [&] {
             map.clearing.insert({-6, 0});
         },
         1},
        {"a hex west of it unexplored",
         [&] {
             // This hex is two steps from the nearest mountain at (-5, 0), and its loss still has
             // to rebuild the range.
             map.visibility.erase({-7, 0});
         },
         1},
        {"hexes beside both ranges out of view but still explored",
         [&] {
             // In view and remembered both count as explored, so neither range is built again.
             map.visibility[{-6, 1}] = presentation_v6::kTileDiscovered;
             map.visibility[{6, -1}] = presentation_v6::kTileDiscovered;
         },
         0},
        {"a clearing beside each range",
         [&] {
             // Assigning the set also drops the earlier clearing at (-6, 0), so the western range
             // changes on both of its ends.
             map.clearing = {{-3, 0}, {6, 0}};
         },
         2},
        {"a tile top raised by the eastern range",
         [&] {
             map.heights[{6, -1}] += 5.0f;
         },
         1},
    };
    for (const Case& one : cases) {
        one.change();
        const MountainSurfaceBuild cached = build();
        const MountainSurfaceBuild fresh = map.build();
        EXPECT_EQ(hashOf(cached), hashOf(fresh)) << one.what;
        EXPECT_EQ(cached.TriangleCounts, fresh.TriangleCounts) << one.what;
        EXPECT_EQ(cached.ReliefSurfaceHeights, fresh.ReliefSurfaceHeights) << one.what;
        EXPECT_EQ(cache.GetRangesBuiltLast(), one.rebuilt) << one.what;
        // The heights can be had without building meshes, and must then equal those that come with
        // a full build.
        EXPECT_EQ(MountainReliefSurfaceHeights(map.ranges, {map.heights, map.visibility, map.clearing}),
                  fresh.ReliefSurfaceHeights)
            << one.what;
    }
}

TEST(MountainSurfaceTest, ABackgroundBuildLandsOnceEveryChangedRangeIsBuiltAndGivesTheMeshesOfABuildHere) {
    std::vector<MadeTile> made = lowlandDisc(8);
    setTiles(made, {{-5, 0}, {-4, 0}}, 0.95);
    setTiles(made, {{4, 0}, {5, 0}}, 0.95);
    MapAround map(made);
    ASSERT_EQ(map.ranges.size(), 2u);
    // Holds the queued jobs until RunAll, so the checks before that call see a build that is
    // surely unfinished.
    testing::FManualTaskExecutor workers;
    MountainSurfaceCache cache;
    const auto start = [&] {
        cache.StartBuild(workers, map.ranges, {map.heights, map.visibility, map.clearing});
    };
    start();
    // One job for each range to be built.
    EXPECT_EQ(workers.Jobs.size(), 2u);
    EXPECT_FALSE(cache.TakeFinishedBuild());
    workers.RunAll();
    std::optional<MountainSurfaceBuild> landed = cache.TakeFinishedBuild();
    ASSERT_TRUE(landed);
    EXPECT_EQ(hashOf(*landed), hashOf(map.build()));
    // A finished build is handed out once; taking it again gives nothing.
    EXPECT_FALSE(cache.TakeFinishedBuild());
    EXPECT_TRUE(cache.IsCurrent(map.ranges, {map.heights, map.visibility, map.clearing}));

    // The builds go on while the map changes beside them; asking again for the same meshes starts none.
    map.clearing.insert({-6, 0});
    start();
    start();
    // The first job list was emptied by RunAll. The second start finds the western range already
    // being built for the same surroundings and queues nothing more.
    EXPECT_EQ(workers.Jobs.size(), 1u);
    EXPECT_FALSE(cache.IsCurrent(map.ranges, {map.heights, map.visibility, map.clearing}));
    EXPECT_FALSE(cache.TakeFinishedBuild());
    // The map changes again before the build ends: the one under way is left, and its result never shows.
    map.clearing = {{6, 0}};
    start();
    // Both ranges count: the eastern one has a new clearing, and the western one has lost its
    // clearing while the build with it was still under way.
    EXPECT_EQ(cache.GetRangesBuiltLast(), 2u);
    // Runs the abandoned job as well as the new ones, so the hash below would differ if the
    // abandoned result were used.
    workers.RunAll();
    landed = cache.TakeFinishedBuild();
    ASSERT_TRUE(landed);
    EXPECT_EQ(hashOf(*landed), hashOf(map.build()));
    EXPECT_EQ(landed->ReliefSurfaceHeights, map.build().ReliefSurfaceHeights);
}

TEST(MountainSurfaceTest, EveryMountainHexGetsItsReliefSurfaceAboveItsTile) {
    const MapAround map(ridgeOfFour());
    const MountainSurfaceBuild build = map.build();
    ASSERT_EQ(build.ReliefSurfaceHeights.size(), 4u);
    for (const HexCoord hex : map.ranges.front().Hexes) {
        // The relief surface has to stand strictly above the stored tile height, which is 76 here.
        EXPECT_GT(build.ReliefSurfaceHeights.at(hex), map.heights.at(hex)) << hex.q << "," << hex.r;
    }
}

TEST(MountainSurfaceTest, AClearedRangeEmitsNothing) {
    MapAround map(ridgeOfFour());
    for (const auto& [hex, height] : map.heights) {
        // The clearing covers the whole disc, mountains included, so no hex is left to carry a
        // surface.
        map.clearing.insert(hex);
    }
    const MountainSurfaceBuild build = map.build();
    for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
        EXPECT_EQ(build.TriangleCounts[s], 0u);
        EXPECT_EQ(build.Sections[s].triangleCount(), 0u);
    }
}

TEST(MountainSurfaceTest, AnUnexploredNeighbourGetsARockWallDownToTheTileTopAndNoSurface) {
    // Mountains all around (1, 0), so that the surface stands above the tile tops along its rim.
    std::vector<MadeTile> made = lowlandDisc(3);
    setTiles(made, {{1, 0}, {2, 0}, {2, -1}, {1, -1}, {0, 0}, {0, 1}, {1, 1}}, 0.95);
    const MapAround open(made);
    // With all seven hexes explored the surface runs on without an edge, so there are no walls to
    // confuse with those counted later.
    EXPECT_EQ(wallCount(open.build()), 0u);

    // The centre hex of the group becomes unknown while its six mountain neighbours stay.
    setTiles(made, {{1, 0}}, 0.95, kUnknown);
    const MapAround walled(made);
    const MountainSurfaceBuild build = walled.build();
    const platform::RuntimeMesh& rock = build.Sections[0];
    const MapPlaneVector unknown = HexCentreOnPlane({1, 0});
    std::size_t walls = 0;
    double lowestOnTheMountain = 1e9;
    for (std::uint32_t t = 0; t < rock.triangleCount(); ++t) {
        if (!isWall(rock, t)) {
            continue;
        }
        ++walls;
        for (int k = 0; k < 3; ++k) {
            const Vector3 p = vertexOf(rock, t, k);
            // Every wall stands on the rim of the unexplored hex.
            double rim = 0.0;
            for (int side = 0; side < 6; ++side) {
                const double angle = side * std::numbers::pi / 3.0;
                // The largest reach along the six side directions is the distance from the hex
                // centre measured square to its sides. On the rim it equals the half column step,
                // wherever along a side the point lies.
                rim =
                    std::max(rim, (p.x - unknown.x) * std::cos(angle) + (p.y - unknown.y) * std::sin(angle));
            }
            EXPECT_NEAR(rim, kHexHalfColumnStep, 0.2);
            // Picks the side shared with the mountain (0, 0). A side runs from -50 to 50 in y, so
            // the limit of 45 leaves out the ends, where walls of neighbouring sides meet.
            if (std::abs(p.x - kHexHalfColumnStep) < 0.2 && std::abs(p.y) < 45.0) {
                lowestOnTheMountain = std::min(lowestOnTheMountain, p.z);
            }
        }
    }
    EXPECT_GT(walls, 0u);
    // The loop counted the first section only; an equal total shows that no other section holds a
    // wall.
    EXPECT_EQ(wallCount(build), walls);
    // The mountain's own wall reaches down to its tile top.
    EXPECT_FLOAT_EQ(static_cast<float>(lowestOnTheMountain), 0.95f * 80.0f + kTileTopRise);

    for (const platform::RuntimeMesh& mesh : build.Sections) {
        for (std::uint32_t t = 0; t < mesh.triangleCount(); ++t) {
            if (isWall(mesh, t)) {
                continue;
            }
            const Vector3 centroid =
                (vertexOf(mesh, t, 0) + vertexOf(mesh, t, 1) + vertexOf(mesh, t, 2)) / 3.0;
            // The centroid is tested because corners of a neighbour's triangle may lie exactly on
            // the shared rim, where the hex lookup could go either way.
            ASSERT_NE(WorldToHex(centroid.x, centroid.y, 100.0f), (HexCoord{1, 0}));
        }
    }
}

TEST(MountainSurfaceTest, AClearingHexKeepsTheSurfaceFlatAtItsTileTop) {
    MapAround map(ridgeOfFour());
    const HexCoord clearing{2, 0};
    const MapPlaneVector centre = HexCentreOnPlane(clearing);
    // The lowland tile top at 0.3 x 80 = 24, plus the small rise the surface keeps above it.
    const float flat = map.heights.at(clearing) + kTileTopRise;
    const auto countNear = [&](const MountainSurfaceBuild& build, bool raisedOnly) {
        std::size_t count = 0;
        for (const platform::RuntimeMesh& mesh : build.Sections) {
            for (const Vector3& p : mesh.positions()) {
                // A circle of 100 passes through the hex corners and so reaches up to 13.4 past
                // the sides, into the edge of the neighbours as well.
                if (std::hypot(p.x - centre.x, p.y - centre.y) < 100.0 && (!raisedOnly || p.z > flat)) {
                    ++count;
                }
            }
        }
        return count;
    };
    // The ridge must raise the surface here before the clearing, or the zero afterwards would
    // prove nothing.
    EXPECT_GT(countNear(map.build(), true), 0u);
    map.clearing.insert(clearing);
    const MountainSurfaceBuild cleared = map.build();
    EXPECT_EQ(countNear(cleared, true), 0u);
}

TEST(MountainSurfaceTest, ClippingKeepsThePartInsideTheHexAndDropsRepeatedPoints) {
    // The side of hex (0, 0) that faces +X lies along this x.
    constexpr double kSide = 86.60254037844386;
    struct Case {
        const char* name;
        std::array<Vector3, 3> triangle;
        std::vector<Vector3> kept;
    };
    const std::vector<Case> cases = {
        {"inside", {{{0, 0, 5}, {40, 0, 5}, {0, 40, 9}}}, {{0, 0, 5}, {40, 0, 5}, {0, 40, 9}}},
        {"outside", {{{200, 0, 5}, {260, 0, 5}, {200, 40, 5}}}, {}},
        {"no area", {{{0, 0, 5}, {10, 0, 5}, {20, 0, 5}}}, {}},
        // The first corner lies on the side and the last edge comes back to it: the cut repeats it at the
        // end of the ring, so the first point goes.
        {"first corner on a side",
         {{{kSide, 0, 5}, {0, 0, 5}, {120, 30, 5}}},
         {{0, 0, 5}, {kSide, 30.0 * kSide / 120.0, 5}, {kSide, 0, 5}}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> clipped = ClipTriangleToHex(c.triangle, {0, 0}, 100.0);
        // Also stops the test before the loop could index past the expected points. In the last
        // case the edge from (0, 0) to (120, 30) meets the side at y = 30 x 86.60 / 120 = 21.65.
        ASSERT_EQ(clipped.size(), c.kept.size()) << c.name;
        for (std::size_t i = 0; i < clipped.size(); ++i) {
            EXPECT_NEAR(clipped[i].x, c.kept[i].x, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(clipped[i].y, c.kept[i].y, 1e-6) << c.name << " " << i;
            EXPECT_NEAR(clipped[i].z, c.kept[i].z, 1e-6) << c.name << " " << i;
        }
    }
}

class MountainPublishingTest : public ::testing::Test {
protected:
    // The actor is spawned before the world begins play, and it is a reference to an object
    // reached through the world.
    MountainPublishingTest()
        : actor(world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets)) {
        world.beginPlay();
    }

    // The order matches kMountainMeshPrefixes, because the test uses one index for both.
    std::array<platform::InstancedMeshComponent*, 4> components() const {
        return {actor.MountainRock, actor.MountainMid, actor.MountainSnow, actor.MountainRidge};
    }

    // Declared before the world so that it is made first and destroyed last; the actor is spawned
    // with a reference to it.
    platform::AssetRegistry assets;
    platform::World world;
    ATavroHexMapActor& actor;
};

TEST_F(MountainPublishingTest, EachBuiltSectionGetsAFreshlyNamedMeshAndOneInstance) {
    MapAround map(ridgeOfFour());
    // The actor reads its own copies of these maps. Later steps change the actor's visibility
    // while the ranges passed in stay the same.
    actor.TileHeights = map.heights;
    actor.TileVisibility = map.visibility;
    // Checks what is on show after a given number of builds. The counter becomes the suffix of the
    // mesh names, so a section of the third build is named with its prefix and "_3".
    const auto expectPublished = [&](int build, const char* what) {
        EXPECT_EQ(actor.MountainBuildCounter, build) << what;
        int built = 0;
        for (std::size_t s = 0; s < 4; ++s) {
            platform::InstancedMeshComponent* component = components()[s];
            // A section without triangles may have no mesh, and then it must have no instance
            // either.
            if (component->mesh() == nullptr) {
                EXPECT_EQ(component->instanceCount(), 0u) << what;
                continue;
            }
            ++built;
            EXPECT_EQ(component->mesh()->name(),
                      std::string(kMountainMeshPrefixes[s]) + "_" + std::to_string(build))
                << what;
            // Has to hold before the instance is read below. A failure here leaves the lambda, not
            // the whole test.
            ASSERT_EQ(component->instanceCount(), 1u) << what;
            EXPECT_TRUE(component->instanceTransform(0)->nearlyEquals(platform::Transform::identity(), 0.0));
            EXPECT_EQ(std::vector<float>(component->customData(0).begin(), component->customData(0).end()),
                      (std::vector<float>{0.85f, 1.0f}))
                << what;
        }
        EXPECT_GE(built, 2) << what;
        EXPECT_EQ(actor.MountainRockMesh, actor.MountainRock->mesh()) << what;
        EXPECT_EQ(actor.ReliefSurfaceHeights.size(), 4u) << what;
    };
    actor.BuildMountainSurfaces(map.ranges);
    expectPublished(1, "the first build");
    // The same ranges in the same surroundings keep their meshes: nothing is uploaded again.
    const std::shared_ptr<const platform::StaticMesh> first = actor.MountainRockMesh;
    actor.BuildMountainSurfaces(map.ranges);
    expectPublished(1, "the same build again");
    // The same pointer, not just an equal mesh, shows that the old one was kept.
    EXPECT_EQ(actor.MountainRockMesh, first);
    actor.TileVisibility[{2, -1}] = presentation_v6::kTileDiscovered;
    actor.BuildMountainSurfaces(map.ranges);
    expectPublished(1, "a hex beside the ridge out of view");
    actor.TileVisibility.erase({2, -1});
    actor.BuildMountainSurfaces(map.ranges);
    expectPublished(2, "a hex beside the ridge unexplored");

    // Built in the background, the meshes shown stay until the new ones land; the heights change at once.
    testing::FManualTaskExecutor workers;
    actor.BuildMountainsOn(workers);
    actor.TileVisibility.erase({2, 0});
    actor.BuildMountainSurfaces(map.ranges, true);
    ASSERT_EQ(workers.Jobs.size(), 1u);
    // The counter and the mesh names still belong to build 2 while the job waits.
    expectPublished(2, "a background build under way");
    // Taken before the job runs, and compared after landing to show that publishing the meshes
    // does not move the heights again.
    const TileHeightMap heightsAtOnce = actor.ReliefSurfaceHeights;
    workers.RunAll();
    actor.PublishFinishedMountains();
    expectPublished(3, "a background build landed");
    EXPECT_EQ(actor.ReliefSurfaceHeights, heightsAtOnce);
    // A full refresh's build never waits for the workers.
    actor.TileVisibility.erase({-2, 1});
    actor.BuildMountainSurfaces(map.ranges, false);
    EXPECT_TRUE(workers.Jobs.empty());
    expectPublished(4, "a build here with workers at hand");

    // With no ranges the actor takes down meshes, instances and heights in one call.
    actor.BuildMountainSurfaces({});
    for (platform::InstancedMeshComponent* component : components()) {
        EXPECT_EQ(component->mesh(), nullptr);
        EXPECT_EQ(component->instanceCount(), 0u);
    }
    EXPECT_EQ(actor.MountainRockMesh, nullptr);
    EXPECT_TRUE(actor.ReliefSurfaceHeights.empty());
}

} // namespace
} // namespace tavro::saga
