#pragma once

#include "SelectionFixture.h"

#include "Session/HolderFixture.h"

#include "Session/SessionQueryAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace tavro::saga::testing {

// The controller as it plays, its orders included; only the soundscape and the save folder stay out.
class FOrdersController : public ATavroPlayerController {
public:
    FOrdersController(FTavroControllerServices Services, Journal& Log)
        : ATavroPlayerController(std::move(Services)), Log(Log) {}

    void UpdateSoundscape(float) override {}
    void Autosave() override { Log.push_back("autosave"); }

private:
    Journal& Log;
};

using FOrdersWorld = TControllerWorld<FOrdersController>;

inline bool Logged(const std::vector<std::string>& Lines, std::string_view Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

inline const PresentationUnit* FindUnit(const FTavroCampaignSession& Holder, tavro::EntityId Id) {
    for (const PresentationUnit& Unit : Holder.GetPresentation().units) {
        if (Unit.id == Id) {
            return &Unit;
        }
    }
    return nullptr;
}

// The campaign's bytes read back into a state whose hash is the session's own.
inline void ExpectStateDecodes(const FTavroCampaignSession& Holder) {
    const tavro::CampaignSessionState& Core = *Holder.GetCampaignState()->Session.state();
    std::uint64_t Hash = 0;
    ASSERT_EQ(Holder.GetCampaignState()->Session.stateHash(Hash), tavro::kSessionDone);
    EXPECT_EQ(tavro::decodeSessionState(Core).canonicalHash(), Hash);
}

// The startup campaign as the holder tests script it, with the capital founded through the controller's
// own founding order: the same command, so the same campaign (war on turn 64, the rival's Warband beside
// the capital on turn 66).
template <typename ControllerType> struct TScriptedCampaign {
    TControllerWorld<ControllerType> Play;
    ControllerType& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();

    TScriptedCampaign() {
        Controller.SelectParty(Holder.GetFirstSettlerPartyId(), false);
        Controller.FoundSettlement();
        Holder.Submit(tavro::SetProjectPayload{test::kCapital, 1});
        Controller.RefreshPresentation(false);
        CloseScreens();
    }

    // The player closes what opened by itself (the new city's inspector, the diplomacy screen at war).
    void CloseScreens() {
        Play.Shell->bInspectedCity = false;
        Play.Shell->bCityDashboardOpen = false;
        Controller.bDiplomacyOpen = false;
    }

    // The player answers the end of turn's research refusal with the first art the campaign accepts.
    void ChooseResearchWhenAsked() {
        for (std::uint8_t Art = 2; Art <= 13 && Controller.IsResearchChoiceDue(); ++Art) {
            Holder.Submit(tavro::ChooseResearchPayload{Art});
        }
    }

    // Ends one turn through the controller, as the turn button does.
    void EndTurnThroughController() {
        ChooseResearchWhenAsked();
        Controller.OnEndTurn();
        CloseScreens();
    }

    // One more Warband in training at the capital.
    void TrainAnotherWarband() { Holder.Submit(tavro::SetProjectPayload{test::kCapital, 1}); }

    // Ends turns through the holder alone, as the holder tests do, so that the campaign stays theirs.
    void EndTurnsUntil(std::uint64_t Turn) {
        test::EndTurnsUntil(Holder, Turn);
        Controller.RefreshPresentation(false);
        CloseScreens();
    }
};

using FScriptedCampaign = TScriptedCampaign<FOrdersController>;

} // namespace tavro::saga::testing
