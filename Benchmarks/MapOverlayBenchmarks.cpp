// The minimap and the two screen overlays over the map: the minimap's rebuild and paint over the authored
// map, and the overlays' paints at a busy view.
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroMinimapCache.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace tavro::saga;
using tavro::platform::Vector2;
using tavro::platform::Vector3;

// Returns null when the campaign cannot be created, so callers test the pointer before using the
// session. The controller owns the campaign here without any world around it.
std::unique_ptr<ATavroPlayerController> AuthoredCampaignController() {
    auto Controller = std::make_unique<ATavroPlayerController>();
    if (!Controller->GetCampaignSession()->CreateCampaign(909, 48, 2, 1, 2, kAuthoredWorldKind,
                                                          kDefaultCampaignRules)) {
        return nullptr;
    }
    return Controller;
}

// The authored map (radius 48) into a warm cache. Target: under 1 ms.
void BM_RebuildMinimapCacheOfTheAuthoredMap(benchmark::State& State) {
    auto Controller = AuthoredCampaignController();
    if (!Controller) {
        State.SkipWithError("the authored campaign did not start");
        return;
    }
    // The session is borrowed from the controller, which has to stay alive for the whole
    // benchmark.
    const FTavroCampaignSession& Session = *Controller->GetCampaignSession();
    const auto Player = Session.GetPlayerCivilization();
    const auto Rival = Session.GetRivalCivilization();
    // Declared outside the loop, so each pass after the first rebuilds into the storage the
    // previous one left.
    FTavroMinimapCache Cache;
    for (auto _ : State) {
        BuildMinimapCache(Session.GetPresentation(), Player.Polity, Rival.Polity, {0, 0, 1, 1}, {1, 0, 0, 1},
                          Cache);
        benchmark::DoNotOptimize(Cache.Tiles.data());
    }
    State.counters["tiles"] = static_cast<double>(Cache.Tiles.size());
}
BENCHMARK(BM_RebuildMinimapCacheOfTheAuthoredMap)->Unit(benchmark::kMicrosecond);

// One paint of the minimap over the authored map, its cache built. Target: under 0.3 ms.
void BM_PaintMinimapOfTheAuthoredMap(benchmark::State& State) {
    auto Fonts = tavro::platform::FontLibrary::open();
    auto Controller = AuthoredCampaignController();
    if (!Fonts.ok() || !Controller) {
        State.SkipWithError("no fonts or no campaign");
        return;
    }
    auto FontLibrary = std::move(Fonts).value();
    // The widget's callbacks hold this plain pointer. The controller is declared before the widget
    // and the host, so it is destroyed after them and the pointer stays valid throughout.
    ATavroPlayerController* Owner = Controller.get();
    auto Minimap = tavro::platform::makeWidget<STavroMinimap>(
        STavroMinimap::FArguments()
            .Holder([Owner]() -> const FTavroCampaignSession* { return Owner->GetCampaignSession(); })
            .ViewFootprint([Owner] { return Owner->GetViewFootprint(); }));
    tavro::platform::WidgetHost Host(*FontLibrary);
    Host.setViewportSize({220, 164});
    Host.addLayer(Minimap, 0);
    tavro::platform::DrawList List;
    // This untimed paint fills the minimap's cache, so the loop below measures painting over a
    // cache that is already built.
    Host.paint(List);
    for (auto _ : State) {
        // The list is emptied before every paint; otherwise it would gather the elements of all
        // the passes and grow with the iteration count.
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
    State.counters["tiles"] = static_cast<double>(Minimap->GetCache().Tiles.size());
}
BENCHMARK(BM_PaintMinimapOfTheAuthoredMap)->Unit(benchmark::kMicrosecond);

// 600 tiles of a view zoomed out to show them all at 1920 x 1080: hexes 64 pixels apart in rows 54 apart,
// 180 world units spanning 66 pixels (badges of 20.6); 30 of them towns with banners, and 10 destination
// points. Target: under 1 ms.
void BM_PaintYieldOverlayOf600Tiles(benchmark::State& State) {
    auto Fonts = tavro::platform::FontLibrary::open();
    if (!Fonts.ok()) {
        State.SkipWithError("no fonts");
        return;
    }
    auto FontLibrary = std::move(Fonts).value();
    std::vector<FTavroYieldOverlayTile> Tiles;
    std::vector<tavro::platform::UiRect> Banners;
    for (int Row = 0; Row < 20; ++Row) {
        for (int Column = 0; Column < 30; ++Column) {
            FTavroYieldOverlayTile Tile;
            // Odd rows shift by 32, half the column spacing, as hex rows do. The last column of an
            // odd row lies at 20 + 64 * 29 + 32 = 1908 and the last row at 20 + 54 * 19 = 1046, so
            // every centre falls inside the 1920 x 1080 view.
            Tile.Centre = {20.0 + 64 * Column + 32 * (Row % 2), 20.0 + 54 * Row, 0};
            // Food runs from 1 to 3, while gold and science are 0 or 1, so every tile has
            // something to show and neighbours differ in how much.
            Tile.Food = static_cast<std::uint32_t>(1 + (Row + Column) % 3);
            Tile.Gold = static_cast<std::uint32_t>(Column % 2);
            Tile.Science = static_cast<std::uint32_t>(Row % 2);
            // The size is read before the push, so it is this tile's index. Indices 7, 27, 47 up
            // to 587 match, which gives the 30 towns.
            if (Tiles.size() % 20 == 7) {
                Tile.BannerAnchor = Tile.Centre + Vector3{0, -20, 0};
                Tile.bHasAnchor = 1;
                // The banner is centred on the tile and ends above both the centre and the anchor.
                // Tile 47 lies in row 1, column 17, with its centre at (1140, 74): its anchor is
                // at y 54 and its banner covers x 1050 to 1230 and y 4 to 48.
                Banners.push_back({static_cast<float>(Tile.Centre.x) - 90,
                                   static_cast<float>(Tile.Centre.y) - 70, 180, 44});
            }
            Tiles.push_back(Tile);
        }
    }
    std::vector<Vector3> Destinations;
    for (int Index = 0; Index < 10; ++Index) {
        // The ten points run from x 100 to x 1630 along y 500, across the middle of the tiles.
        Destinations.push_back({100.0 + 170 * Index, 500, 0});
    }
    // One 64 x 64 texture of four bytes a pixel serves every yield kind, so the icon callback only
    // hands out another share of it.
    const auto Icon = std::make_shared<const tavro::platform::Texture>(
        "icon", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 180));
    STavroTileYieldOverlay::FArguments Arguments;
    // The callbacks refer to locals declared above the overlay, so those outlive it. The tiles are
    // passed by pointer, but the banner and destination callbacks copy their vectors on every
    // call, and that copying falls within the timed paint.
    Arguments.Tiles([&Tiles] { return &Tiles; })
        .ViewportSize(Vector2{1920, 1080})
        .ViewRight(Vector3{66.0 / 180, 0, 0})
        .WorldToScreen([](const Vector3& P) -> std::optional<Vector2> {
            // The centres are already in pixels, so the projection only drops the third coordinate
            // and never reports a point as out of view.
            return Vector2{P.x, P.y};
        })
        .YieldIcon([&Icon](std::uint8_t) { return Icon; })
        .BannerRects([&Banners] { return Banners; })
        .AvoidPoints([&Destinations] { return Destinations; });
    auto Overlay = tavro::platform::makeWidget<STavroTileYieldOverlay>(std::move(Arguments));
    tavro::platform::WidgetHost Host(*FontLibrary);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Overlay, 0);
    tavro::platform::DrawList List;
    for (auto _ : State) {
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
    // Read after the loop, so it counts the rows of the last paint and not a sum over the passes.
    State.counters["rows"] = static_cast<double>(Overlay->GetDrawnRows().size());
}
BENCHMARK(BM_PaintYieldOverlayOf600Tiles)->Unit(benchmark::kMicrosecond);

