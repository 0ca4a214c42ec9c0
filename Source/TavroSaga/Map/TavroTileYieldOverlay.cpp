/*
 * Paints up to three yield badges per tile, sized by how long a fixed world length appears on
 * screen. A paint first gathers the rectangles to keep clear of, then takes the tiles in list
 * order: it projects the centre, measures the row, shifts or drops it if it is blocked, and draws
 * it. Drawn bounds are recorded as it goes, so a later row looking for a free place also avoids
 * the earlier ones. The mutable members carry work arrays, cached icon brushes and the results of
 * the latest paint.
 */
#include "TavroSaga/Map/TavroTileYieldOverlay.h"

#include "TavroSaga/Interface/TavroUiStyle.h"

#include "Platform/Scene/Texture.h"
#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace tavro::saga {
namespace {

// How far along the view's right a badge row measures the zoom: the screen length of 180 world units.
constexpr double kZoomProbe = 180.0;
// Below this many units on screen the numbers would not read; no badges at all.
constexpr float kLeastReadableSpan = 32;
constexpr float kSmallestBadge = 18;
constexpr float kLargestBadge = 64;
constexpr float kBadgeGap = 8;
// A settlement banner's place around its anchor.
constexpr float kBannerHalfWidth = 116;
constexpr float kBannerRise = 54;
constexpr float kBannerDrop = 8;
constexpr float kBannerWidgetMargin = 8;
// Takes over from the scaled size once the probe length falls below about 53 units on screen.
constexpr float kLeastMarkerHalf = 24;
const platform::UiColour kPlateFill{0.015f, 0.015f, 0.015f, 0.96f};

float Distance(platform::UiVec2 A, platform::UiVec2 B) {
    return std::hypot(B.x - A.x, B.y - A.y);
}

// Hidden must give exactly 0, because the paint compares against it to stop early; any mode not
// listed shows in full.
float OpacityOf(ETavroYieldDisplayMode Mode) {
    switch (Mode) {
    case ETavroYieldDisplayMode::Subtle:
        return 0.3f;
    case ETavroYieldDisplayMode::Hidden:
        return 0.0f;
    default:
        return 1.0f;
    }
}

// Rounds 0.52 of the badge to the nearest whole size: a badge of 40 gives 21, while 18 is raised
// to 12 and 64 is held at 24.
std::int32_t BadgeFontSize(float BadgeSize) {
    return std::clamp(static_cast<std::int32_t>(std::floor(0.52f * BadgeSize + 0.5f)), 12, 24);
}

// Where the row stands: centred on the tile when zoomed out, below its centre when zoomed in, eased between.
float RowTop(float CentreY, float BadgeSize, float RowHeight, float Span) {
    const float Below = CentreY + 0.4f * BadgeSize;
    const float Centred = CentreY - RowHeight / 2;
    if (Span >= 140) {
        return Below;
    }
    if (Span <= 48) {
        return Centred;
    }
    // The 92 is 140 less 48, so T runs from 0 to 1 between the two limits. The curve is flat at
    // both ends, which avoids a jerk while zooming; a span of 94 gives T = 0.5 and a row exactly
    // halfway.
    const float T = (Span - 48) / 92;
    return Centred + (3 - 2 * T) * T * T * (Below - Centred);
}

} // namespace

STavroTileYieldOverlay::STavroTileYieldOverlay(FArguments Arguments)
    : Tiles(std::move(Arguments.Tiles_)), ViewportSize(std::move(Arguments.ViewportSize_)),
      ViewRight(std::move(Arguments.ViewRight_)), YieldDisplayMode(std::move(Arguments.YieldDisplayMode_)),
      WorldToScreen(std::move(Arguments.WorldToScreen_)), YieldIcon(std::move(Arguments.YieldIcon_)),
      BannerRects(std::move(Arguments.BannerRects_)), AvoidPoints(std::move(Arguments.AvoidPoints_)) {}

// The overlay asks for no room of its own and paints in whatever geometry it is given.
platform::UiVec2 STavroTileYieldOverlay::computeDesiredSize(const platform::LayoutContext&, float) const {
    return {0, 0};
}

