/*
 * Turns the controller, its campaign session and, for the screen tabs, the shell into plain
 * records and strings for the HUD. Nothing is stored here, so each call gives the values of that
 * moment. A null controller is answered first with defaults or a fallback; past that test the
 * readers that need the session dereference it untested, so the controller must already have one.
 * Civilizations and treasury figures are read only while a campaign runs. The command card's title
 * and description choose their subject separately and must keep the same order.
 */
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Units/TavroCommandCardTexts.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// The tab facts of the running campaign.
FTavroResearchTabFacts ReadResearchTabFacts(const ATavroPlayerController& Owner) {
    // The caller has ruled out a null controller, and the session is taken as present. A running
    // campaign is not required: these getters are called without one too.
    const FTavroCampaignSession& Holder = *Owner.GetCampaignSession();
    FTavroResearchTabFacts Facts;
    Facts.Research = Holder.GetResearchState();
    Facts.InScopeArts = Holder.GetKnownArtMask();
    Facts.CurrentCost = Holder.GetCurrentResearchCost();
    Facts.Rules = Holder.GetMatchRules();
    Facts.PlannedArts = Owner.ResearchPlan.size();
    Facts.ResearchKey = KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::ToggleResearch);
    return Facts;
}

// No realm screen, Atlas, city screen, menu or match result covers the map.
bool IsMapUncovered(const STavroGameShell& Shell, const ATavroPlayerController& Owner) {
    // One open screen is enough to make this false. The shell keeps an inspected city apart from
    // the selected one, so each has its own test; a new screen over the map needs a term here as
    // well.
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
    // Arts are bits, and the known bits without the mastered ones are those left to learn. With
    // 0b0111 known and 0b0011 mastered, 0b0100 is left and the status shows; with all three
    // mastered the result is 0 and only an art under research keeps it shown.
    return Research.currentArt != 0 || (Holder.GetKnownArtMask() & ~Research.masteredArts) != 0;
}

std::uint8_t GameplayRevision(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->GetCampaignSession()->GetMatchRules().gameplayRevision : 1;
}

std::uint8_t PlayerCivilizationAttribute(const ATavroPlayerController* Owner) {
    // The order of the tests matters: the session is reached only through a controller that
    // exists, and the civilization only while a campaign runs.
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
    // Without a campaign these three keep the record's defaults, while the research facts below
    // are filled in either case.
    if (Facts.bCampaignRunning) {
        Facts.RivalCivilization = Holder.GetRivalCivilization().Civilization;
        Facts.Gold = Holder.GetTreasuryGold();
        Facts.IncomePerTurn = Holder.GetIncomePerTurn();
    }
    Facts.Research = ReadResearchTabFacts(*Owner);
    return Facts;
}

std::size_t CountPausedSavedOrders(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? static_cast<std::size_t>(Owner->GetSavedOrderCount()) : 0;
}

std::string SavedOrdersBannerText(const ATavroPlayerController* Owner) {
    return Owner != nullptr ? Owner->DescribeSavedOrders() : std::string();
}

std::string CityName(const ATavroPlayerController* Owner, tavro::EntityId Settlement) {
    return Owner != nullptr ? Owner->GetCampaignSession()->GetCityName(Settlement) : "City";
}

std::string CommandCardTitle(const ATavroPlayerController* Owner) {
    if (Owner == nullptr || !Owner->GetCampaignSession()->IsCampaignRunning()) {
        return std::string(kCommandCardFallbackTitle);
    }
    // An id of 0 means nothing of that kind is selected. A unit wins over a party and a party over
    // a settlement, as in SelectionDescription; changing one order alone would put one subject's
    // title over another's text.
    if (const tavro::EntityId Unit = Owner->GetSelectedUnitId(); Unit != 0) {
        return FormatUnitCardTitle(Owner->GetSelectedUnitName(), Unit, Owner->GetSelectedGroupSize());
    }
    if (const tavro::EntityId Party = Owner->GetSelectedPartyId(); Party != 0) {
        return FormatPartyCardTitle(Owner->IsSupplyCaravanSelected(), Party);
    }
    return CityName(Owner, Owner->GetSelectedSettlement());
}

std::string SelectionDescription(const ATavroPlayerController* Selector) {
    if (Selector == nullptr) {
        return std::string(kCommandCardFallbackDescription);
    }
    const ATavroPlayerController& Owner = *Selector;
    if (Owner.GetSelectedUnitId() != 0) {
        // The unit's own text comes first, then the linked group's if it is not empty, then the
        // retreat plan if the rules' revision has one, each set off by a blank line.
        std::string Text = Owner.DescribeSelectedUnit();
        if (const std::string Group = Owner.DescribeLinkedGroup(); !Group.empty()) {
            Text += "\n\n" + Group;
        }
        if (RetreatsFromRevision(GameplayRevision(Selector))) {
            Text += "\n\n" + Owner.DescribeRetreatPlan();
        }
        return Text;
    }
    if (Owner.GetSelectedPartyId() != 0) {
        return Owner.DescribeSelectedParty();
    }
    const tavro::EntityId Settlement = Owner.GetSelectedSettlement();
    const auto& Settlements = Owner.GetCampaignSession()->GetPresentation().settlements;
    // The test for 0 sits in the predicate, so with no settlement selected nothing matches and the
    // fallback text is returned. The same happens for an id that is not in the presentation's
    // list.
    const auto City = std::find_if(Settlements.begin(), Settlements.end(), [Settlement](const auto& Each) {
        return Settlement != 0 && Each.id == Settlement;
    });
    if (City == Settlements.end()) {
        return "No owned city selected.";
    }
    return FormatCityCardDescription(City->id, City->location.q, City->location.r, City->population);
}

} // namespace tavro::saga
