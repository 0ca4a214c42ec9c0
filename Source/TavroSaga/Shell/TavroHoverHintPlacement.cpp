#include "TavroSaga/Shell/TavroHoverHintPlacement.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// The hint's room to the right and below the cursor, and how far it jumps back when that room is missing.
constexpr double kRightRoom = 318;
constexpr double kLeftJump = 312;
constexpr double kRightStep = 18;
constexpr double kBottomRoom = 190;
constexpr double kUpJump = 184;
constexpr double kDownStep = 20;
// The command card's column at the bottom right, and the hint's own box.
constexpr double kNarrowestShellWithCard = 356;
constexpr double kCardColumn = 372;
constexpr double kCardGap = 16;
constexpr double kHintWidth = 300;
constexpr double kHintHeight = 170;
constexpr double kLeftOfCard = 684;

double Scale(double Current, double Stored) {
    return Stored > 0 ? Current / Stored : 1;
}

} // namespace

platform::UiMargin PlaceHoverHint(const FTavroHoverHintPlacement& Placement) {
    double W = Placement.ShellSize.x;
    double H = Placement.ShellSize.y;
    if (W < 1 || H < 1) {
        W = Placement.ViewportSize.x;
        H = Placement.ViewportSize.y;
    }
    double X = Placement.CursorPosition.x * Scale(W, Placement.ViewportSize.x);
    double Y = Placement.CursorPosition.y * Scale(H, Placement.ViewportSize.y);
    X = W > 0 && X + kRightRoom > W ? std::max(X - kLeftJump, 0.0) : X + kRightStep;
    Y = H > 0 && Y + kBottomRoom > H ? std::max(Y - kUpJump, 0.0) : Y + kDownStep;
    if (W > kNarrowestShellWithCard && H > 0 && Placement.CommandCardHeight &&
        X + kHintWidth > W - kCardColumn && Y + kHintHeight > H - *Placement.CommandCardHeight - kCardGap) {
        X = std::max(W - kLeftOfCard, 0.0);
    }
    return {static_cast<float>(X), static_cast<float>(Y), 0, 0};
}

} // namespace tavro::saga
