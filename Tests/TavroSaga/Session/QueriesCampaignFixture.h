#pragma once

#include "HolderFixture.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {

// The start-up campaign after its settler party founded Athens, which trained a Warband.
struct FoundedCampaign {
    FTavroCampaignSession Holder;
    tavro::EntityId City = 0;
    tavro::EntityId Warband = 0;
    tavro::HexCoord CityHex;
};

// Warbands take a few turns; a campaign that has none by then says so through an empty Warband.
inline void FoundAndTrain(FoundedCampaign& Campaign) {
    FTavroCampaignSession& Holder = Campaign.Holder;
    ASSERT_TRUE(CreateStartupCampaign(Holder)) << Holder.GetStatusText();
    const tavro::EntityId Party = Holder.GetFirstSettlerPartyId();
    Campaign.CityHex = Holder.GetSettlerPartyHex(Party);
    if (!Holder.Submit(tavro::FoundSettlementPayload{Campaign.CityHex})) {
        return;
    }
    Campaign.City = Holder.GetLastFoundedSettlementId();
    Holder.Submit(tavro::SetProjectPayload{Campaign.City, 1});
    for (int Turn = 0; Turn < 12 && Holder.GetPresentation().units.empty(); ++Turn) {
        Holder.Submit(tavro::EndTurnPayload{});
    }
    if (!Holder.GetPresentation().units.empty()) {
        Campaign.Warband = Holder.GetPresentation().units.front().id;
    }
}

// The hex east of the city, where the Warband can step and which holds nobody.
inline tavro::HexCoord EastOf(tavro::HexCoord Hex) {
    return {Hex.q + 1, Hex.r};
}

} // namespace tavro::saga::test