const platform::Brush&
STavroTileYieldOverlay::IconBrushFor(std::uint8_t Kind,
                                     const std::shared_ptr<const platform::Texture>& Texture) const {
    // Kind must be below 3 and Texture must not be null; the paint ensures both. Textures are
    // compared by identity, so changed pixels inside the same texture do not remake the brush.
    // Holding the pointer also keeps a freed texture's address from being mistaken for the cached
    // one.
    FIconBrush& Cached = IconBrushes[Kind];
    if (Cached.Texture != Texture) {
        const auto Pixels = Texture->pixels();
        Cached.Texture = Texture;
        Cached.Brush = platform::Brush::picture(
            platform::makeUiImage(Texture->name(), Texture->width(), Texture->height(),
                                  std::vector<std::uint8_t>(Pixels.begin(), Pixels.end())),
            {64, 64});
    }
    return Cached.Brush;
}

std::optional<platform::UiVec2> STavroTileYieldOverlay::Project(const platform::Vector3& World,
                                                                const platform::Vector2& Viewport,
                                                                platform::UiVec2 LocalSize) const {
    // WorldToScreen must be set, which the paint checks before anything is projected.
    const std::optional<platform::Vector2> Pixel = WorldToScreen(World);
    if (!Pixel) {
        return std::nullopt;
    }
    return ViewportPixelToOverlay(*Pixel, Viewport, LocalSize);
}

void STavroTileYieldOverlay::CollectAvoidRects(const std::vector<FTavroYieldOverlayTile>& TileList,
                                               const platform::WidgetGeometry& Geometry,
                                               const platform::Vector2& Viewport,
                                               const platform::Vector3& Right) const {
    // The whole list is walked, including tiles without yields, because their banners can still
    // block a neighbour's row.
    AvoidRects.clear();
    for (const FTavroYieldOverlayTile& Tile : TileList) {
        if (Tile.bHasAnchor == 0) {
            continue;
        }
        if (const auto Anchor = Project(Tile.BannerAnchor, Viewport, Geometry.size)) {
            AvoidRects.push_back({Anchor->x - kBannerHalfWidth, Anchor->y - kBannerRise,
                                  Anchor->x + kBannerHalfWidth, Anchor->y + kBannerDrop});
        }
    }
    if (AvoidPoints) {
        for (const platform::Vector3& Point : AvoidPoints()) {
            const auto At = Project(Point, Viewport, Geometry.size);
            // Projecting a second point along the view's right gives the marker a size that
            // follows the zoom: 100 units between the two points make a half side of 45. If either
            // point fails to project, the marker is left out.
            const auto Along = Project(Point + Right * kZoomProbe, Viewport, Geometry.size);
            if (At && Along) {
                const float Half = std::max(0.45f * Distance(*At, *Along), kLeastMarkerHalf);
                AvoidRects.push_back({At->x - Half, At->y - Half, At->x + Half, At->y + Half});
            }
        }
    }
    if (BannerRects) {
        for (const platform::UiRect& Rect : BannerRects()) {
            // These arrive in window pixels, unlike the projected points, and need the widget's
            // own geometry to reach local units.
            const platform::UiVec2 TopLeft = Geometry.toLocal({Rect.left, Rect.top});
            const platform::UiVec2 BottomRight = Geometry.toLocal({Rect.right(), Rect.bottom()});
            AvoidRects.push_back({TopLeft.x - kBannerWidgetMargin, TopLeft.y - kBannerWidgetMargin,
                                  BottomRight.x + kBannerWidgetMargin, BottomRight.y + kBannerWidgetMargin});
        }
    }
}

