/*
 * Paints two link outlines, and in the broken form two slanted marks between them, as polylines of
 * one colour. onPaint picks the pair of link centres and passes each to DrawLink, which strokes
 * the points LinkOutline computes. All coordinates are fixed units inside kDrawingSize, the size
 * the widget asks for; they are not scaled to the geometry it receives.
 */
#include "TavroSaga/Interface/TavroChainIcon.h"

#include "Platform/UI/Painter.h"

#include <cmath>
#include <numbers>

namespace tavro::saga {
namespace {

constexpr float kLinkRadius = 3.5f;
constexpr float kLinkHalfStraight = 2;
constexpr float kLinkCentreY = 7;
constexpr float kThinStroke = 1.6f;
constexpr float kThickStroke = 2.0f;

} // namespace

STavroChainIcon::STavroChainIcon(FArguments Arguments)
    : bBroken(Arguments.bBroken_), Color(std::move(Arguments.Color_)) {}

// Nine points run down the left half circle from top to bottom, then nine up the right one. The
// sine is subtracted because y grows downward. The bottom straight side is simply the join between
// the two halves.
std::vector<platform::UiVec2> STavroChainIcon::LinkOutline(float X) {
    constexpr float step = std::numbers::pi_v<float> / 8;
    std::vector<platform::UiVec2> points;
    points.reserve(19);
    for (int i = 0; i <= 8; ++i) {
        const float a = i * step + std::numbers::pi_v<float> / 2;
        points.push_back(
            {X - kLinkHalfStraight + kLinkRadius * std::cos(a), kLinkCentreY - kLinkRadius * std::sin(a)});
    }
    for (int j = 0; j <= 8; ++j) {
        const float a = j * step + 3 * std::numbers::pi_v<float> / 2;
        points.push_back(
            {X + kLinkHalfStraight + kLinkRadius * std::cos(a), kLinkCentreY - kLinkRadius * std::sin(a)});
    }
    // Repeating the first point draws the top straight side and makes 9 + 9 + 1 = 19 points.
    points.push_back(points.front());
    return points;
}

void STavroChainIcon::DrawLink(platform::Painter& Painter, int Layer, float X,
                               const platform::UiColour& Tint) const {
    Painter.lines(Layer, LinkOutline(X), bBroken ? kThickStroke : kThinStroke, Tint);
}

platform::UiVec2 STavroChainIcon::computeDesiredSize(const platform::LayoutContext&, float) const {
    return kDrawingSize;
}

int STavroChainIcon::onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                             int layer) const {
    platform::Painter painter(context, geometry);
    const platform::UiColour colour = painter.style().resolve(Color.get());
    // A link reaches 5.5 to each side of its centre. Apart, they cover 0 to 11 and 17 to 28,
    // leaving room for the marks at 12 to 16; interlocked, 4.5 to 15.5 and 12.5 to 23.5 overlap by
    // 3.
    constexpr float kApart[] = {5.5f, 22.5f};
    constexpr float kInterlocked[] = {10, 18};
    for (float x : bBroken ? kApart : kInterlocked)
        DrawLink(painter, layer, x, colour);
    if (bBroken) {
        const platform::UiVec2 upper[] = {{12, 2.5f}, {16, 5.5f}};
        const platform::UiVec2 lower[] = {{12, 11.5f}, {16, 8.5f}};
        painter.lines(layer, upper, kThinStroke, colour);
        painter.lines(layer, lower, kThinStroke, colour);
    }
    return layer;
}

} // namespace tavro::saga
