#include "TavroSaga/Controller/TavroPlayerController.h"

// The supply caravans' share of the controller, which their own work fills.

namespace tavro::saga {

std::string ATavroPlayerController::DescribeSelectedSupplyCaravan() const {
    // Pending: the supply caravans describe the selected caravan for the inspector.
    return {};
}

bool ATavroPlayerController::AssignSupplyRoute(tavro::HexCoord) {
    // Pending: the supply routes assign the selected caravan's recurring route to a forward camp.
    return false;
}

} // namespace tavro::saga
