#pragma once

#include "TavroSaga/Controller/Services/TavroYieldOverlayTile.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroScreenOverlayMath.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"
#include "Platform/World/Vectors.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavro::platform {
class Texture;
}

namespace tavro::saga {

// The food, gold and science of every known tile, written over the map as rows of small badges (icon
// and number) that grow with the zoom and slide clear of settlement banners, destination markers and
// each other. It holds no game state: every paint reads its arguments afresh. It never takes the pointer.
class STavroTileYieldOverlay : public platform::Widget {
public:
    using FTileList = const std::vector<FTavroYieldOverlayTile>*;
    // A world point to a viewport pixel; none when it does not project.
    using FWorldToScreen = std::function<std::optional<platform::Vector2>(const platform::Vector3&)>;
    using FYieldIcon = std::function<std::shared_ptr<const platform::Texture>(std::uint8_t Kind)>;
    // Rectangles in window pixels.
    using FBannerRects = std::function<std::vector<platform::UiRect>()>;
    using FAvoidPoints = std::function<std::vector<platform::Vector3>()>;

    struct FArguments {
        FArguments& Tiles(platform::Attribute<FTileList> Value) {
            Tiles_ = std::move(Value);
            return *this;
        }
        FArguments& ViewportSize(platform::Attribute<platform::Vector2> Value) {
            ViewportSize_ = std::move(Value);
            return *this;
        }
        // The camera's right vector in the world.
        FArguments& ViewRight(platform::Attribute<platform::Vector3> Value) {
            ViewRight_ = std::move(Value);
            return *this;
        }
        FArguments& YieldDisplayMode(platform::Attribute<ETavroYieldDisplayMode> Value) {
            YieldDisplayMode_ = std::move(Value);
            return *this;
        }
        FArguments& WorldToScreen(FWorldToScreen Value) {
            WorldToScreen_ = std::move(Value);
            return *this;
        }
        FArguments& YieldIcon(FYieldIcon Value) {
            YieldIcon_ = std::move(Value);
            return *this;
        }
        FArguments& BannerRects(FBannerRects Value) {
            BannerRects_ = std::move(Value);
            return *this;
        }
        FArguments& AvoidPoints(FAvoidPoints Value) {
            AvoidPoints_ = std::move(Value);
            return *this;
        }
        platform::Attribute<FTileList> Tiles_ = FTileList{nullptr};
        platform::Attribute<platform::Vector2> ViewportSize_;
        platform::Attribute<platform::Vector3> ViewRight_;
        platform::Attribute<ETavroYieldDisplayMode> YieldDisplayMode_ = ETavroYieldDisplayMode::Full;
        FWorldToScreen WorldToScreen_;
        FYieldIcon YieldIcon_;
        FBannerRects BannerRects_;
        FAvoidPoints AvoidPoints_;
    };
    using Arguments = FArguments;

    explicit STavroTileYieldOverlay(FArguments Arguments);

    bool takesPointer() const override { return false; }

    // The opacity of the latest paint: 1 full, 0.3 subtle, 0 hidden.
    float GetOpacity() const { return Opacity; }
    // The rows the latest paint drew, by their drawn bounds.
    const std::vector<FTavroOverlayRect>& GetDrawnRows() const { return DrawnRows; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    // An icon's brush, remade only when its kind answers another texture.
    struct FIconBrush {
        std::shared_ptr<const platform::Texture> Texture;
        platform::Brush Brush = platform::Brush::none();
    };
    const platform::Brush& IconBrushFor(std::uint8_t Kind,
                                        const std::shared_ptr<const platform::Texture>& Texture) const;
    // Banners, avoided points and banner widgets, in the overlay's units, into AvoidRects.
    void CollectAvoidRects(const std::vector<FTavroYieldOverlayTile>& TileList,
                           const platform::WidgetGeometry& Geometry, const platform::Vector2& Viewport,
                           const platform::Vector3& Right) const;
    std::optional<platform::UiVec2> Project(const platform::Vector3& World, const platform::Vector2& Viewport,
                                            platform::UiVec2 LocalSize) const;
    // The smallest vertical shift that clears the row, none when no shift qualifies.
    std::optional<float> FindClearShift(const FTavroOverlayRect& Row, float Span, float LocalHeight) const;

    platform::Attribute<FTileList> Tiles;
    platform::Attribute<platform::Vector2> ViewportSize;
    platform::Attribute<platform::Vector3> ViewRight;
    platform::Attribute<ETavroYieldDisplayMode> YieldDisplayMode;
    FWorldToScreen WorldToScreen;
    FYieldIcon YieldIcon;
    FBannerRects BannerRects;
    FAvoidPoints AvoidPoints;

    mutable float Opacity = 1.0f;
    mutable std::array<FIconBrush, 3> IconBrushes;
    mutable platform::UiColour PlateTint;
    mutable std::vector<FTavroOverlayRect> DrawnRows;
    // Per-paint work arrays, kept so that a paint reuses their room.
    mutable std::vector<FTavroOverlayRect> AvoidRects;
    mutable std::vector<float> Shifts;
    mutable std::vector<FTavroOverlayRect> InTheWay;
};

} // namespace tavro::saga
