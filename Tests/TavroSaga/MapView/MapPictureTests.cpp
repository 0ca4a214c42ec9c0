// The campaign's map drawn off-screen through the game's own start-up, camera and renderer.
#include "MapViewStage.h"

#include "Support/TestOutputFolder.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Framework/TavroGameMode.h"
#include "TavroSaga/Framework/TavroSagaModule.h"
#include "TavroSaga/Geometry/HexLayout.h"
#include "TavroSaga/Geometry/PlanarPlacement.h"
#include "TavroSaga/Geometry/TileVariation.h"
#include "TavroSaga/Map/MountainRanges.h"
#include "TavroSaga/Map/RiverSegments.h"
#include "TavroSaga/Map/TavroHexMapActor.h"
#include "TavroSaga/Map/TerrainTiles.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Support/SaveFolderScope.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/SceneRenderer.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/WorldRenderView.h"
#include "Platform/Backends/WorldScene.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/World.h"

#include "World/BiomeClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using presentation_v9::PresentationSnapshot;
using presentation_v9::PresentationTile;

constexpr int kPictureWidth = testing::kMapPictureWidth;
constexpr int kPictureHeight = testing::kMapPictureHeight;
// Points this close to the picture's edge are framed instead.
constexpr double kEdgeMargin = 60.0;
constexpr int kRiverReachPixels = 3;
// A channel that moves by more than this between two pictures shows something else.
constexpr int kClearColourChange = 20;
constexpr std::size_t kRiverTilesTried = 12;
constexpr std::uint8_t kSecondCivilization = 2;
constexpr std::uint8_t kVisibleTile = static_cast<std::uint8_t>(TileSight::InView);
constexpr std::uint8_t kWaterTerrain = 16;
constexpr std::uint8_t kLandTerrain = 17;

enum class Feature { Land, Sea, River, Mountain };

const char* featureName(Feature feature) {
    switch (feature) {
    case Feature::Land:
        return "land";
    case Feature::Sea:
        return "sea";
    case Feature::River:
        return "river";
    case Feature::Mountain:
        return "mountain";
    }
    return "";
}

// Colours of the written picture (gamma applied).
bool looksLike(Feature feature, std::span<const std::uint8_t, 4> p) {
    const int r = p[0];
    const int g = p[1];
    const int b = p[2];
    switch (feature) {
    case Feature::Land:
        return r > b + 20 && r + g + b > 240;
    case Feature::Sea:
        // Grey-teal, lighter than the unexplored backdrop's navy.
        return g > r + 15 && b > r + 15 && r + g + b > 150;
    case Feature::River:
        // Shallow water: a bright teal, greener than the sea.
        return g > r + 40 && b > r + 35;
    case Feature::Mountain:
        // Rock, scree or snow: never greener than red, never bluer than green.
        return g <= r + 6 && b <= g + 6 && r > 40;
    }
    return false;
}

using GameStage = testing::FMapViewStage;

bool isOccupied(const PresentationSnapshot& snapshot, HexCoord hex) {
    return std::ranges::any_of(snapshot.settlements, [&](const auto& s) { return s.location == hex; }) ||
           std::ranges::any_of(snapshot.explorers, [&](const auto& e) { return e.location == hex; }) ||
           std::ranges::any_of(snapshot.units, [&](const auto& u) { return u.location == hex; });
}

// Trees, dunes and tundra stand on tiles of other biomes and would hide the ground (or a river).
bool isSceneryFree(const PresentationTile& tile) {
    const std::uint8_t biome = ClassifyTileBiome(tile);
    return biome == static_cast<std::uint8_t>(tavro::BiomeClass::Grassland) ||
           biome == static_cast<std::uint8_t>(tavro::BiomeClass::DrySteppe);
}

// A tile whose known neighbours pass the test too, so nothing of a neighbour (a coast, a slope) reaches its
// centre.
bool isInnerTile(const PresentationSnapshot& snapshot, const PresentationTile& tile,
                 const std::function<bool(const PresentationTile&)>& test) {
    const auto find = [&](HexCoord hex) {
        return std::ranges::find_if(snapshot.tiles, [&](const PresentationTile& t) { return t.hex == hex; });
    };
    return test(tile) && std::ranges::all_of(HexNeighbourOffsets, [&](HexCoord offset) {
               const auto neighbour = find({tile.hex.q + offset.q, tile.hex.r + offset.r});
               return neighbour == snapshot.tiles.end() || neighbour->visibility == 0 || test(*neighbour);
           });
}

