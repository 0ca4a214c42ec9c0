#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

void FTavroCampaignSession::ResetAssaultPreview() {
    if (!State) {
        return;
    }
    State->ForgetAssaultPreview();
}

} // namespace tavro::saga
