/*
 * Turns mouse positions into map points and hexes, and pairs button presses with their releases so
 * that a click can be told from a drag. A press records its pixel and map point and then raises
 * its flag; the release clears the flags and acts only if bDragging was not set meanwhile. The two
 * buttons exclude each other, since a press is ignored while the other one is held. The map mode
 * setters share one path that refreshes the presentation without a world rebuild.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroMapPlane.h"

#include <cmath>

namespace tavro::saga {

// Point is written only on success, so the caller's value survives a missing mouse position, a
// missing ray or a ray that does not meet the map plane.
bool ATavroPlayerController::DeprojectCursorToMap(platform::Vector3& Point) const {
    const std::optional<platform::Vector2> Mouse = mousePosition();
    if (!Mouse) {
        return false;
    }
    const std::optional<platform::Ray> Ray = rayThroughPixel(*Mouse);
    const std::optional<platform::Vector3> OnMap = Ray ? RayOntoMapPlane(*Ray) : std::nullopt;
    if (!OnMap) {
        return false;
    }
    Point = *OnMap;
    return true;
}

// Gives four corners or none: one corner whose ray misses the map empties the whole result. They
// run around the edge, so an 800 by 600 viewport is sampled at (0,0), (800,0), (800,600) and
// (0,600).
std::vector<tavro::HexCoord> ATavroPlayerController::GetViewFootprint() const {
    const platform::ViewportSize Viewport = viewportSize();
    if (!Viewport.hasArea()) {
        return {};
    }
    const platform::Vector2 Size{static_cast<double>(Viewport.width), static_cast<double>(Viewport.height)};
    std::vector<tavro::HexCoord> Corners;
    for (const platform::Vector2 Corner : {platform::Vector2{0, 0}, platform::Vector2{Size.x, 0},
                                           platform::Vector2{Size.x, Size.y}, platform::Vector2{0, Size.y}}) {
        const std::optional<platform::Ray> Ray = rayThroughPixel(Corner);
        const std::optional<platform::Vector3> OnMap = Ray ? RayOntoMapPlane(*Ray) : std::nullopt;
        if (!OnMap) {
            return {};
        }
        Corners.push_back(HexUnderMapPoint(*OnMap));
    }
    return Corners;
}

void ATavroPlayerController::OnSelectPressed() {
    // Cleared before the checks, so a refused press leaves nothing for the release to act on.
    bSelectPressed = false;
    if (IsMapInputBlocked() || bDragging || bDragPressed) {
        return;
    }
    const std::optional<platform::Vector2> Mouse = mousePosition();
    if (Mouse && DeprojectCursorToMap(SelectPressPoint)) {
        SelectPressX = Mouse->x;
        SelectPressY = Mouse->y;
        // Raised last, so a set flag means that the stored pixel and map point belong to the same
        // press.
        bSelectPressed = true;
    }
}

void ATavroPlayerController::OnDragPressed() {
    bDragPressed = false;
    if (IsMapInputBlocked() || bDragging || bSelectPressed) {
        return;
    }
    const std::optional<platform::Vector2> Mouse = mousePosition();
    if (Mouse && DeprojectCursorToMap(DragPressPoint)) {
        DragPressX = Mouse->x;
        DragPressY = Mouse->y;
        bDragPressed = true;
    }
}

void ATavroPlayerController::OnSelectReleased() {
    if (!bSelectPressed) {
        return;
    }
    // Copied before the reset below, because the release still has to know whether this was a
    // drag.
    const bool bDragged = bDragging;
    bSelectPressed = false;
    bDragging = false;
    platform::Vector3 Point;
    // The hex comes from the release point, not the press point. If input became blocked while the
    // button was held, the click is dropped but the press state is already reset.
    if (!bDragged && !IsMapInputBlocked() && Session != nullptr && DeprojectCursorToMap(Point)) {
        TargetCursorActive = false;
        HandleMapClick(HexUnderMapPoint(Point));
    }
}

void ATavroPlayerController::OnDragReleased() {
    if (!bDragPressed) {
        return;
    }
    const bool bDragged = bDragging;
    bDragPressed = false;
    bDragging = false;
    platform::Vector3 Point;
    if (!bDragged && DeprojectCursorToMap(Point)) {
        IssueOrderAtHex(HexUnderMapPoint(Point));
    }
}

void ATavroPlayerController::HideHoverInfo() {
    bHoverInfoShown = false;
    HoverYieldText.clear();
    HoverHintText.clear();
    if (Shell != nullptr) {
        Shell->HideHoverHint();
    }
}

void ATavroPlayerController::SetMapMode(ETavroMapMode Mode) {
    if (IsMapInputBlocked() || MapMode == Mode) {
        return;
    }
    MapMode = Mode;
    RefreshPresentation(false);
}

void ATavroPlayerController::SetMapModeNormal() {
    SetMapMode(ETavroMapMode::Normal);
}

void ATavroPlayerController::SetMapModeFreshwater() {
    SetMapMode(ETavroMapMode::Freshwater);
}

void ATavroPlayerController::SetMapModeTemperature() {
    SetMapMode(ETavroMapMode::Temperature);
}

void ATavroPlayerController::SetMapModeRainfall() {
    SetMapMode(ETavroMapMode::Rainfall);
}

std::string ATavroPlayerController::GetMapModeName() const {
    switch (MapMode) {
    case ETavroMapMode::Freshwater:
        return "FRESHWATER";
    case ETavroMapMode::Temperature:
        return "TEMPERATURE";
    case ETavroMapMode::Rainfall:
        return "RAINFALL";
    // Normal shares the final return with values outside the enumeration.
    case ETavroMapMode::Normal:
        break;
    }
    return "NORMAL";
}

} // namespace tavro::saga
