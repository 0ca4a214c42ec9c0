#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

bool ATavroPlayerController::PlanResearch(std::uint8_t, std::string*) {
    // Pending: the research plan's PlanResearch rule (refusals, the resolved path and starting its front
    // art).
    return false;
}

} // namespace tavro::saga