std::optional<float> STavroTileYieldOverlay::FindClearShift(const FTavroOverlayRect& Row, float Span,
                                                            float LocalHeight) const {
    // Every avoided rectangle proposes the shift that puts the row just above it and the one just below
    // it; the smallest that stays within half the span and inside the widget and clears every avoided
    // rectangle and drawn row wins (upwards first on a tie). Only what shares the row's columns can be in
    // its way at any height.
    Shifts.clear();
    for (const FTavroOverlayRect& Avoid : AvoidRects) {
        // The extra half unit is needed because touching edges count as overlapping. A row from
        // 100 to 130 against a rectangle from 120 to 150 gets -10.5 and 50.5; with a span of 90
        // only -10.5 is within the limit of 45.
        for (const float Shift : {Avoid.Top - Row.Bottom - 0.5f, Avoid.Bottom - Row.Top + 0.5f}) {
            if (std::abs(Shift) <= Span / 2 && Row.Top + Shift >= 0 && Row.Bottom + Shift <= LocalHeight) {
                Shifts.push_back(Shift);
            }
        }
    }
    // The search below takes the first shift that fits, so this order is what makes it the
    // smallest.
    std::sort(Shifts.begin(), Shifts.end(), [](float A, float B) {
        return std::abs(A) != std::abs(B) ? std::abs(A) < std::abs(B) : A < B;
    });
    InTheWay.clear();
    for (const std::vector<FTavroOverlayRect>* Rects : {&AvoidRects, &DrawnRows}) {
        // A vertical shift never changes the columns, so this filter is done once and each
        // candidate then needs only the vertical test.
        std::copy_if(Rects->begin(), Rects->end(), std::back_inserter(InTheWay),
                     [&Row](const FTavroOverlayRect& Other) { return OverlapAcross(Row, Other); });
    }
    for (const float Shift : Shifts) {
        const FTavroOverlayRect Moved = Row.MovedDown(Shift);
        if (std::none_of(InTheWay.begin(), InTheWay.end(),
                         [&Moved](const FTavroOverlayRect& Other) { return OverlapDown(Moved, Other); })) {
            return Shift;
        }
    }
    return std::nullopt;
}

