/*
 * Marks units on the map with small supply plates and adds a legend when there is at least one
 * plate. A paint first projects the units and gathers those close together, then draws one plate
 * per group, so counts and isolation are settled before any text is made. Plates and Positions are
 * filled in step and share an index, which links each group to its place on screen. Both are
 * rebuilt by every paint.
 */
#include "TavroSaga/Map/TavroUnitSupplyOverlay.h"

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

// Units closer than this on screen share one plate.
constexpr float kMergeDistance = 28;
// Sets the plate to the lower right of the unit's point instead of on top of it.
constexpr platform::UiVec2 kPlateOffset{14, 8};
constexpr float kLegendLift = 20;

} // namespace

STavroUnitSupplyOverlay::STavroUnitSupplyOverlay(FArguments Arguments)
    : Units(std::move(Arguments.Units_)), ViewportSize(std::move(Arguments.ViewportSize_)),
      ShowOverlay(std::move(Arguments.ShowOverlay_)), UnitToScreen(std::move(Arguments.UnitToScreen_)),
      Font(MakeUiFont(12, "Bold")) {}

platform::UiVec2 STavroUnitSupplyOverlay::computeDesiredSize(const platform::LayoutContext&, float) const {
    return {0, 0};
}

FTavroOverlayRect STavroUnitSupplyOverlay::DrawPlate(platform::Painter& Painter,
                                                     const platform::TextMeasurer& Measurer, int Layer,
                                                     std::string Text, platform::UiVec2 Position,
                                                     platform::UiColour Colour) const {
    const float TextWidth = platform::measureLineWidth(Text, Font, Measurer);
    const float TextHeight = Measurer.lineHeight(Font);
    const platform::UiVec2 PlateSize{TextWidth + 12, TextHeight + 6};
    const platform::UiVec2 Local = Painter.geometry().size;
    // Keeps the plate inside the overlay: 30 wide in 100 starts at 70 at the latest. The inner
    // maximum stops the upper limit from falling below zero when the plate is wider than the
    // overlay, which clamp does not allow.
    const float X = std::clamp(Position.x, 0.0f, std::max(Local.x - PlateSize.x, 0.0f));
    const float Y = std::clamp(Position.y, 0.0f, std::max(Local.y - PlateSize.y, 0.0f));
    Painter.box(Layer, {X, Y, PlateSize.x, PlateSize.y},
                MakeOutlinedRoundedBoxBrush(TavroUiTheme::ParchmentShade, 4, Colour, 1),
                TavroUiTheme::ParchmentShade);
    Painter.text(Layer + 1, {X + 6, Y + 3}, std::move(Text), Font, Colour);
    // The rectangle is the one after clamping, so it can differ from the position asked for.
    return {X, Y, X + PlateSize.x, Y + PlateSize.y};
}

int STavroUnitSupplyOverlay::onPaint(platform::PaintContext& Context,
                                     const platform::WidgetGeometry& Geometry, int Layer) const {
    // Emptied ahead of the early returns, so a hidden overlay keeps no plates from the paint
    // before.
    Plates.clear();
    Positions.clear();
    const FUnitList UnitList = Units.get();
    const platform::Vector2 Viewport = ViewportSize.get();
    // A ShowOverlay that is not bound does not stop the paint.
    if (ShowOverlay.isBound() && !ShowOverlay.get()) {
        return Layer;
    }
    const platform::UiVec2 Local = Geometry.size;
    if (UnitList == nullptr || !UnitToScreen || !(Viewport.x > 0) || !(Viewport.y > 0) || !(Local.x > 0) ||
        !(Local.y > 0)) {
        return Layer;
    }
    for (const FTavroUnitSupplyMarker& Unit : *UnitList) {
        if (Unit.UnitId == 0) {
            continue;
        }
        const std::optional<platform::Vector2> Pixel = UnitToScreen(Unit.UnitId);
        if (!Pixel) {
            continue;
        }
        const platform::UiVec2 At = ViewportPixelToOverlay(*Pixel, Viewport, Local);
        // NaN would slip through the range comparisons, so finiteness is tested first.
        if (!std::isfinite(At.x) || !std::isfinite(At.y) || At.x < 0 || At.y < 0 || At.x > Local.x ||
            At.y > Local.y) {
            continue;
        }
        // Distance is taken to the first unit of each group, which never moves. With units at x =
        // 0, 20 and 40 on one line, the second joins the first and the third starts its own plate,
        // so the grouping depends on list order.
        const auto Near = std::find_if(Positions.begin(), Positions.end(), [At](platform::UiVec2 P) {
            return (P.x - At.x) * (P.x - At.x) + (P.y - At.y) * (P.y - At.y) <
                   kMergeDistance * kMergeDistance;
        });
        if (Near != Positions.end()) {
            FTavroSupplyPlate& Plate = Plates[static_cast<std::size_t>(Near - Positions.begin())];
            ++Plate.UnitCount;
            // One isolated unit is enough to mark the whole group.
            Plate.Isolated |= Unit.Isolated;
        } else {
            Positions.push_back(At);
            // The rectangle is a placeholder until the plate is drawn below.
            Plates.push_back({{-1, -1, -1, -1}, 1, Unit.Isolated, {}});
        }
    }

    platform::Painter Painter(Context, Geometry);
    const platform::TextMeasurer& Measurer = Context.layout.text;
    for (std::size_t Index = 0; Index < Plates.size(); ++Index) {
        FTavroSupplyPlate& Plate = Plates[Index];
        const bool bIsolated = Plate.Isolated != 0;
        // A lone unit shows just the sign; three together with one isolated read "! 3".
        Plate.Text = bIsolated ? "!" : "~";
        if (Plate.UnitCount > 1) {
            Plate.Text += " " + std::to_string(Plate.UnitCount);
        }
        Plate.Rect = DrawPlate(Painter, Measurer, Layer, Plate.Text, Positions[Index] + kPlateOffset,
                               bIsolated ? TavroUiTheme::Warning : TavroUiTheme::Accent);
    }
    if (!Plates.empty()) {
        const float TextWidth = platform::measureLineWidth(kLegend, Font, Measurer);
        const float TextHeight = Measurer.lineHeight(Font);
        // The 12 and 6 repeat the padding inside DrawPlate and must change with it, or the legend
        // drifts off centre.
        DrawPlate(Painter, Measurer, Layer, kLegend,
                  {(Local.x - (TextWidth + 12)) / 2, Local.y - (TextHeight + 6) - kLegendLift},
                  TavroUiTheme::Ink);
    }
    return Layer + 1;
}

} // namespace tavro::saga
