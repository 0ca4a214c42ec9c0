/*
 * Reports each press as handled, whatever its button or position, and does nothing else with it.
 */
#include "TavroSaga/Interface/TavroClickBlockingBorder.h"

namespace tavro::saga {

platform::Reply STavroClickBlockingBorder::onMouseButtonDown(const platform::WidgetGeometry&,
                                                             const platform::PointerEvent&) {
    return platform::Reply::handled();
}

} // namespace tavro::saga
