#pragma once

#include "Platform/UI/Border.h"

namespace tavro::saga {

// A panel's border that answers every mouse press on itself, so that a click on its background or its
// text never falls through to the map beneath.
class STavroClickBlockingBorder : public platform::Border {
public:
    using Arguments = platform::Border::Arguments;
    explicit STavroClickBlockingBorder(Arguments Arguments) : platform::Border(std::move(Arguments)) {}

    platform::Reply onMouseButtonDown(const platform::WidgetGeometry& Geometry,
                                      const platform::PointerEvent& Event) override;
};

} // namespace tavro::saga