// 200 units short of supply, in pairs that share a plate. Target: under 0.2 ms.
void BM_PaintSupplyOverlayOf200Units(benchmark::State& State) {
    auto Fonts = tavro::platform::FontLibrary::open();
    if (!Fonts.ok()) {
        State.SkipWithError("no fonts");
        return;
    }
    auto FontLibrary = std::move(Fonts).value();
    std::vector<FTavroUnitSupplyMarker> Units;
    for (std::uint64_t Id = 1; Id <= 200; ++Id) {
        // Every seventh id gets 1, from 7 to 196, so 28 of the 200 units differ from the rest.
        Units.push_back({Id, static_cast<std::uint8_t>(Id % 7 == 0 ? 1 : 0)});
    }
    STavroUnitSupplyOverlay::FArguments Arguments;
    Arguments.Units([&Units] { return &Units; })
        .ViewportSize(Vector2{1920, 1080})
        .UnitToScreen([](std::uint64_t Id) -> std::optional<Vector2> {
            // Ids start at 1, so subtracting 1 puts 1 and 2 in pair 0, 3 and 4 in pair 1, and 199
            // and 200 in pair 99.
            const std::uint64_t Pair = (Id - 1) / 2;
            // The 100 pairs fill five rows of twenty. Partners stand 10 pixels apart and
            // neighbouring pairs 90, so only partners are close together: units 1 and 2 are at x
            // 50 and 40 on y 60, while unit 41 starts the second row at (50, 160).
            return Vector2{40.0 + 90.0 * static_cast<double>(Pair % 20) + 10.0 * static_cast<double>(Id % 2),
                           60.0 + 100.0 * static_cast<double>(Pair / 20)};
        });
    auto Overlay = tavro::platform::makeWidget<STavroUnitSupplyOverlay>(std::move(Arguments));
    tavro::platform::WidgetHost Host(*FontLibrary);
    Host.setViewportSize({1920, 1080});
    Host.addLayer(Overlay, 0);
    tavro::platform::DrawList List;
    for (auto _ : State) {
        List.clear();
        Host.paint(List);
        benchmark::DoNotOptimize(List.elements().data());
    }
    State.counters["plates"] = static_cast<double>(Overlay->GetPlates().size());
}
BENCHMARK(BM_PaintSupplyOverlayOf200Units)->Unit(benchmark::kMicrosecond);

} // namespace
