#pragma once

#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchView.h"

#include <vector>

namespace tavro::saga {

struct FTavroTreePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const FTavroTreePoint&, const FTavroTreePoint&) = default;
};

// A card's box on the canvas.
struct FTavroTreeBox {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

// One prerequisite wire: from the middle of the prerequisite card's right edge to the middle of the
// dependent card's left edge, coloured by the dependent's state.
struct FTavroTechTreeWire {
    FTavroTreePoint Start;
    FTavroTreePoint End;
    ETavroArtNodeState State = ETavroArtNodeState::Locked;
    bool OnPath = false;
    std::vector<FTavroTreePoint> Points; // empty when every lane runs through a card
};

// The boxes of every catalog card in table order; the root has none.
const std::vector<FTavroTreeBox>& TechTreeNodeBoxes();

// An orthogonal route with one horizontal run on the cheapest lane that crosses no card other than the
// wire's own two; empty when there is none.
std::vector<FTavroTreePoint> RouteTechTreeWire(FTavroTreePoint Start, FTavroTreePoint End,
                                               const std::vector<FTavroTreeBox>& Boxes);

// Every wire of the tree in table order of the dependents, prerequisites in their listed order. A wire is on
// the path when its dependent is in the selection's path set and its prerequisite is too or is mastered.
std::vector<FTavroTechTreeWire> BuildTechTreeWires(const FTavroResearchView& View,
                                                   const FTavroArtIdSet& SelectionPathSet);

} // namespace tavro::saga
