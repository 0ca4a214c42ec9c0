/*
 * Works out each update which tile the pointer or the keyboard's target cursor is on, then shows
 * its mark, hint and target preview, and places the focus glow of the current selection.
 * UpdateHover chooses between the two pointers through TargetCursorActive and remembers the
 * described tile in HoverHex. RefreshSelectionFocus works from the selection alone, so it has to
 * be called again after that changes.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroMapPlane.h"

namespace tavro::saga {
namespace {

// A mouse that moves further than this hands the hover back from the keyboard's target cursor.
constexpr double CursorHandBackPixels = 6.0;

// Text without a line break comes back whole, since substr accepts npos as its length.
std::string FirstLineOf(const std::string& Text) {
    return Text.substr(0, Text.find('\n'));
}

} // namespace

void ATavroPlayerController::UpdateHover() {
    if (MapActor == nullptr) {
        HideHoverInfo();
        return;
    }
    if (IsMapInputBlocked() || bDragging) {
        MapActor->ClearBannerHoverMarks();
        MapActor->SetHoverHex(HoverHex, false);
        HideHoverInfo();
        ClearRoutePreview();
        return;
    }

    const std::optional<platform::Vector2> Mouse = mousePosition();
    if (Mouse) {
        const platform::Vector2 Moved = *Mouse - platform::Vector2{LastMouseX, LastMouseY};
        // A negative LastMouseX means there is no earlier position to measure from. The distance
        // is compared squared: a move of 4 by 5 pixels gives 41, above 36, and hands back the
        // hover, while 4 by 4 gives 32 and does not.
        if (TargetCursorActive && LastMouseX >= 0 &&
            Moved.lengthSquared() > CursorHandBackPixels * CursorHandBackPixels) {
            TargetCursorActive = false;
        }
        LastMouseX = Mouse->x;
        LastMouseY = Mouse->y;
    }

    tavro::HexCoord Hex;
    if (TargetCursorActive) {
        // The target cursor counts only while something is being targeted. Otherwise it is
        // switched off here, and the mouse branch below takes over in the same call.
        if (TargetingMode != ETavroTargetingMode::None || SupplyRouteTargeting) {
            Hex = TargetCursorHex;
        } else {
            TargetCursorActive = false;
        }
    }
    if (!TargetCursorActive) {
        platform::Vector3 Point;
        if (!DeprojectCursorToMap(Point)) {
            MapActor->ClearBannerHoverMarks();
            MapActor->SetHoverHex(HoverHex, false);
            HideHoverInfo();
            ClearRoutePreview();
            return;
        }
        Hex = HexUnderMapPoint(Point);
    }

    const std::uint8_t Knowledge = Session->GetTileKnowledge(Hex);
    // At knowledge 0 the tile gets neither mark, hint nor preview; at 1 it gets the mark and the
    // preview but no hint; above that it gets all three.
    MapActor->SetHoverHex(Hex, Knowledge != 0);
    if (Knowledge == 0) {
        HideHoverInfo();
        ClearRoutePreview();
        return;
    }
    if (Knowledge == 1) {
        HideHoverInfo();
    } else {
        // The texts are built only when the tile changes or no hint is up, not on every update.
        if (!bHoverInfoShown || HoverHex != Hex) {
            HoverHex = Hex;
            bHoverInfoShown = true;
            HoverYieldText = Session->DescribeTileYields(Hex);
            HoverHintText = FirstLineOf(Session->DescribeTile(Hex)) + "\n" + HoverYieldText;
        }
        if (Shell != nullptr && !HoverHintText.empty()) {
            if (Mouse) {
                const platform::ViewportSize Viewport = viewportSize();
                Shell->ShowHoverHint(HoverHintText, *Mouse,
                                     platform::Vector2{static_cast<double>(Viewport.width),
                                                       static_cast<double>(Viewport.height)});
            } else {
                // Without a mouse position there is nowhere to place the hint, as can happen when
                // the keyboard's cursor picks the tile.
                Shell->HideHoverHint();
            }
        }
    }
    UpdateTargetPreview(Hex);
}

// Gives the glow to the first match: own unit, then exploring party, then own settlement on the
// target tile. Each match returns at once, because reaching the end hides the glow. Outside a
// running campaign it is hidden as well.
void ATavroPlayerController::RefreshSelectionFocus() {
    if (MapActor == nullptr) {
        return;
    }
    RefreshStandingOrderMarkers();
    if (Session->IsCampaignRunning()) {
        if (const presentation_v9::PresentationUnit* Unit = FindOwnUnit(SelectedUnit)) {
            MapActor->SetFocusGlow(Unit->location, static_cast<std::uint8_t>(ETavroFocusKind::Unit));
            return;
        }
        if (SelectedParty != 0) {
            for (const presentation_v9::PresentationExplorer& Party : Session->GetPresentation().explorers) {
                if (Party.id == SelectedParty) {
                    MapActor->SetFocusGlow(Party.location, static_cast<std::uint8_t>(ETavroFocusKind::Unit));
                    return;
                }
            }
        }
        if (TargetHexSet && FindOwnSettlementAt(TargetHex) != nullptr) {
            MapActor->SetFocusGlow(TargetHex, static_cast<std::uint8_t>(ETavroFocusKind::Settlement));
            return;
        }
    }
    MapActor->HideFocusGlow();
}

} // namespace tavro::saga
