#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

bool FTavroCampaignSession::SerializeSave(tavro::SessionStatus& OutStatus, const tavro::SaveRequest& Request,
                                          std::vector<std::uint8_t>& OutImage) const {
    // An empty core handle answers the core's own "No campaign is running."; so does a taken record.
    static const tavro::CampaignSession NoCampaign;
    OutStatus = (State ? State->Session : NoCampaign).captureSave(Request, OutImage);
    return OutStatus.code == 0;
}

} // namespace tavro::saga
