/*
 * Paints wires into a draw list and checks the colour, thickness, order and layer of the line
 * shapes that come out. Hand-made straight wires go into the widget with a fixed pulse phase, so
 * the results depend neither on the real tree layout nor on time. A drawn wire yields three shapes
 * in a fixed order, and the tests find them by index.
 */
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroTechTreeWires.h"

#include "Support/InterfaceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::LineShape;
using platform::UiColour;

// Gives the wire two points, its own ends, so it counts as routed and gets drawn. The ends lie
// inside the 100 by 100 canvas that Paint uses.
FTavroTechTreeWire Wire(ETavroArtNodeState State, bool bOnPath, float Y) {
    FTavroTechTreeWire Made;
    Made.Start = {10, Y};
    Made.End = {90, Y};
    Made.State = State;
    Made.OnPath = bOnPath;
    Made.Points = {Made.Start, Made.End};
    return Made;
}

// The two lists run in parallel: Layers[i] is the layer on which Lines[i] was painted.
struct FPainted {
    std::vector<LineShape> Lines;
    std::vector<int> Layers;
};

FPainted Paint(std::vector<FTavroTechTreeWire> Wires, float Phase) {
    auto Widget = platform::makeWidget<STavroTechTreeWires>(STavroTechTreeWires::FArguments().Phase(Phase));
    Widget->SetWires(std::move(Wires), {100, 100});
    testing::PaintFixture Fixture(Widget, {100, 100});
    const platform::DrawList& List = Fixture.paint();
    return {testing::shapesOf<LineShape>(List), testing::layersOf<LineShape>(List)};
}

TEST(TechTreeWirePaint, LinesTakeTheirStatesLookAndTheLitPathLiesOnTop) {
    const UiColour Background = TavroUiTheme::Background;
    // Without a lit path: halo, line and arrow head per wire, halos at 0.35.
    const FPainted Plain = Paint(
        {Wire(ETavroArtNodeState::Available, false, 20), Wire(ETavroArtNodeState::Locked, false, 40)}, 0);
    // Indices 0 to 2 belong to the available wire and 3 to 5 to the locked one, so Lines[4] below
    // is the locked wire's line.
    ASSERT_EQ(Plain.Lines.size(), 6u);
    EXPECT_EQ(Plain.Lines[0].colour, (UiColour{Background.r, Background.g, Background.b, 0.35f}));
    EXPECT_FLOAT_EQ(Plain.Lines[0].thickness, 6.0f);
    EXPECT_EQ(Plain.Lines[1].colour, (UiColour{0.013702f, 0.061246f, 0.270498f, 1}));
    EXPECT_FLOAT_EQ(Plain.Lines[4].thickness, 2.4f);
    EXPECT_EQ(Plain.Lines[2].points.size(), 3u) << "the arrow head";

    // With a lit path: the others fade, the path is bronze and painted on the upper pair of layers.
    const FPainted Lit = Paint(
        {Wire(ETavroArtNodeState::Locked, true, 20), Wire(ETavroArtNodeState::Available, false, 40)}, 0);
    // The lit wire is passed in first but painted last: indices 0 to 2 are now the faded wire and
    // 3 to 5 the lit one. Its state is Locked, yet it is drawn bronze, so being on the path
    // overrides the colour of the state.
    ASSERT_EQ(Lit.Lines.size(), 6u);
    EXPECT_FLOAT_EQ(Lit.Lines[0].colour.a, 0.025f);
    EXPECT_FLOAT_EQ(Lit.Lines[1].colour.a, 0.16f);
    const UiColour Bronze = TavroUiTheme::Bronze;
    EXPECT_EQ(Lit.Lines[3].colour, (UiColour{Background.r, Background.g, Background.b, 0.85f})) << "lit halo";
    EXPECT_EQ(Lit.Lines[4].colour, (UiColour{Bronze.r, Bronze.g, Bronze.b, 1}));
    EXPECT_FLOAT_EQ(Lit.Lines[4].thickness, 4.2f);
    EXPECT_GT(Lit.Layers[3], Lit.Layers[1]) << "the path's halo lies above the faded lines";
    EXPECT_GT(Lit.Layers[4], Lit.Layers[3]);
}

// Phase 0 and phase 0.5 are painted separately and compared through the red channel, which rises
// from 0.18 to 0.50. The second wire has no points and must add no shapes, leaving three and not
// six.
TEST(TechTreeWirePaint, MasteredWiresPulseAndUnroutedWiresAreSkipped) {
    FTavroTechTreeWire Unrouted = Wire(ETavroArtNodeState::Mastered, false, 60);
    Unrouted.Points.clear();
    const FPainted Low = Paint({Wire(ETavroArtNodeState::Mastered, false, 20), Unrouted}, 0);
    const FPainted High = Paint({Wire(ETavroArtNodeState::Mastered, false, 20), Unrouted}, 0.5f);
    ASSERT_EQ(Low.Lines.size(), 3u);
    EXPECT_NEAR(Low.Lines[1].colour.r, 0.18f, 1e-5);
    EXPECT_NEAR(High.Lines[1].colour.r, 0.50f, 1e-5);
    EXPECT_FLOAT_EQ(Low.Lines[1].thickness, 3.2f);
}

} // namespace
} // namespace tavro::saga::test
