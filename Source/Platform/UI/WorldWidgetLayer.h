#pragma once

#include "Platform/UI/Widget.h"

namespace tavro::platform {

class World;

// The widgets that the world's widget components anchor (settlement banners and the like), each laid
// flat on the screen where its anchor projects through the player's camera, its pivot on that point, at
// its draw size or its desired size. Components that are not shown, have no widget or lie behind the
// camera are left out. Widgets meant for the component's plane in the world are drawn flat at the anchor
// too. The layer itself takes no pointer; the anchored widgets take it as they would anywhere.
class WorldWidgetLayer : public Widget {
public:
    struct Arguments {
        Arguments& world(const World* value) {
            world_ = value;
            return *this;
        }
        const World* world_ = nullptr;
    };
    explicit WorldWidgetLayer(Arguments arguments);

    bool takesPointer() const override { return false; }
    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    const World* world_;
};

} // namespace tavro::platform
