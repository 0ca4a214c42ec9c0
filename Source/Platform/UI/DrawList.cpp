/*
 * Collects shapes with their layer and clip, and works out the order to draw them in. Adding just
 * appends; sorting happens on request and leaves the stored list as it was.
 */
#include "Platform/UI/DrawList.h"

#include <algorithm>
#include <numeric>

namespace tavro::platform {

void DrawList::addBox(int layer, const UiRect& clip, BoxShape box) {
    elements_.push_back({layer, clip, std::move(box)});
}

void DrawList::addLine(int layer, const UiRect& clip, LineShape line) {
    elements_.push_back({layer, clip, std::move(line)});
}

void DrawList::addGradient(int layer, const UiRect& clip, GradientShape gradient) {
    elements_.push_back({layer, clip, std::move(gradient)});
}

void DrawList::addText(int layer, const UiRect& clip, TextShape text) {
    elements_.push_back({layer, clip, std::move(text)});
}

void DrawList::addVertices(int layer, const UiRect& clip, VertexShape vertices) {
    elements_.push_back({layer, clip, std::move(vertices)});
}

std::vector<std::size_t> DrawList::drawingOrder() const {
    std::vector<std::size_t> order(elements_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices rather than elements. Layers 2, 0, 2, 1 give 1, 3, 0, 2: the stable sort keeps
    // the two elements on layer 2 as added, so later ones cover earlier ones.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return elements_[a].layer < elements_[b].layer;
    });
    return order;
}

} // namespace tavro::platform
