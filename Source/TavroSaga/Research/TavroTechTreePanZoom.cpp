/*
 * Keeps the pan inside the content and the zoom inside its limits. Fit and focus requests act at
 * once and stay pending, so Tick repeats them when the view size changes, until a wheel, gesture
 * or era move drops them. Tick fits before it scrolls to the focus, because the scroll uses the
 * zoom that Fit sets.
 */
#include "TavroSaga/Research/TavroTechTreePanZoom.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

float ClampZoom(double Zoom) {
    return static_cast<float>(std::clamp(Zoom, static_cast<double>(FTavroTechTreePanZoom::kMinZoom),
                                         static_cast<double>(FTavroTechTreePanZoom::kMaxZoom)));
}

} // namespace

void FTavroTechTreePanZoom::SetContentSize(double Width, double Height) {
    ContentWidth = Width;
    ContentHeight = Height;
    Clamp();
}

void FTavroTechTreePanZoom::SetFitRequest(float Height, float Margin) {
    FitHeight = Height;
    FitMargin = Margin;
    bFitPending = true;
    Fit();
}

void FTavroTechTreePanZoom::SetFocusRectangle(const FRect& Rectangle) {
    Focus = Rectangle;
    bFocusValid = true;
    bFocusPending = true;
    ScrollIntoView(Rectangle);
}

void FTavroTechTreePanZoom::Fit() {
    if (ViewHeight_ > 0 && FitHeight > 0) {
        // A view 720 high with margin 20 leaves 680, so a tree 896 high gets zoom 0.76. The floor
        // of 1 covers margins larger than the view.
        const double Room = std::max(ViewHeight_ - 2.0 * std::max(FitMargin, 0.0f), 1.0);
        Zoom_ = ClampZoom(Room / FitHeight);
    } else {
        Zoom_ = 1;
    }
    PanY_ = 0;
    Clamp();
}

void FTavroTechTreePanZoom::Clamp() {
    // Content smaller than the view makes the upper limit 0, which pins it to the top-left.
    PanX_ = std::max(0.0, std::min(PanX_, std::max(0.0, Zoom_ * ContentWidth - ViewWidth_)));
    PanY_ = std::max(0.0, std::min(PanY_, std::max(0.0, Zoom_ * ContentHeight - ViewHeight_)));
}

void FTavroTechTreePanZoom::ScrollIntoView(const FRect& R) {
    const double Z = Zoom_;
    if (Z * R.X0 < PanX_ + kScrollMargin) {
        PanX_ = Z * R.X0 - kScrollMargin;
    }
    // Checked after the left edge, so the right edge wins when the rectangle is too wide.
    if (Z * R.X1 > PanX_ + ViewWidth_ - kScrollMargin) {
        PanX_ = Z * R.X1 - ViewWidth_ + kScrollMargin;
    }
    if (Z * R.Y0 < PanY_ + kScrollMargin) {
        PanY_ = Z * R.Y0 - kScrollMargin;
    }
    if (Z * R.Y1 > PanY_ + ViewHeight_ - kScrollMargin) {
        PanY_ = Z * R.Y1 - ViewHeight_ + kScrollMargin;
    }
    Clamp();
}

void FTavroTechTreePanZoom::Tick(double Width, double Height) {
    const bool bChanged = std::abs(ViewWidth_ - Width) > 0.0001 || std::abs(ViewHeight_ - Height) > 0.0001;
    ViewWidth_ = Width;
    ViewHeight_ = Height;
    if (bChanged && bFitPending) {
        Fit();
    }
    if (bChanged && bFocusPending && bFocusValid) {
        ScrollIntoView(Focus);
    } else {
        Clamp();
    }
}

void FTavroTechTreePanZoom::ZoomAbout(float NewZoom, double AtX, double AtY) {
    const double Old = Zoom_;
    // Keeps the canvas point under the cursor still: at zoom 1, pan 100 and cursor 200 it is 300,
    // and zoom 1.5 gives pan 250, so 450 - 250 is 200 again.
    PanX_ = NewZoom * ((AtX + PanX_) / Old) - AtX;
    PanY_ = NewZoom * ((AtY + PanY_) / Old) - AtY;
    Zoom_ = NewZoom;
}

void FTavroTechTreePanZoom::DropPending() {
    bFitPending = false;
    bFocusPending = false;
}

void FTavroTechTreePanZoom::Wheel(double Notches, bool bZoomModifier, double CursorX, double CursorY) {
    if (bZoomModifier) {
        // Clamping before ZoomAbout keeps the pan steady once the zoom reaches its limit.
        ZoomAbout(ClampZoom((Notches * kZoomPerNotch + 1) * Zoom_), CursorX, CursorY);
    } else {
        PanY_ -= Notches * kWheelStep;
    }
    DropPending();
    Clamp();
}

void FTavroTechTreePanZoom::GestureScroll(double DeltaX, double DeltaY) {
    PanX_ -= DeltaX;
    PanY_ -= DeltaY;
    DropPending();
    Clamp();
}

void FTavroTechTreePanZoom::GestureMagnify(double Delta, double AtX, double AtY) {
    ZoomAbout(ClampZoom((Delta + 1) * Zoom_), AtX, AtY);
    DropPending();
    Clamp();
}

void FTavroTechTreePanZoom::PanToX(double X) {
    DropPending();
    PanX_ = X;
    Clamp();
}

} // namespace tavro::saga
