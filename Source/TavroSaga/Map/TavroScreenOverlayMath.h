#pragma once

#include "Platform/UI/UiGeometry.h"
#include "Platform/World/Vectors.h"

namespace tavro::saga {

// A rectangle of a screen overlay, by its four edges in the overlay's own units.
struct FTavroOverlayRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    FTavroOverlayRect MovedDown(float Offset) const { return {Left, Top + Offset, Right, Bottom + Offset}; }
    friend bool operator==(const FTavroOverlayRect&, const FTavroOverlayRect&) = default;
};

// Touching edges count as overlapping: badges that only meet a banner still move off it.
inline bool OverlapAcross(const FTavroOverlayRect& A, const FTavroOverlayRect& B) {
    return !(A.Right < B.Left || B.Right < A.Left);
}
inline bool OverlapDown(const FTavroOverlayRect& A, const FTavroOverlayRect& B) {
    return !(A.Bottom < B.Top || B.Bottom < A.Top);
}
inline bool Overlaps(const FTavroOverlayRect& A, const FTavroOverlayRect& B) {
    return OverlapAcross(A, B) && OverlapDown(A, B);
}

// A projected viewport pixel in the units of an overlay of the given local size, by the two size ratios.
platform::UiVec2 ViewportPixelToOverlay(const platform::Vector2& Pixel, const platform::Vector2& Viewport,
                                        platform::UiVec2 LocalSize);

} // namespace tavro::saga
