/*
 * Builds the map's tile yield overlay, unit supply overlay and minimap, and hands each a set of
 * callbacks instead of fixed data. A callback looks up the controller or its map actor again on
 * every call, so a widget built before the map is spawned picks it up later. The callbacks hold
 * the controller as a raw pointer, which must therefore stay valid for as long as a widget may
 * call them. With a null controller they answer with an empty, null, zero or false value.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

namespace {

// The owner's map, none without a controller or before it spawned one.
ITavroMapServices* GetMapServices(ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->MapActor : nullptr;
}

// The owner's viewport in pixels; zero without a controller.
platform::Vector2 GetViewportPixels(ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    const platform::ViewportSize Size = Owner->viewportSize();
    return {static_cast<double>(Size.width), static_cast<double>(Size.height)};
}

} // namespace

// Tiles, icons, banner rectangles and avoid points come from the map actor, while projection and
// view direction come from the controller. The display mode is read from the theme and needs
// neither.
std::shared_ptr<STavroTileYieldOverlay> BuildTileYieldOverlay(ATavroPlayerController* Owner) {
    STavroTileYieldOverlay::FArguments Arguments;
    Arguments.Tiles([Owner]() -> STavroTileYieldOverlay::FTileList {
        const ITavroMapServices* Map = GetMapServices(Owner);
        return Map != nullptr ? Map->GetTileYieldEntries() : nullptr;
    });
    Arguments.ViewportSize([Owner] { return GetViewportPixels(Owner); });
    Arguments.ViewRight([Owner] {
        // The camera may have no view yet, hence the optional. With one, the unit Y axis turned by
        // the camera's rotation gives the view's right direction in world space.
        const auto View = Owner != nullptr ? Owner->cameraView() : std::nullopt;
        return View ? View->rotation.rotate({0, 1, 0}) : platform::Vector3{};
    });
    Arguments.YieldDisplayMode([] { return TavroUiTheme::GetYieldDisplayMode(); });
    Arguments.WorldToScreen([Owner](const platform::Vector3& World) -> std::optional<platform::Vector2> {
        return Owner != nullptr ? Owner->pixelOf(World) : std::nullopt;
    });
    Arguments.YieldIcon([Owner](std::uint8_t Kind) -> std::shared_ptr<const platform::Texture> {
        const ITavroMapServices* Map = GetMapServices(Owner);
        return Map != nullptr ? Map->GetYieldIcon(Kind) : nullptr;
    });
    Arguments.BannerRects([Owner] {
        const ITavroMapServices* Map = GetMapServices(Owner);
        return Map != nullptr ? Map->CollectBannerRects() : std::vector<platform::UiRect>{};
    });
    Arguments.AvoidPoints([Owner] {
        const ITavroMapServices* Map = GetMapServices(Owner);
        return Map != nullptr ? Map->GetDestinationMarkerLocations() : std::vector<platform::Vector3>{};
    });
    return platform::makeWidget<STavroTileYieldOverlay>(std::move(Arguments));
}

std::shared_ptr<STavroUnitSupplyOverlay> BuildUnitSupplyOverlay(ATavroPlayerController* Owner) {
    STavroUnitSupplyOverlay::FArguments Arguments;
    Arguments.Units([Owner]() -> STavroUnitSupplyOverlay::FUnitList {
        // Passes the address of the controller's own marker list, not a copy, so the pointer is
        // good only while that list stays in place.
        return Owner != nullptr ? &Owner->GetSupplyMarkers() : nullptr;
    });
    Arguments.ViewportSize([Owner] { return GetViewportPixels(Owner); });
    // Supply markers belong to map mode 0 alone, and they also disappear while map input is
    // blocked.
    Arguments.ShowOverlay(
        [Owner] { return Owner != nullptr && Owner->GetMapMode() == 0 && !Owner->IsMapInputBlocked(); });
    Arguments.UnitToScreen([Owner](std::uint64_t Unit) -> std::optional<platform::Vector2> {
        const ITavroMapServices* Map = GetMapServices(Owner);
        const std::optional<platform::Vector3> Anchor =
            Map != nullptr ? Map->GetUnitWorldLocation(Unit) : std::nullopt;
        // An anchor exists only if a map was found, and a map only if Owner is not null, so Owner
        // needs no check of its own here.
        const std::optional<platform::Vector2> Pixel = Anchor ? Owner->pixelOf(*Anchor) : std::nullopt;
        const platform::Vector2 Viewport = GetViewportPixels(Owner);
        // Units outside the viewport give no position. The edges count as inside: in a 1920 by
        // 1080 viewport x = 1920 is kept, while x = 1921 or x = -1 is dropped.
        if (!Pixel || Pixel->x < 0 || Pixel->y < 0 || Pixel->x > Viewport.x || Pixel->y > Viewport.y) {
            return std::nullopt;
        }
        return Pixel;
    });
    return platform::makeWidget<STavroUnitSupplyOverlay>(std::move(Arguments));
}

// Without a controller the minimap gets a null session, an empty footprint, unblocked input and a
// null camera.
std::shared_ptr<STavroMinimap> MakeMinimap(ATavroPlayerController* Owner) {
    return platform::makeWidget<STavroMinimap>(
        STavroMinimap::FArguments()
            .Holder([Owner]() -> const FTavroCampaignSession* {
                return Owner != nullptr ? Owner->GetCampaignSession() : nullptr;
            })
            .ViewFootprint(
                [Owner] { return Owner != nullptr ? Owner->GetViewFootprint() : std::vector<HexCoord>{}; })
            .MapInputBlocked([Owner] { return Owner != nullptr && Owner->IsMapInputBlocked(); })
            .Camera([Owner] { return Owner != nullptr ? Owner->GetCameraPawn() : nullptr; }));
}

} // namespace tavro::saga