// The world points of each feature in view, nearest the start hex first.
using Site = std::vector<platform::Vector3>;
std::vector<Site> featurePoints(const GameStage& stage, Feature feature, HexCoord start) {
    const PresentationSnapshot& snapshot = stage.snapshot();
    const ATavroHexMapActor& map = *stage.map;
    std::vector<std::pair<std::uint32_t, Site>> found;
    const auto add = [&](HexCoord hex, platform::Vector3 point) {
        found.emplace_back(hexDistance(hex, start), Site{point});
    };
    const auto ground = [&](HexCoord hex) {
        const MapPlaneVector centre = HexCentreOnPlane(hex);
        return platform::Vector3{centre.x, centre.y, map.GetTileHeight(hex) + kTileTopRise};
    };
    std::vector<MountainRange> ranges = BuildMountainRanges(snapshot, kMapHexSize, map.TileHeightCallback());
    const auto isMountain = [&](HexCoord hex) {
        return std::ranges::any_of(ranges, [&](const MountainRange& range) {
            return std::ranges::find(range.Hexes, hex) != range.Hexes.end();
        });
    };
    switch (feature) {
    case Feature::Land: {
        const auto openLand = [&](const PresentationTile& t) {
            return t.visibility == kVisibleTile && t.terrainClass == kLandTerrain && t.riverSize == 0 &&
                   !isMountain(t.hex) && isSceneryFree(t);
        };
        const auto lowLand = [&](const PresentationTile& t) {
            return t.terrainClass == kLandTerrain && !isMountain(t.hex);
        };
        for (const PresentationTile& tile : snapshot.tiles) {
            if (openLand(tile) && isInnerTile(snapshot, tile, lowLand) && !isOccupied(snapshot, tile.hex)) {
                add(tile.hex, ground(tile.hex));
            }
        }
        break;
    }
    case Feature::Sea:
        for (const PresentationTile& tile : snapshot.tiles) {
            if (tile.visibility == kVisibleTile && isInnerTile(snapshot, tile, [](const PresentationTile& t) {
                    return t.terrainClass == kWaterTerrain;
                })) {
                add(tile.hex, ground(tile.hex));
            }
        }
        break;
    case Feature::River: {
        // Every piece of each river tile's ribbon, where the map itself lays them: the ground may rise over
        // some of them.
        const std::vector<FTavroRiverSegment> segments =
            BuildRiverSegments(snapshot, kMapHexSize, map.TileHeightCallback());
        for (const PresentationTile& tile : snapshot.tiles) {
            if (tile.visibility != kVisibleTile || tile.riverSize == 0 || isMountain(tile.hex)) {
                continue;
            }
            std::vector<platform::Vector3> pieces;
            for (const FTavroRiverSegment& segment : segments) {
                const platform::Vector3 at = segment.CueTransform.location;
                if (WorldToHex(at.x, at.y, static_cast<float>(kMapHexSize)) == tile.hex) {
                    pieces.push_back(at);
                }
            }
            if (!pieces.empty()) {
                found.emplace_back(hexDistance(tile.hex, start), pieces);
            }
        }
        break;
    }
    case Feature::Mountain:
        for (const MountainRange& range : ranges) {
            for (HexCoord hex : range.Hexes) {
                const auto relief = map.ReliefSurfaceHeights.find(hex);
                const auto sight = map.TileVisibility.find(hex);
                if (relief != map.ReliefSurfaceHeights.end() && sight != map.TileVisibility.end() &&
                    sight->second == kVisibleTile) {
                    const MapPlaneVector centre = HexCentreOnPlane(hex);
                    add(hex, {centre.x, centre.y, relief->second + kTileTopRise});
                }
            }
        }
        break;
    }
    std::ranges::stable_sort(found, {}, &std::pair<std::uint32_t, Site>::first);
    std::vector<Site> points;
    for (const auto& entry : found) {
        points.push_back(entry.second);
    }
    return points;
}

HexCoord partyLocation(const GameStage& stage) {
    const auto& parties = stage.snapshot().explorers;
    return parties.empty() ? HexCoord{} : parties.front().location;
}

