/*
 * Places the widgets of a world's widget components on the screen, at the pixel where each
 * component's world position appears. Positions are worked out anew on each arrange pass, so
 * widgets follow the camera and the components without stored state. Without a world or a player
 * controller the layer has no children.
 */
#include "Platform/UI/WorldWidgetLayer.h"

#include "Platform/Scene/WidgetComponent.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

namespace tavro::platform {

WorldWidgetLayer::WorldWidgetLayer(Arguments arguments) : world_(arguments.world_) {}

UiVec2 WorldWidgetLayer::computeDesiredSize(const LayoutContext&, float) const {
    return {};
}

void WorldWidgetLayer::arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                                       std::vector<ArrangedChild>& out) const {
    const PlayerController* controller = world_ ? world_->playerController() : nullptr;
    if (!controller) {
        return;
    }
    for (const WidgetComponent* component : world_->componentsOfType<WidgetComponent>()) {
        const std::shared_ptr<Widget>& widget = component->widget();
        if (!widget || !component->isShown() || !takesRoom(widget->visibility())) {
            continue;
        }
        // There may be no pixel for a position; that widget is then left out of this pass.
        const std::optional<Vector2> screen = controller->pixelOf(component->worldPosition());
        if (!screen) {
            continue;
        }
        const UiVec2 anchor =
            geometry.toLocal({static_cast<float>(screen->x), static_cast<float>(screen->y)});
        const Vector2 drawSize = component->drawSize();
        const UiVec2 size = component->drawsAtDesiredSize()
                                ? widget->desiredSize(context)
                                : UiVec2{static_cast<float>(drawSize.x), static_cast<float>(drawSize.y)};
        // The pivot is a fraction of the size: anchor (100, 50), size (40, 20) and pivot (0.5, 1)
        // give a top left of (80, 30).
        const Vector2 pivot = component->pivot();
        const UiVec2 topLeft{anchor.x - static_cast<float>(pivot.x) * size.x,
                             anchor.y - static_cast<float>(pivot.y) * size.y};
        out.push_back({widget, geometry.child(topLeft, size)});
    }
}

} // namespace tavro::platform
