#pragma once

#include "TavroSaga/Research/TavroTechTreePanZoom.h"

#include "Platform/UI/CompoundWidget.h"

#include <memory>

namespace tavro::saga {

// The window onto the tech tree canvas: the wheel scrolls, Ctrl or Command with the wheel zooms about the
// cursor, touch gestures pan and magnify. Clicks pass through to the cards under the zoom; it takes no keys.
class STavroTechTreeViewport : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& Content(std::shared_ptr<platform::Widget> Value) {
            Content_ = std::move(Value);
            return *this;
        }
        FArguments& ContentSize(platform::UiVec2 Value) {
            ContentSize_ = Value;
            return *this;
        }
        std::shared_ptr<platform::Widget> Content_;
        platform::UiVec2 ContentSize_{1, 1};
    };
    using Arguments = FArguments;

    explicit STavroTechTreeViewport(FArguments Arguments);

    FTavroTechTreePanZoom& PanZoom() { return View; }
    const FTavroTechTreePanZoom& PanZoom() const { return View; }

    void tick(const platform::WidgetGeometry& geometry, float deltaSeconds) override;
    platform::Reply onMouseWheel(const platform::WidgetGeometry& geometry,
                                 const platform::PointerEvent& event) override;
    platform::Reply onTouchGesture(const platform::WidgetGeometry& geometry,
                                   const platform::PointerEvent& event) override;

protected:
    // The viewport takes what its slot gives; the canvas behind it is far larger.
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext&, float) const override { return {}; }

private:
    FTavroTechTreePanZoom View;
};

} // namespace tavro::saga