// Explores by the core's own commands until the map shows the feature in view: each turn the first party
// walks to the reachable known land tile not walked before with the most unknown hexes around it; then the
// turn ends.
void exploreUntilKnown(GameStage& stage, Feature feature) {
    constexpr int kMostTurns = 40;
    // Several river tiles, since ground rises over parts of some ribbons.
    const std::size_t wanted = feature == Feature::River ? kRiverTilesTried / 4 : 1;
    constexpr std::uint32_t kFarthestStep = 3;
    HexSet walked;
    for (int turn = 0;
         turn < kMostTurns && featurePoints(stage, feature, partyLocation(stage)).size() < wanted; ++turn) {
        const PresentationSnapshot& snapshot = stage.snapshot();
        if (snapshot.explorers.empty()) {
            return;
        }
        const presentation_v9::PresentationExplorer party = snapshot.explorers.front();
        walked.insert(party.location);
        HexSet known;
        for (const PresentationTile& tile : snapshot.tiles) {
            if (tile.visibility != 0) {
                known.insert(tile.hex);
            }
        }
        std::vector<std::pair<int, HexCoord>> destinations;
        for (const PresentationTile& tile : snapshot.tiles) {
            const std::uint32_t away = hexDistance(tile.hex, party.location);
            if (tile.visibility == 0 || tile.terrainClass != kLandTerrain || away == 0 ||
                away > kFarthestStep) {
                continue;
            }
            int unknown = 0;
            for (int dq = -2; dq <= 2; ++dq) {
                for (int dr = -2; dr <= 2; ++dr) {
                    const HexCoord near{tile.hex.q + dq, tile.hex.r + dr};
                    unknown += hexDistance(near, tile.hex) <= 2 && !known.contains(near) ? 1 : 0;
                }
            }
            destinations.emplace_back(-unknown, tile.hex);
        }
        std::ranges::sort(destinations);
        FTavroCampaignSession& session = *stage.controller->GetCampaignSession();
        for (const auto& [score, hex] : destinations) {
            if (session.Submit(tavro::MoveExplorerPayload{party.id, hex})) {
                break;
            }
        }
        ASSERT_TRUE(session.Submit(tavro::EndTurnPayload{}));
        stage.controller->RefreshPresentation(false);
    }
}

std::optional<platform::Vector2> inPicture(const GameStage& stage, const platform::Vector3& point) {
    std::optional<platform::Vector2> screen = stage.controller->pixelOf(point);
    if (!screen || screen->x < kEdgeMargin || screen->y < kEdgeMargin ||
        screen->x >= kPictureWidth - kEdgeMargin || screen->y >= kPictureHeight - kEdgeMargin) {
        return std::nullopt;
    }
    return screen;
}

