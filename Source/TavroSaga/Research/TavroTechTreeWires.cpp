/*
 * Paints the wires as lines with arrowheads, each over a wider halo in the background colour that
 * sets it off from the lines it crosses. Wires on the selected path are drawn in a second pass on
 * higher layers, so they lie on top of the rest. Once any wire is on the path, the others fade.
 * Colours depend on Phase, which is read once per paint so that all wires pulse together.
 */
#include "TavroSaga/Research/TavroTechTreeWires.h"

#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro::saga {
namespace {

constexpr float kFadedLineAlpha = 0.16f;
constexpr float kHaloExtraWidth = 3;

std::vector<platform::UiVec2> ToCanvas(const std::vector<FTavroTreePoint>& Points) {
    std::vector<platform::UiVec2> Out;
    Out.reserve(Points.size());
    for (const FTavroTreePoint& Point : Points) {
        Out.push_back({static_cast<float>(Point.X), static_cast<float>(Point.Y)});
    }
    return Out;
}

} // namespace

// Being on the path overrides the state, and returns before the fading below.
STavroTechTreeWires::FLineLook STavroTechTreeWires::LineLook(const FTavroTechTreeWire& Wire, float Phase,
                                                             bool bAnyOnPath) {
    if (Wire.OnPath) {
        const platform::UiColour& Bronze = TavroUiTheme::Bronze;
        return {{Bronze.r, Bronze.g, Bronze.b, 1}, 4.2f};
    }
    FLineLook Look;
    switch (Wire.State) {
    case ETavroArtNodeState::Mastered: {
        // The cosine is equal at phases 0 and 1, so the pulse repeats without a jump; red goes
        // from 0.18 at 0 to 0.50 at 0.5.
        const float Wave = std::cos(Phase * 2 * std::numbers::pi_v<float>);
        Look = {{0.34f - 0.16f * Wave, 0.635f - 0.195f * Wave, 0.925f - 0.075f * Wave, 1}, 3.2f};
        break;
    }
    case ETavroArtNodeState::Available:
        Look = {{0.013702f, 0.061246f, 0.270498f, 1}, 3.0f};
        break;
    default:
        Look = {{0.102242f, 0.111932f, 0.144128f, 1}, 2.4f};
        break;
    }
    if (bAnyOnPath) {
        Look.Colour.a = kFadedLineAlpha;
    }
    return Look;
}

platform::UiColour STavroTechTreeWires::HaloColour(const FTavroTechTreeWire& Wire, bool bAnyOnPath) {
    const platform::UiColour& Background = TavroUiTheme::Background;
    const float Alpha = Wire.OnPath ? 0.85f : (bAnyOnPath ? 0.025f : 0.35f);
    return {Background.r, Background.g, Background.b, Alpha};
}

int STavroTechTreeWires::onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                                 int layer) const {
    platform::Painter Painter(context, geometry);
    const float PhaseNow = Phase.get();
    const bool bAnyOnPath =
        std::any_of(Wires.begin(), Wires.end(), [](const FTavroTechTreeWire& Wire) { return Wire.OnPath; });
    for (int Pass = 0; Pass < 2; ++Pass) {
        // Pass 0 uses layer and layer + 1, pass 1 the next two.
        const int HaloLayer = layer + 2 * Pass;
        for (const FTavroTechTreeWire& Wire : Wires) {
            // A wire without a route has no points and gets no arrowhead either.
            if (Wire.OnPath != (Pass == 1) || Wire.Points.size() < 2) {
                continue;
            }
            const FLineLook Look = LineLook(Wire, PhaseNow, bAnyOnPath);
            const std::vector<platform::UiVec2> Line = ToCanvas(Wire.Points);
            Painter.lines(HaloLayer, Line, Look.Width + kHaloExtraWidth, HaloColour(Wire, bAnyOnPath));
            Painter.lines(HaloLayer + 1, Line, Look.Width, Look.Colour);
            const float EndX = static_cast<float>(Wire.End.X), EndY = static_cast<float>(Wire.End.Y);
            const platform::UiVec2 Arrow[] = {{EndX - 7, EndY - 4}, {EndX, EndY}, {EndX - 7, EndY + 4}};
            Painter.lines(HaloLayer + 1, Arrow, Look.Width, Look.Colour);
        }
    }
    // One above the highest layer used, layer + 3.
    return layer + 4;
}

} // namespace tavro::saga
