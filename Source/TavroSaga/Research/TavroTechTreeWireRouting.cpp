/*
 * Works out how each prerequisite wire runs between the cards and joins that fixed geometry with
 * the changing research state. The table's cards become boxes, RouteTechTreeWire tries horizontal
 * lanes around them, and the routes are kept in a static list on first use. BuildTechTreeWires
 * then runs per view and copies routes from that list by index alone, so both loops must walk
 * dependents and prerequisites in the same order.
 */
#include "TavroSaga/Research/TavroTechTreeWireRouting.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tavro::saga {
namespace {

constexpr double kNear = 0.01;
constexpr double kEdgeSlack = 0.1;
// Must not be less than kCardClearance: a lane 10 from a card passes the test against the box
// grown by 6, while a lane 5 away would be rejected by the very card it goes round.
constexpr double kLaneClearance = 10;
constexpr double kCardClearance = 6;
constexpr double kStub = 14;

bool Near(double A, double B) {
    return std::abs(A - B) <= kNear;
}

// The route's corners with repeats and straight-through corners left out, built as the points come.
struct FPolyline {
    // Room for the six points that RouteTechTreeWire adds for a lane; Add doesn't check the bound,
    // so a longer route needs a larger array.
    std::array<FTavroTreePoint, 6> Points;
    std::size_t Count = 0;

    // From (0,50) to (100,50) on lane 50, the corner (14,50) comes twice and is dropped once, then
    // (86,50) replaces it and (100,50) replaces that, which leaves two points.
    void Add(FTavroTreePoint Point) {
        if (Count > 0 && Near(Points[Count - 1].X, Point.X) && Near(Points[Count - 1].Y, Point.Y)) {
            return;
        }
        if (Count >= 2) {
            const FTavroTreePoint& A = Points[Count - 2];
            const FTavroTreePoint& B = Points[Count - 1];
            const bool bVertical = Near(A.X, B.X) && Near(B.X, Point.X);
            const bool bHorizontal = Near(A.Y, B.Y) && Near(B.Y, Point.Y);
            // The middle point goes whenever three share an x or a y, whatever the direction, so a
            // run that doubles back is shortened too.
            if (bVertical || bHorizontal) {
                --Count;
            }
        }
        Points[Count++] = Point;
    }
    // Length plus 3 for each point, so of two equally long routes the one with fewer corners wins.
    // The straight wire of 100 costs 106; a detour 30 up and back down costs 160 + 18 = 178.
    double Cost() const {
        double Total = 3.0 * static_cast<double>(Count);
        for (std::size_t i = 1; i < Count; ++i) {
            Total += std::abs(Points[i].X - Points[i - 1].X) + std::abs(Points[i].Y - Points[i - 1].Y);
        }
        return Total;
    }
};

// The bounds are open: a run that merely touches the edge of the range doesn't count.
bool OpenOverlap(double A, double B, double Low, double High) {
    return std::max(A, B) > Low && std::min(A, B) < High;
}

bool SegmentCrosses(const FTavroTreePoint& A, const FTavroTreePoint& B, const FTavroTreeBox& Box) {
    const double Left = Box.Left - kCardClearance;
    const double Right = Box.Right + kCardClearance;
    const double Top = Box.Top - kCardClearance;
    const double Bottom = Box.Bottom + kCardClearance;
    const bool bHorizontal = std::abs(A.X - B.X) > kNear;
    const bool bVertical = std::abs(A.Y - B.Y) > kNear;
    // A slanted segment is treated as a hit, so a route containing one is refused.
    if (bHorizontal && bVertical) {
        return true;
    }
    if (bHorizontal) {
        return A.Y > Top && A.Y < Bottom && OpenOverlap(A.X, B.X, Left, Right);
    }
    return A.X > Left && A.X < Right && OpenOverlap(A.Y, B.Y, Top, Bottom);
}

// Boxes carry no id, so a wire's own cards are recognised by an edge that meets the wire's end
// within the slack.
bool IsSourceBox(const FTavroTreeBox& Box, FTavroTreePoint Start) {
    return std::abs(Box.Right - Start.X) <= kEdgeSlack && Start.Y >= Box.Top && Start.Y <= Box.Bottom;
}
bool IsTargetBox(const FTavroTreeBox& Box, FTavroTreePoint End) {
    return std::abs(Box.Left - End.X) <= kEdgeSlack && End.Y >= Box.Top && End.Y <= Box.Bottom;
}

void AddLane(std::vector<double>& Lanes, double Lane) {
    if (std::find(Lanes.begin(), Lanes.end(), Lane) == Lanes.end()) {
        Lanes.push_back(Lane);
    }
}

} // namespace

const std::vector<FTavroTreeBox>& TechTreeNodeBoxes() {
    static const std::vector<FTavroTreeBox> Boxes = [] {
        std::vector<FTavroTreeBox> Built;
        for (const FTavroArtContent& Row : ArtContentTable()) {
            const platform::UiVec2 At = ArtNodePosition(Row.Id);
            Built.push_back({At.x, At.y, At.x + kArtNodeWidth, At.y + kArtNodeHeight});
        }
        return Built;
    }();
    return Boxes;
}