int STavroTileYieldOverlay::onPaint(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                                    int Layer) const {
    // Cleared before the early returns, so a paint that draws nothing does not leave the previous
    // rows on report.
    DrawnRows.clear();
    Opacity = OpacityOf(YieldDisplayMode.get());
    if (Opacity == 0.0f) {
        return Layer;
    }
    const FTileList TileList = Tiles.get();
    const platform::Vector2 Viewport = ViewportSize.get();
    // Written as a negated comparison so that a NaN side is turned away along with zero and
    // negative ones.
    if (TileList == nullptr || !WorldToScreen || !YieldIcon || !(Viewport.x > 0) || !(Viewport.y > 0)) {
        return Layer;
    }
    const platform::Vector3 Right = ViewRight.get();
    const platform::UiVec2 Local = Geometry.size;
    const platform::Brush PlateBrush = MakeOutlinedRoundedBoxBrush(kPlateFill, 3, TavroUiTheme::Bronze, 1);
    PlateTint = kPlateFill.withAlpha(kPlateFill.a * Opacity);
    const platform::UiColour NumberColour = TavroUiTheme::Cream.withAlpha(Opacity);
    CollectAvoidRects(*TileList, Geometry, Viewport, Right);
    platform::Painter Painter(Context, Geometry);
    const platform::TextMeasurer& Measurer = Context.layout.text;

    for (const FTavroYieldOverlayTile& Tile : *TileList) {
        // The position in this array is the kind passed to YieldIcon and used to index the brush
        // cache: 0 food, 1 gold, 2 science.
        const std::array<std::uint32_t, 3> Values{Tile.Food, Tile.Gold, Tile.Science};
        const auto Shown =
            std::count_if(Values.begin(), Values.end(), [](std::uint32_t V) { return V != 0; });
        if (Shown == 0) {
            continue;
        }
        const auto Centre = Project(Tile.Centre, Viewport, Local);
        // Along stays empty when the centre itself fails to project, so the one test below covers
        // both points.
        const auto Along = Centre ? Project(Tile.Centre + Right * kZoomProbe, Viewport, Local) : std::nullopt;
        if (!Along) {
            continue;
        }
        const float Span = Distance(*Centre, *Along);
        // The negated test also drops a NaN span. Centres up to one span outside the widget are
        // kept, since part of their row may still reach into view.
        if (!(Span >= kLeastReadableSpan) || Centre->x < -Span || Centre->y < -Span ||
            Centre->x > Local.x + Span || Centre->y > Local.y + Span) {
            continue;
        }
        // A span of 128 gives a badge of 40; the limits take hold below 57.6 and above 204.8.
        const float Badge = std::clamp(0.3125f * Span, kSmallestBadge, kLargestBadge);
        const float Step = Badge + kBadgeGap;
        // The gap after the last badge does not count: two badges of 40 take 2 x 48 - 8 = 88, so
        // the row starts 44 left of the centre.
        const float RowLeft = Centre->x - (static_cast<float>(Shown) * Step - kBadgeGap) / 2;
        const platform::FontSetting Font = MakeUiFont(BadgeFontSize(Badge), "Bold");
        const float FontHeight = Measurer.lineHeight(Font);
        // The number plate starts 0.58 of the way down the badge and may hang below it, so the
        // taller of the two sets the height.
        const float RowHeight = std::max(0.58f * Badge + FontHeight + 2, Badge);
        float Top = RowTop(Centre->y, Badge, RowHeight, Span);

        std::array<std::string, 3> Numbers;
        std::array<float, 3> NumberWidths{};
        float RowRight = RowLeft;
        float X = RowLeft;
        for (std::size_t Kind = 0; Kind < Values.size(); ++Kind) {
            if (Values[Kind] == 0) {
                continue;
            }
            Numbers[Kind] = std::to_string(Values[Kind]);
            NumberWidths[Kind] = platform::measureLineWidth(Numbers[Kind], Font, Measurer);
            // A wide number can push its plate past the badge: with a badge of 40 and a number 20
            // wide, the right end is at 21.6 + 20 + 6 = 47.6. These factors must match the ones
            // used for drawing.
            RowRight = std::max(RowRight, X + std::max(0.54f * Badge + NumberWidths[Kind] + 6, Badge));
            X += Step;
        }

        const FTavroOverlayRect Row{RowLeft, Top, RowRight, Top + RowHeight};
        const bool bInTheWay =
            std::any_of(AvoidRects.begin(), AvoidRects.end(),
                        [&Row](const FTavroOverlayRect& Avoid) { return Overlaps(Row, Avoid); });
        if (bInTheWay) {
            const std::optional<float> Shift = FindClearShift(Row, Span, Local.y);
            // With no clear place in reach, the tile goes without badges for this paint.
            if (!Shift) {
                continue;
            }
            Top += *Shift;
        }

        std::optional<FTavroOverlayRect> Drawn;
        // Grows the bounds by the parts really painted, so a kind without a texture adds nothing
        // to the recorded row.
        const auto Include = [&Drawn](const FTavroOverlayRect& Part) {
            Drawn = Drawn
                        ? FTavroOverlayRect{std::min(Drawn->Left, Part.Left), std::min(Drawn->Top, Part.Top),
                                            std::max(Drawn->Right, Part.Right),
                                            std::max(Drawn->Bottom, Part.Bottom)}
                        : Part;
        };
        X = RowLeft;
        for (std::size_t Kind = 0; Kind < Values.size(); ++Kind) {
            if (Values[Kind] == 0) {
                continue;
            }
            const std::shared_ptr<const platform::Texture> Texture =
                YieldIcon(static_cast<std::uint8_t>(Kind));
            if (!Texture) {
                continue;
            }
            const platform::Brush& Icon = IconBrushFor(static_cast<std::uint8_t>(Kind), Texture);
            // Brightness tints the icon alone; the plate and number fade only with the opacity.
            Painter.box(Layer, {X, Top, Badge, Badge}, Icon,
                        {Tile.Brightness, Tile.Brightness, Tile.Brightness, Opacity});
            const float PlateLeft = X + 0.54f * Badge;
            const float PlateTop = Top + 0.58f * Badge;
            const platform::UiVec2 PlateSize{NumberWidths[Kind] + 6, FontHeight + 2};
            Painter.box(Layer + 1, {PlateLeft, PlateTop, PlateSize.x, PlateSize.y}, PlateBrush, PlateTint);
            // The text can be moved away here because its width was measured in the earlier pass.
            Painter.text(Layer + 2, {PlateLeft + 3, PlateTop + 1}, std::move(Numbers[Kind]), Font,
                         NumberColour);
            Include({X, Top, X + Badge, Top + Badge});
            Include({PlateLeft, PlateTop, PlateLeft + PlateSize.x, PlateTop + PlateSize.y});
            X += Step;
        }
        if (Drawn) {
            DrawnRows.push_back(*Drawn);
        }
    }
    // The numbers lie two layers above the icons, and the caller is told the highest layer used.
    return Layer + 2;
}

} // namespace tavro::saga
