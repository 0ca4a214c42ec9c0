#include "TavroSaga/Controller/TavroPlayerController.h"

namespace tavro::saga {

bool ATavroPlayerController::VerifyReplay() {
    if (IsMapInputBlocked()) {
        return true;
    }
    return Session->VerifyReplay();
}

std::string ATavroPlayerController::PreviewSettlementProject(tavro::EntityId Settlement,
                                                             std::uint8_t Project) {
    if (Session == nullptr) {
        return "The session is unavailable.";
    }
    return Session->DescribeSetProjectOrder(Settlement, Project);
}

} // namespace tavro::saga
