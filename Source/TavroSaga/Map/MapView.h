#pragma once

// The view's axes live on the ground floor, where the controller's target cursor reads them too.
#include "TavroSaga/Geometry/MapViewAxes.h"
