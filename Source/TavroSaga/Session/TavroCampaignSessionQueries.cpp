#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {

bool FTavroCampaignSession::IsAtWar() const {
    return IsCampaignRunning() && State->AtWar != 0;
}

bool FTavroCampaignSession::CanOpenDiplomacy() const {
    return IsCampaignRunning() && State->Session.havePolitiesMet(State->Player.Polity, State->Rival.Polity);
}

std::string FTavroCampaignSession::GetCityName(tavro::EntityId Settlement) const {
    if (State) {
        if (const auto Found = State->CityNames.find(Settlement); Found != State->CityNames.end()) {
            return Found->second;
        }
    }
    return "City";
}

} // namespace tavro::saga
