/*
 * Paints a crest on rising layers: bronze tile, navy field, then either a fallback glyph or the
 * ovals, lines and dots of a design. onPaint rebuilds the design from the civilization attribute
 * at each paint and scales its fractions by the side of the largest centred square. The
 * constructor fixes the desired size and the two brushes, which the painting only reads.
 */
#include "TavroSaga/Interface/TavroCivilizationCrest.h"

#include "TavroSaga/Interface/TavroCrestDesign.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Painter.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

constexpr float kRimCornerRadius = 4;
// Keeps thin strokes visible on small crests: a 0.02 line on a side of 24 would be 0.48 wide and
// is raised to this.
constexpr float kThinnestLine = 1.15f;

// The cases must agree with the colour indices the designs use; 2 and anything above it give
// Cream.
const platform::UiColour& CrestColour(std::uint8_t Index) {
    switch (Index) {
    case 0:
        return TavroUiTheme::Navy;
    case 1:
        return TavroUiTheme::Bronze;
    default:
        return TavroUiTheme::Cream;
    }
}

} // namespace

// With the test written this way round, a NaN size also becomes kSmallestSize.
STavroCivilizationCrest::STavroCivilizationCrest(FArguments Arguments)
    : Civilization(std::move(Arguments.Civilization_)),
      Size(Arguments.Size_ > kSmallestSize ? Arguments.Size_ : kSmallestSize),
      RimBrush(MakeRoundedBoxBrush(0, kRimCornerRadius)), RoundBrush(MakeRoundedBoxBrush(1, 0)) {}

// Adding 0.5 before the floor rounds to the nearest whole size: a side of 28 gives 13.44 and so
// 13. The upper limit is reached at a side of 150. The lower one still matters because onPaint
// passes the side it was actually given, which can be below kSmallestSize.
std::int32_t STavroCivilizationCrest::FallbackFontSize(float Side) {
    const auto size = static_cast<std::int32_t>(std::floor(0.48f * Side + 0.5f));
    return std::clamp(size, 11, 72);
}

void STavroCivilizationCrest::DrawCrestBox(platform::Painter& Painter, platform::UiVec2 Offset,
                                           platform::UiVec2 BoxSize, const platform::UiColour& Colour,
                                           int Layer, const platform::Brush& Brush) const {
    Painter.box(Layer, {Offset.x, Offset.y, BoxSize.x, BoxSize.y}, Brush, Colour);
}

platform::UiVec2 STavroCivilizationCrest::computeDesiredSize(const platform::LayoutContext&, float) const {
    return {Size, Size};
}

int STavroCivilizationCrest::onPaint(platform::PaintContext& context,
                                     const platform::WidgetGeometry& geometry, int layer) const {
    const float w = geometry.size.x;
    const float h = geometry.size.y;
    const float m = std::min(w, h);
    const float ox = (w - m) / 2;
    const float oy = (h - m) / 2;
    platform::Painter painter(context, geometry);

    DrawCrestBox(painter, {ox, oy}, {m, m}, TavroUiTheme::Bronze, layer, RimBrush);
    // The rim is 3.5 % of the side but at least one unit, so a side of 100 gets 3.5 and a side of
    // 28 gets 1.
    const float inset = std::max(0.035f * m, 1.0f);
    DrawCrestBox(painter, {ox + inset, oy + inset}, {m - 2 * inset, m - 2 * inset}, TavroUiTheme::Navy,
                 layer + 1, RimBrush);

    const FTavroCrestDesign design = BuildCrestDesign(Civilization.get());
    // A zero here marks the empty design, which has no shapes to draw, only its glyph.
    if (design.Civilization == 0) {
        const platform::FontSetting font = MakeUiFont(FallbackFontSize(m), "Bold");
        // The label starts at the top-left of its slot in the field, a little left of and above the centre.
        painter.text(layer + 2, {ox + 0.33f * m, oy + 0.17f * m}, design.FallbackGlyph, font,
                     TavroUiTheme::Cream);
        return layer + 2;
    }

    // Designs store centres and half extents, while a box takes its top-left corner and full size.
    // On a side of 100, an oval at (0.5, 0.36) with halves 0.19 and 0.145 becomes a 38 by 29 box
    // at (31, 21.5).
    for (const FTavroCrestOval& oval : design.Ovals) {
        const float rx = oval.HalfWidth * m;
        const float ry = oval.HalfHeight * m;
        painter.box(layer + 2, {ox + oval.CenterX * m - rx, oy + oval.CenterY * m - ry, 2 * rx, 2 * ry},
                    RoundBrush, CrestColour(oval.ColorIndex), oval.AngleDegrees);
    }
    std::vector<platform::UiVec2> points;
    for (const FTavroCrestLine& line : design.Lines) {
        points.clear();
        for (platform::UiVec2 unit : line.Points)
            points.push_back({ox + unit.x * m, oy + unit.y * m});
        painter.lines(layer + 3, points, std::max(line.Thickness * m, kThinnestLine),
                      CrestColour(line.ColorIndex));
    }
    // Dots share one layer and are painted in list order, which concentric dots depend on.
    for (const FTavroCrestDot& dot : design.Dots) {
        const float s = dot.Radius * m;
        painter.box(layer + 4, {ox + dot.CenterX * m - s, oy + dot.CenterY * m - s, 2 * s, 2 * s}, RoundBrush,
                    CrestColour(dot.ColorIndex));
    }
    return layer + 4;
}

} // namespace tavro::saga
