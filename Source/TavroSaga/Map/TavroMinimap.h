#pragma once

#include "TavroSaga/Map/TavroMinimapCache.h"

#include "World/HexCoord.h"

#include "Platform/UI/DrawList.h"
#include "Platform/UI/Widget.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tavro::saga {

class FTavroCampaignSession;
class ITavroCameraServices;

// The small map in the corner of the shell: the whole known world turned like the view, land and water
// in four shades with the two civilizations' territory tinted, squares for settlements and for units and
// parties in view, and the gold frame of what the view shows. A press or drag on explored ground moves the
// camera there. Its picture data is rebuilt only when the campaign's revision changes. It reads the
// campaign, the view and the camera through its getters, each asked afresh.
class STavroMinimap : public platform::Widget {
public:
    struct FArguments {
        // The holder of the running campaign; null without one.
        FArguments& Holder(std::function<const FTavroCampaignSession*()> Value) {
            Holder_ = std::move(Value);
            return *this;
        }
        // The hexes under the view's four corners; fewer while a corner looks above the horizon.
        FArguments& ViewFootprint(std::function<std::vector<HexCoord>()> Value) {
            ViewFootprint_ = std::move(Value);
            return *this;
        }
        // Whether the map takes no input now.
        FArguments& MapInputBlocked(std::function<bool()> Value) {
            MapInputBlocked_ = std::move(Value);
            return *this;
        }
        // The camera a press moves; null without one.
        FArguments& Camera(std::function<ITavroCameraServices*()> Value) {
            Camera_ = std::move(Value);
            return *this;
        }
        std::function<const FTavroCampaignSession*()> Holder_;
        std::function<std::vector<HexCoord>()> ViewFootprint_;
        std::function<bool()> MapInputBlocked_;
        std::function<ITavroCameraServices*()> Camera_;
    };
    using Arguments = FArguments;

    // One draw element holds at most this many tiles, so that its indices fit in 16 bits.
    static constexpr std::size_t kTilesPerBatch = 12000;

    explicit STavroMinimap(FArguments Arguments);

    platform::Reply onMouseButtonDown(const platform::WidgetGeometry& geometry,
                                      const platform::PointerEvent& event) override;
    platform::Reply onMouseButtonUp(const platform::WidgetGeometry& geometry,
                                    const platform::PointerEvent& event) override;
    platform::Reply onMouseMove(const platform::WidgetGeometry& geometry,
                                const platform::PointerEvent& event) override;
    void onMouseCaptureLost() override;

    // Rebuilds the cache when the campaign's revision moved; empties it without a campaign.
    void RefreshCache() const;
    // Moves the camera over the explored hex under a window point, unless the map takes no input.
    void MoveCameraToPoint(const platform::WidgetGeometry& Geometry, platform::UiVec2 WindowPoint);

    const FTavroMinimapCache& GetCache() const { return Cache; }
    std::uint64_t GetCachedRevision() const { return CachedRevision; }
    bool IsDragging() const { return bDragging; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    void PaintTiles(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                    int Layer) const;
    void PaintMarkers(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                      int Layer) const;
    void PaintViewFrame(platform::PaintContext& Context, const platform::WidgetGeometry& Geometry,
                        int Layer) const;

    const FTavroCampaignSession* ReadHolder() const;

    FArguments Getters;
    mutable FTavroMinimapCache Cache;
    mutable std::uint64_t CachedRevision = 0;
    bool bDragging = false;
    // The tile batch's vertices and indices, kept so that paints reuse their room.
    mutable std::vector<platform::UiVertex> Vertices;
    mutable std::vector<std::uint32_t> Indices;
};

} // namespace tavro::saga
