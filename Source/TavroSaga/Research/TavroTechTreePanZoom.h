#pragma once

namespace tavro::saga {

// The tech tree viewport's pan and zoom as plain numbers. The pan is in zoomed units: the content's
// top-left corner sits pan above and left of the viewport's, so a canvas point p shows at p * zoom - pan.
class FTavroTechTreePanZoom {
public:
    static constexpr float kMinZoom = 0.45f;
    static constexpr float kMaxZoom = 1.6f;
    static constexpr double kScrollMargin = 16;
    static constexpr double kWheelStep = 90;
    static constexpr double kZoomPerNotch = 0.08;

    struct FRect {
        double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    };

    void SetContentSize(double Width, double Height);
    // Asks for the tree's height to fill the view, now and again on every resize until the player moves it.
    void SetFitRequest(float FitHeight, float FitMargin);
    // Keeps the rectangle in view, now and again on every resize until the player moves it.
    void SetFocusRectangle(const FRect& Rectangle);
    void ScrollIntoView(const FRect& Rectangle);
    // The allotted size of this frame; a change re-applies what is pending.
    void Tick(double Width, double Height);
    // Notches of the wheel at a point of the viewport; with Ctrl or Command it zooms about that point.
    void Wheel(double Notches, bool bZoomModifier, double CursorX, double CursorY);
    void GestureScroll(double DeltaX, double DeltaY);
    void GestureMagnify(double Delta, double AtX, double AtY);
    // The era step's jump: drops what is pending and puts the pan at x.
    void PanToX(double X);

    double PanX() const { return PanX_; }
    double PanY() const { return PanY_; }
    float Zoom() const { return Zoom_; }
    double ViewWidth() const { return ViewWidth_; }
    double ViewHeight() const { return ViewHeight_; }
    bool IsFitPending() const { return bFitPending; }
    bool IsFocusPending() const { return bFocusPending; }

private:
    void Fit();
    void Clamp();
    void ZoomAbout(float NewZoom, double AtX, double AtY);
    void DropPending();

    double ContentWidth = 1, ContentHeight = 1;
    double PanX_ = 0, PanY_ = 0;
    double ViewWidth_ = 1280, ViewHeight_ = 720;
    float Zoom_ = 1;
    FRect Focus;
    bool bFocusValid = false;
    bool bFocusPending = false;
    float FitHeight = 0, FitMargin = 0;
    bool bFitPending = false;
};

} // namespace tavro::saga
