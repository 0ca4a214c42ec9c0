#include "TavroSaga/Shell/TavroGameShell.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroTileYieldOverlay.h"
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

ITavroMapServices* STavroGameShell::GetMapServices() const {
    return OwnerController != nullptr ? OwnerController->MapActor : nullptr;
}

platform::Vector2 STavroGameShell::GetViewportPixels() const {
    if (OwnerController == nullptr) {
        return {};
    }
    const platform::ViewportSize Size = OwnerController->viewportSize();
    return {static_cast<double>(Size.width), static_cast<double>(Size.height)};
}

std::shared_ptr<STavroTileYieldOverlay> STavroGameShell::BuildTileYieldOverlay() {
    STavroTileYieldOverlay::FArguments Arguments;
    Arguments.Tiles([this]() -> STavroTileYieldOverlay::FTileList {
        const ITavroMapServices* Map = GetMapServices();
        return Map != nullptr ? Map->GetTileYieldEntries() : nullptr;
    });
    Arguments.ViewportSize([this] { return GetViewportPixels(); });
    Arguments.ViewRight([this] {
        const auto View = OwnerController != nullptr ? OwnerController->cameraView() : std::nullopt;
        return View ? View->rotation.rotate({0, 1, 0}) : platform::Vector3{};
    });
    Arguments.YieldDisplayMode([] { return TavroUiTheme::GetYieldDisplayMode(); });
    Arguments.WorldToScreen([this](const platform::Vector3& World) -> std::optional<platform::Vector2> {
        return OwnerController != nullptr ? OwnerController->pixelOf(World) : std::nullopt;
    });
    Arguments.YieldIcon([this](std::uint8_t Kind) -> std::shared_ptr<const platform::Texture> {
        const ITavroMapServices* Map = GetMapServices();
        return Map != nullptr ? Map->GetYieldIcon(Kind) : nullptr;
    });
    Arguments.BannerRects([this] {
        const ITavroMapServices* Map = GetMapServices();
        return Map != nullptr ? Map->CollectBannerRects() : std::vector<platform::UiRect>{};
    });
    Arguments.AvoidPoints([this] {
        const ITavroMapServices* Map = GetMapServices();
        return Map != nullptr ? Map->GetDestinationMarkerLocations() : std::vector<platform::Vector3>{};
    });
    TileYieldOverlay = platform::makeWidget<STavroTileYieldOverlay>(std::move(Arguments));
    return TileYieldOverlay;
}

std::shared_ptr<STavroUnitSupplyOverlay> STavroGameShell::BuildUnitSupplyOverlay() {
    STavroUnitSupplyOverlay::FArguments Arguments;
    Arguments.Units([this]() -> STavroUnitSupplyOverlay::FUnitList {
        return OwnerController != nullptr ? &OwnerController->GetSupplyMarkers() : nullptr;
    });
    Arguments.ViewportSize([this] { return GetViewportPixels(); });
    Arguments.ShowOverlay([this] {
        return OwnerController != nullptr && OwnerController->GetMapMode() == 0 &&
               !OwnerController->IsMapInputBlocked();
    });
    Arguments.UnitToScreen([this](std::uint64_t Unit) -> std::optional<platform::Vector2> {
        const ITavroMapServices* Map = GetMapServices();
        const std::optional<platform::Vector3> Anchor =
            Map != nullptr ? Map->GetUnitWorldLocation(Unit) : std::nullopt;
        const std::optional<platform::Vector2> Pixel =
            Anchor ? OwnerController->pixelOf(*Anchor) : std::nullopt;
        const platform::Vector2 Viewport = GetViewportPixels();
        if (!Pixel || Pixel->x < 0 || Pixel->y < 0 || Pixel->x > Viewport.x || Pixel->y > Viewport.y) {
            return std::nullopt;
        }
        return Pixel;
    });
    SupplyOverlay = platform::makeWidget<STavroUnitSupplyOverlay>(std::move(Arguments));
    return SupplyOverlay;
}

std::shared_ptr<STavroMinimap> STavroGameShell::MakeMinimap() {
    ATavroPlayerController* Owner = OwnerController;
    Minimap = platform::makeWidget<STavroMinimap>(
        STavroMinimap::FArguments()
            .Holder([Owner]() -> const FTavroCampaignSession* {
                return Owner != nullptr ? Owner->GetCampaignSession() : nullptr;
            })
            .ViewFootprint(
                [Owner] { return Owner != nullptr ? Owner->GetViewFootprint() : std::vector<HexCoord>{}; })
            .MapInputBlocked([Owner] { return Owner != nullptr && Owner->IsMapInputBlocked(); })
            .Camera([Owner] { return Owner != nullptr ? Owner->GetCameraPawn() : nullptr; }));
    return Minimap;
}

} // namespace tavro::saga
