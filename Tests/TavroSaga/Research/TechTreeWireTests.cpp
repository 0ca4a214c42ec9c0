/*
 * Checks the routes of the wires between tech tree cards, first on small hand-made boxes and then
 * on the real tree. RouteTechTreeWire takes a start, an end and the boxes to avoid and returns
 * corner points, or an empty list when no way exists. BuildTechTreeWires does this for the whole
 * tree and also marks the state and the selected path. Its output order must be the same for the
 * same view, since one test pairs two results by index.
 */
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Research/TavroTechTreeWireRouting.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::saga::test {
namespace {

using Points = std::vector<FTavroTreePoint>;

// Turns the prerequisite closure into the set form that BuildTechTreeWires takes. The root gives
// an empty set, so selecting it lights no wire.
FTavroArtIdSet PathSetOf(std::string_view Art) {
    FTavroArtIdSet Set;
    for (const std::string& Id : ArtPrerequisiteClosure(Art, {})) {
        Set.insert(Id);
    }
    return Set;
}

// Tests the bounding range of each segment against the inside of the box, which is exact for
// horizontal and vertical runs but too strict for slanted ones. The comparisons are strict, so
// running along an edge is no crossing: a run at y 80 under a box whose bottom is 80 passes. Fewer
// than two points give false.
bool Crosses(const Points& Route, const FTavroTreeBox& Box) {
    for (std::size_t i = 1; i < Route.size(); ++i) {
        const double X0 = std::min(Route[i - 1].X, Route[i].X), X1 = std::max(Route[i - 1].X, Route[i].X);
        const double Y0 = std::min(Route[i - 1].Y, Route[i].Y), Y1 = std::max(Route[i - 1].Y, Route[i].Y);
        if (X1 > Box.Left && X0 < Box.Right && Y1 > Box.Top && Y0 < Box.Bottom) {
            return true;
        }
    }
    return false;
}

TEST(TechTreeWireRouting, RoutesTheLanesAsDrawn) {
    const FTavroTreeBox Source{0, 0, 100, 60};
    const FTavroTreeBox Target{200, 0, 300, 60};
    const FTavroTreeBox LowTarget{200, 200, 300, 260};
    const FTavroTreeBox Blocker{130, -20, 170, 80};
    struct Case {
        const char* Name;
        FTavroTreePoint Start, End;
        std::vector<FTavroTreeBox> Boxes;
        Points Route;
    };
    // Vertical runs keep 14 units from the cards' sides: 100 + 14 = 114 and 200 - 14 = 186. The
    // detour passes 10 above the blocker, at -20 - 10 = -30; a lane 10 below it, at 90, would be
    // just as long, so this case fixes the choice of the upper one as well. The wall covers both
    // ends, leaving no free lane at all.
    const Case Cases[] = {
        {"same row: one straight run", {100, 30}, {200, 30}, {Source, Target}, {{100, 30}, {200, 30}}},
        {"rows apart: the start lane wins the tie with the end lane",
         {100, 30},
         {200, 230},
         {Source, LowTarget},
         {{100, 30}, {186, 30}, {186, 230}, {200, 230}}},
        {"a card between: the lane runs around it",
         {100, 30},
         {200, 30},
         {Source, Target, Blocker},
         {{100, 30}, {114, 30}, {114, -30}, {186, -30}, {186, 30}, {200, 30}}},
        {"a wall of cards: no route", {100, 30}, {200, 30}, {Source, Target, {50, -5000, 250, 5000}}, {}},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(RouteTechTreeWire(Each.Start, Each.End, Each.Boxes), Each.Route) << Each.Name;
    }
}

TEST(TechTreeWireRouting, EveryWireOfTheTreeRoutesAroundTheCards) {
    const std::vector<FTavroTechTreeWire> Wires = BuildTechTreeWires(MakeResearchView(), {});
    ASSERT_EQ(Wires.size(), 181u);
    const std::vector<FTavroTreeBox>& Boxes = TechTreeNodeBoxes();
    for (const FTavroTechTreeWire& Wire : Wires) {
        // An assertion that stops the test, because front and back below would be undefined on an
        // empty route.
        ASSERT_GE(Wire.Points.size(), 2u);
        EXPECT_EQ(Wire.Points.front(), Wire.Start);
        EXPECT_EQ(Wire.Points.back(), Wire.End);
        for (const FTavroTreeBox& Box : Boxes) {
            // A wire leaves through the right edge of one card and enters through the left edge of
            // another, and those two are exempt from the crossing check. The edges are compared
            // exactly, so wire ends must carry the very same coordinates as the boxes.
            const bool bOwnCard =
                (Box.Right == Wire.Start.X && Wire.Start.Y > Box.Top && Wire.Start.Y < Box.Bottom) ||
                (Box.Left == Wire.End.X && Wire.End.Y > Box.Top && Wire.End.Y < Box.Bottom);
            if (!bOwnCard) {
                EXPECT_FALSE(Crosses(Wire.Points, Box)) << Wire.Start.X << "," << Wire.Start.Y;
            }
        }
    }
}

// Both lists are built from one view and differ just in the selected path, so entry i is the same
// wire in each. With flintknapping mastered, bowyery becomes available, and the wire into it shows
// that state rather than the mastered state of its source.
TEST(TechTreeWireRouting, WiresTakeTheDependentsStateAndTheSelectionsPath) {
    FTavroResearchView View = MakeResearchView();
    View.MasteredSet.insert("flintknapping");
    const std::vector<FTavroTechTreeWire> Fresh = BuildTechTreeWires(View, {});
    const std::vector<FTavroTechTreeWire> Selected = BuildTechTreeWires(View, PathSetOf("composite-bows"));
    ASSERT_EQ(Fresh.size(), Selected.size());
    const platform::UiVec2 Bowyery = ArtNodePosition("bowyery");
    std::size_t OnPath = 0;
    for (std::size_t i = 0; i < Fresh.size(); ++i) {
        EXPECT_FALSE(Fresh[i].OnPath);
        if (Selected[i].OnPath) {
            ++OnPath;
        }
        // Wires have no art ids here, so those into bowyery are found by their end point: the
        // card's left edge, 33 below its top.
        if (Fresh[i].End.X == Bowyery.x && Fresh[i].End.Y == Bowyery.y + 33) {
            EXPECT_EQ(Fresh[i].State, ETavroArtNodeState::Available);
            EXPECT_TRUE(Selected[i].OnPath);
        }
    }
    EXPECT_EQ(OnPath, 2u) << "flintknapping to bowyery to composite bows";
    EXPECT_TRUE(PathSetOf(TheHearthArtId).empty());
}

} // namespace
} // namespace tavro::saga::test