// Whether one of the site's points shows the feature; a ribbon is a few pixels wide, so a river may show
// anywhere within them.
bool showsFeature(const GameStage& stage, const platform::Texture& picture, Feature feature,
                  const Site& site) {
    const int reach = feature == Feature::River ? kRiverReachPixels : 0;
    for (const platform::Vector3& point : site) {
        const std::optional<platform::Vector2> screen = inPicture(stage, point);
        for (int dy = -reach; screen && dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                if (looksLike(feature, picture.pixel(static_cast<std::uint32_t>(screen->x + dx),
                                                     static_cast<std::uint32_t>(screen->y + dy)))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The map's parts that draw the feature. Land is every kind of ground column with its woods and scenery, so
// that where it is hidden the backdrop or the sea shows through, never the side of another column.
std::vector<platform::SceneComponent*> featureComponents(ATavroHexMapActor& map, Feature feature) {
    switch (feature) {
    case Feature::Land: {
        std::vector<platform::SceneComponent*> land = {map.LandTiles, map.SteppeTiles,   map.DesertTiles,
                                                       map.HillTiles, map.MountainTiles, map.LegacyTiles};
        land.insert(land.end(), map.BiomeComponents.begin(), map.BiomeComponents.end());
        land.insert(land.end(), map.SceneryComponents.begin(), map.SceneryComponents.end());
        return land;
    }
    case Feature::Sea:
        return {map.OceanTiles, map.CoastTiles};
    case Feature::River:
        return {map.PersistentRiverCues, map.PersistentRiverBanks};
    case Feature::Mountain:
        return {map.MountainRock, map.MountainMid, map.MountainSnow, map.MountainRidge};
    }
    return {};
}

void setFeatureShown(ATavroHexMapActor& map, Feature feature, bool shown) {
    for (platform::SceneComponent* component : featureComponents(map, feature)) {
        component->setVisibility(shown);
    }
}

std::optional<std::array<std::uint8_t, 3>> colourAt(const GameStage& stage, const platform::Texture& picture,
                                                    const platform::Vector3& point) {
    const std::optional<platform::Vector2> screen = inPicture(stage, point);
    if (!screen) {
        return std::nullopt;
    }
    const auto p =
        picture.pixel(static_cast<std::uint32_t>(screen->x), static_cast<std::uint32_t>(screen->y));
    return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
}

// Whether hiding the feature clearly changes the colour at the site's first point.
bool changesWithout(const GameStage& stage, const platform::Texture& with, const platform::Texture& without,
                    const Site& site) {
    const auto before = colourAt(stage, with, site.front());
    const auto after = colourAt(stage, without, site.front());
    if (!before || !after) {
        return false;
    }
    int largest = 0;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        largest = std::max(largest, std::abs(int((*before)[channel]) - int((*after)[channel])));
    }
    return largest > kClearColourChange;
}

// The colours at the site's first point with and without the feature, for a failure's message.
std::string describeColours(const GameStage& stage, const platform::Texture& with,
                            const platform::Texture& without, const Site& site) {
    const auto text = [&](const platform::Texture& picture) {
        const auto colour = colourAt(stage, picture, site.front());
        return colour ? std::to_string((*colour)[0]) + "," + std::to_string((*colour)[1]) + "," +
                            std::to_string((*colour)[2])
                      : std::string("off the picture");
    };
    return "with " + text(with) + ", without " + text(without);
}

class MapPicture : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.open();
        ASSERT_NE(rig_.target, nullptr);
    }

    std::shared_ptr<const platform::Texture> render(const GameStage& stage, const std::string& file) {
        return rig_.render(stage, file);
    }

    // Each feature where the view shows it, else with the camera framed on the nearest one; the same view
    // with the feature hidden must then fail the same check.
    void checkFeatures(GameStage& stage, const std::string& name) {
        ASSERT_TRUE(render(stage, name + ".png"));
        for (Feature feature : {Feature::Land, Feature::Mountain, Feature::River, Feature::Sea}) {
            SCOPED_TRACE(featureName(feature));
            const std::string featureFile = name + "-" + featureName(feature);
            // Exploring ends turns and moves the view on: the picture is taken after it.
            exploreUntilKnown(stage, feature);
            stage.settle();
            std::shared_ptr<const platform::Texture> current = render(stage, featureFile + ".png");
            ASSERT_TRUE(current);
            const std::vector<Site> sites = featurePoints(stage, feature, partyLocation(stage));
            ASSERT_FALSE(sites.empty()) << "no known " << featureName(feature) << " on the " << name;
            // Ground rises over parts of some ribbons: the river must show at one of the nearest river tiles.
            const std::size_t tried =
                std::min(sites.size(), feature == Feature::River ? kRiverTilesTried : 1);
            std::optional<std::size_t> shownAt;
            for (std::size_t i = 0; i < tried && !shownAt; ++i) {
                const Site& site = sites[i];
                if (!inPicture(stage, site.front())) {
                    ASSERT_TRUE(
                        SetActorPlanarLocation(*stage.controller->pawn(), site.front().x, site.front().y));
                    stage.settle();
                    current = render(stage, featureFile + ".png");
                    ASSERT_TRUE(current);
                    ASSERT_TRUE(inPicture(stage, site.front()))
                        << "framed, the point is still off the picture";
                }
                if (showsFeature(stage, *current, feature, site)) {
                    shownAt = i;
                }
            }
            EXPECT_TRUE(shownAt) << "not shown at the " << tried << " nearest";
            if (!shownAt) {
                continue;
            }
            const Site& site = sites[*shownAt];
            setFeatureShown(*stage.map, feature, false);
            std::shared_ptr<const platform::Texture> without = render(stage, featureFile + "-hidden.png");
            setFeatureShown(*stage.map, feature, true);
            ASSERT_TRUE(without);
            if (feature == Feature::Mountain) {
                // The relief wears the earthen colours of the ground beneath and beside it, so no colour
                // rule tells them apart: the probe must at least stand on the relief, not on the ground.
                EXPECT_TRUE(changesWithout(stage, *current, *without, site))
                    << "the relief does not cover the probe; "
                    << describeColours(stage, *current, *without, site);
            } else {
                EXPECT_FALSE(showsFeature(stage, *without, feature, site))
                    << "seen with the " << featureName(feature) << " hidden; "
                    << describeColours(stage, *current, *without, site);
            }
        }
    }

    testing::FMapPictureRig rig_;
};

TEST_F(MapPicture, TheDefaultCampaignShowsLandSeaRiverAndMountain) {
    GameStage stage;
    ASSERT_NE(stage.controller, nullptr);
    ASSERT_NE(stage.map, nullptr);
    checkFeatures(stage, "TavroDefaultCampaign");
}

TEST_F(MapPicture, TheAuthoredMapShowsLandSeaRiverAndMountain) {
    // A campaign started from the menus autosaves; its saves stay in a folder of the test's own.
    const tavro::saga::test::FSaveFolderScope saves;
    GameStage stage;
    ASSERT_NE(stage.controller, nullptr);
    // The second people starts beside the authored map's mountains.
    ASSERT_TRUE(stage.controller->StartCampaign(909, kSecondCivilization, 2, kAuthoredWorldKind,
                                                kDefaultCampaignRules));
    stage.settle();
    checkFeatures(stage, "TavroAuthoredMap");
}

} // namespace
} // namespace tavro::saga
