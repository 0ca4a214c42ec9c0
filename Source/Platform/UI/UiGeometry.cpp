/*
 * Places content along one axis of a slot. Both overloads map their alignment to a shared anchor,
 * so horizontal and vertical placement follow the same arithmetic.
 */
#include "Platform/UI/UiGeometry.h"

namespace tavro::platform {
namespace {

enum class Anchor { Fill, Start, Centre, End };

// With 100 available, 30 desired and margins of 10 and 20, the room is 70: Start gives offset 10,
// Centre 30 and End 50, each 30 long, while Fill gives offset 10 and length 70.
AxisPlacement place(Anchor anchor, float available, float desired, float before, float after) {
    const float room = std::max(0.0f, available - before - after);
    if (anchor == Anchor::Fill) {
        return {before, room};
    }
    const float length = std::min(desired, room);
    switch (anchor) {
    case Anchor::Start:
        return {before, length};
    case Anchor::Centre:
        return {before + (room - length) / 2, length};
    default:
        return {before + room - length, length};
    }
}

} // namespace

AxisPlacement placeOnAxis(HorizontalAlignment alignment, float available, float desired, float before,
                          float after) {
    // Indexed by the enumerator's value, so this order must match the declaration of the alignment
    // enum.
    const Anchor anchors[] = {Anchor::Fill, Anchor::Start, Anchor::Centre, Anchor::End};
    return place(anchors[static_cast<int>(alignment)], available, desired, before, after);
}

AxisPlacement placeOnAxis(VerticalAlignment alignment, float available, float desired, float before,
                          float after) {
    const Anchor anchors[] = {Anchor::Fill, Anchor::Start, Anchor::Centre, Anchor::End};
    return place(anchors[static_cast<int>(alignment)], available, desired, before, after);
}

} // namespace tavro::platform