std::vector<FTavroTreePoint> RouteTechTreeWire(FTavroTreePoint Start, FTavroTreePoint End,
                                               const std::vector<FTavroTreeBox>& Boxes) {
    // Order settles ties, as a later lane must be strictly cheaper. From (0,100) to (100,200) the
    // lanes at 100 and 200 both cost 212, so the wire runs along its start's height and drops near
    // the end.
    std::vector<double> Lanes = {Start.Y};
    AddLane(Lanes, End.Y);
    AddLane(Lanes, (Start.Y + End.Y) / 2);
    for (const FTavroTreeBox& Box : Boxes) {
        AddLane(Lanes, Box.Top - kLaneClearance);
        AddLane(Lanes, Box.Bottom + kLaneClearance);
    }
    // Every route stays between these x values, so boxes wholly outside them can never be crossed.
    const double MinX = std::min({Start.X, Start.X + kStub, End.X - kStub, End.X});
    const double MaxX = std::max({Start.X, Start.X + kStub, End.X - kStub, End.X});
    // The wire's own cards are left out because its ends lie on their edges, inside the grown
    // boxes; with them in, each lane would collide.
    std::vector<const FTavroTreeBox*> InReach;
    for (const FTavroTreeBox& Box : Boxes) {
        if (Box.Right + kCardClearance > MinX && Box.Left - kCardClearance < MaxX &&
            !IsSourceBox(Box, Start) && !IsTargetBox(Box, End)) {
            InReach.push_back(&Box);
        }
    }
    FPolyline Best;
    double BestCost = std::numeric_limits<double>::infinity();
    for (const double Lane : Lanes) {
        FPolyline Route;
        Route.Add(Start);
        Route.Add({Start.X + kStub, Start.Y});
        Route.Add({Start.X + kStub, Lane});
        Route.Add({End.X - kStub, Lane});
        Route.Add({End.X - kStub, End.Y});
        Route.Add(End);
        if (Route.Count < 2) {
            continue;
        }
        const double Cost = Route.Cost();
        // Put as a negation, the test also skips a cost that is not a number.
        if (!(Cost < BestCost)) {
            continue; // only a strictly cheaper lane can win, so its boxes need no test
        }
        bool bCollides = false;
        for (std::size_t i = 1; i < Route.Count && !bCollides; ++i) {
            for (const FTavroTreeBox* Box : InReach) {
                if (SegmentCrosses(Route.Points[i - 1], Route.Points[i], *Box)) {
                    bCollides = true;
                    break;
                }
            }
        }
        if (!bCollides) {
            Best = Route;
            BestCost = Cost;
        }
    }
    // With no free lane Count is still 0, and the result is empty.
    return {Best.Points.begin(), Best.Points.begin() + static_cast<std::ptrdiff_t>(Best.Count)};
}

namespace {

// Where a wire runs depends only on the tree's fixed layout, so each is routed once, in the order the
// wires are built.
const std::vector<std::vector<FTavroTreePoint>>& TechTreeWireRoutes() {
    static const std::vector<std::vector<FTavroTreePoint>> Routes = [] {
        const std::vector<FTavroTreeBox>& Boxes = TechTreeNodeBoxes();
        std::vector<std::vector<FTavroTreePoint>> Routed;
        for (const FTavroArtContent& Dependent : ArtContentTable()) {
            const platform::UiVec2 To = ArtNodePosition(Dependent.Id);
            for (const std::string_view Prerequisite : ArtPrerequisites(Dependent)) {
                const platform::UiVec2 From = ArtNodePosition(Prerequisite);
                // A route that comes back empty is stored as well; leaving it out would shift the
                // index of each wire after it. The root has a position though no box, so wires
                // from it route like the others.
                Routed.push_back(RouteTechTreeWire({From.x + kArtNodeWidth, From.y + kArtNodeHeight / 2},
                                                   {To.x, To.y + kArtNodeHeight / 2}, Boxes));
            }
        }
        return Routed;
    }();
    return Routes;
}

} // namespace

std::vector<FTavroTechTreeWire> BuildTechTreeWires(const FTavroResearchView& View,
                                                   const FTavroArtIdSet& SelectionPathSet) {
    const std::vector<std::vector<FTavroTreePoint>>& Routes = TechTreeWireRoutes();
    std::vector<FTavroTechTreeWire> Wires;
    Wires.reserve(192);
    for (const FTavroArtContent& Dependent : ArtContentTable()) {
        const platform::UiVec2 To = ArtNodePosition(Dependent.Id);
        const ETavroArtNodeState State = GetArtState(View, Dependent.Id);
        const bool bDependentOnPath = SelectionPathSet.contains(Dependent.Id);
        for (const std::string_view Prerequisite : ArtPrerequisites(Dependent)) {
            const platform::UiVec2 From = ArtNodePosition(Prerequisite);
            FTavroTechTreeWire Wire;
            Wire.Start = {From.x + kArtNodeWidth, From.y + kArtNodeHeight / 2};
            Wire.End = {To.x, To.y + kArtNodeHeight / 2};
            Wire.State = State;
            Wire.OnPath = bDependentOnPath && (SelectionPathSet.contains(Prerequisite) ||
                                               View.MasteredSet.contains(Prerequisite));
            // Before the push, the size is the index of the wire being built, which matches its
            // place in Routes.
            Wire.Points = Routes[Wires.size()];
            Wires.push_back(std::move(Wire));
        }
    }
    return Wires;
}

} // namespace tavro::saga
