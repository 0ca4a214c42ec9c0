#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Shell/TavroGameShell.h"

namespace tavro::saga {
namespace {

// The tab facts of the running campaign.
FTavroResearchTabFacts ReadResearchTabFacts(const ATavroPlayerController& Owner) {
    const FTavroCampaignSession& Holder = *Owner.GetCampaignSession();
    FTavroResearchTabFacts Facts;
    Facts.Research = Holder.GetResearchState();
    Facts.InScopeArts = Holder.GetKnownArtMask();
    Facts.CurrentCost = Holder.GetCurrentResearchCost();
    Facts.Rules = Holder.GetMatchRules();
    Facts.PlannedArts = Owner.ResearchPlan.size();
    return Facts;
}

// No realm screen, Atlas, city screen, menu or match result covers the map.
bool IsMapUncovered(const STavroGameShell& Shell, const ATavroPlayerController& Owner) {
    return !Owner.IsResearchScreenOpen() && !Owner.IsDiplomacyOpen() && !Owner.IsTreasuryOpen() &&
           !Owner.IsAtlasOpen() && !Shell.HasInspectedCity() && Shell.FindSelectedCity() == nullptr &&
           !Shell.IsMenuVisible() && !Owner.IsMatchResultPending();
}

} // namespace

const FTavroCampaignSession* HolderOf(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetCampaignSession() : nullptr;
}

FTavroTurnButtonFacts ReadTurnButtonFacts(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    return {Owner->IsMatchResultHidden(), Owner->GetReminderText()};
}

FTavroGameMenuButtonFacts ReadGameMenuButtonFacts(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    return {Owner->bSaveFailed, Owner->StatusText};
}

FTavroSidePanelFacts ReadSidePanelFacts(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return {};
    }
    return {Owner->IsLeftPanelShown(), Owner->IsRightPanelShown()};
}

std::string SelectedTileText(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetSelectedTileText() : "No tile selected.";
}

std::string RoutePreviewLine(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetRoutePreviewText() : "No explorer route is available.";
}

std::string MapLayerCaption(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetMapModeName() : "NORMAL";
}

std::string StatusLineText(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->StatusText : std::string();
}

bool ShouldShowResearchStatus(const ATavroPlayerController* Owner) {
    if (Owner == nullptr) {
        return true;
    }
    if (Owner->IsMatchConcluded()) {
        return false;
    }
    const FTavroCampaignSession& Holder = *Owner->GetCampaignSession();
    const tavro::ResearchStatus& Research = Holder.GetResearchState();
    return Research.currentArt != 0 || (Holder.GetKnownArtMask() & ~Research.masteredArts) != 0;
}

std::uint8_t GameplayRevision(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetCampaignSession()->GetMatchRules().gameplayRevision : 1;
}

std::uint8_t PlayerCivilizationAttribute(const ATavroPlayerController* Owner) {
    if (Owner == nullptr || !Owner->GetCampaignSession()->IsCampaignRunning()) {
        return 0;
    }
    return Owner->GetCampaignSession()->GetPlayerCivilization().Civilization;
}

std::string EvidenceAtlasStatusText(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetAtlasStatusText() : std::string("Atlas unavailable.");
}

std::string AtlasPackFailureText(const ATavroPlayerController* Owner) {
    return Owner != nullptr && !Owner->IsAtlasPackLoaded() ? Owner->GetAtlasStatusText() : std::string();
}

FTavroScreenTabFacts ReadScreenTabFacts(const STavroGameShell& Shell) {
    FTavroScreenTabFacts Facts;
    const ATavroPlayerController* Owner = Shell.GetOwnerController();
    if (Owner == nullptr) {
        return Facts;
    }
    const FTavroCampaignSession& Holder = *Owner->GetCampaignSession();
    Facts.bHasController = true;
    Facts.bMapUncovered = IsMapUncovered(Shell, *Owner);
    Facts.bCampaignRunning = Holder.IsCampaignRunning();
    Facts.bCanOpenDiplomacy = Holder.CanOpenDiplomacy();
    Facts.bAtWar = Holder.IsAtWar();
    if (Facts.bCampaignRunning) {
        Facts.RivalCivilization = Holder.GetRivalCivilization().Civilization;
        Facts.Gold = Holder.GetTreasuryGold();
        Facts.IncomePerTurn = Holder.GetIncomePerTurn();
    }
    Facts.Research = ReadResearchTabFacts(*Owner);
    return Facts;
}

} // namespace tavro::saga
