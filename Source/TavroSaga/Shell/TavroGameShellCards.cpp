/*
 * Builds the mastery card and the unit introduction card and carries out what their buttons ask.
 * The callbacks fetch the controller from the shell at each call and check it, so the cards can be
 * built before there is one. The shell's methods present content, start or stop narration and
 * route keys. Whether an introduction is open is the controller's flag, whereas the mastery card
 * is asked directly.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

#include "TavroSaga/Atlas/TavroArtQuotations.h"
#include "TavroSaga/Audio/TavroNarrationControls.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroMasteryCard.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Units/TavroUnitIntroductionCard.h"

namespace tavro::saga {

std::shared_ptr<STavroMasteryCard> BuildMasteryCard(STavroGameShell& Shell) {
    return platform::makeWidget<STavroMasteryCard>(
        STavroMasteryCard::FArguments()
            .AtlasLookup(MakeResearchAtlasLookup(Shell))
            .QuotationLookup([](std::string_view ArtId) { return LookUpResearchQuotation(ArtId); })
            .ResearchContinues([&Shell] { return ShouldShowResearchStatus(Shell.GetOwnerController()); })
            .GameplayRevision([&Shell]() -> tavro::GameplayRevision {
                // The match rules are read only from a running campaign. Without a controller, a
                // session or a running campaign, the card works with revision 1.
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                const FTavroCampaignSession* Session =
                    OwnerController != nullptr ? OwnerController->GetCampaignSession() : nullptr;
                return Session != nullptr && Session->IsCampaignRunning()
                           ? Session->GetMatchRules().gameplayRevision
                           : tavro::GameplayRevision{1};
            })
            .OnBack([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                // The controller offers only a toggle here, so without this check going back would
                // open a research screen that was already closed.
                if (OwnerController != nullptr && OwnerController->IsResearchScreenOpen()) {
                    OwnerController->ToggleResearchScreen();
                }
            })
            .Narration(MakeNarrationControls())
            .KeyHints(MakeMasteryKeyHints()));
}

std::shared_ptr<STavroUnitIntroductionCard> BuildUnitIntroductionCard(STavroGameShell& Shell) {
    return platform::makeWidget<STavroUnitIntroductionCard>(
        STavroUnitIntroductionCard::FArguments()
            .OnContinue([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                if (OwnerController != nullptr) {
                    OwnerController->DismissUnitIntroduction();
                }
            })
            .OnViewUnit([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                // Fetched at the time of the click because the card does not exist yet while its
                // own arguments are being built.
                const std::shared_ptr<STavroUnitIntroductionCard>& UnitIntroductionCard =
                    Shell.GetUnitIntroductionCard();
                if (OwnerController == nullptr || UnitIntroductionCard == nullptr) {
                    return;
                }
                // Copied before the dismissal, which may change what the card holds. With ids 7
                // and 9, unit 7 is selected; with none, the card is only dismissed.
                const std::vector<tavro::EntityId> Units = UnitIntroductionCard->GetUnitIds();
                OwnerController->DismissUnitIntroduction();
                if (!Units.empty()) {
                    OwnerController->SelectUnit(Units.front(), true);
                }
            })
            .OnOpenAtlas([&Shell] {
                ATavroPlayerController* OwnerController = Shell.GetOwnerController();
                const std::shared_ptr<STavroUnitIntroductionCard>& UnitIntroductionCard =
                    Shell.GetUnitIntroductionCard();
                // A unit code of zero names no unit to look up, so the card then stays open and
                // the Atlas is not asked for.
                if (OwnerController == nullptr || UnitIntroductionCard == nullptr ||
                    !OwnerController->bIntroductionCardOpen || UnitIntroductionCard->GetUnitCode() == 0) {
                    return;
                }
                // The card closes first: the Atlas does not open over an introduction.
                const std::uint16_t Code = UnitIntroductionCard->GetUnitCode();
                Shell.CloseIntroductionCard();
                Shell.OpenAtlasForUnit(Code);
            })
            .Narration(MakeNarrationControls()));
}

// Brings the research tree up to date before selecting the art in it, then starts the card's
// narration. The two parts are independent: a missing tree does not silence the card, and a
// missing card does not stop the selection.
void STavroGameShell::ShowMasteredArt(std::uint8_t Art) {
    RefreshTechTree(Art);
    const std::string_view ArtId = FindResearchArtByNumber(Art);
    if (TechTreeScreen != nullptr && !ArtId.empty()) {
        TechTreeScreen->SelectArt(ArtId);
    }
    if (MasteryCard == nullptr || OwnerController == nullptr) {
        return;
    }
    const FTavroCampaignSession* Session = OwnerController->GetCampaignSession();
    // Zero means that no art is being researched, and a missing session is treated the same way;
    // the card then gets an empty id for the next art.
    const std::uint8_t Next = Session != nullptr ? Session->GetResearchState().currentArt : 0;
    MasteryCard->PlayQuoteNarration(ArtId, Next != 0 ? FindResearchArtByNumber(Next) : std::string_view{});
}

bool STavroGameShell::IsMasteryCardOpen() const {
    return MasteryCard != nullptr && MasteryCard->IsShowing();
}

void STavroGameShell::ResetMasteryCard() {
    if (MasteryCard != nullptr) {
        MasteryCard->Reset();
    }
}

// Returns true when the card keeps the key and false when the caller should go on with it. Call it
// only while IsMasteryCardOpen holds, because the card is used directly when the continue row
// matches.
bool STavroGameShell::HandleMasteryCardKey(const platform::KeyInput& Key) {
    const platform::KeyChord Pressed{Key.key, Key.modifiers};
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::MasteryCard, Pressed);
    if (Row != nullptr && Row->Action == ETavroKeyAction::ContinueMastery) {
        MasteryCard->HandleContinue();
        LastIntroKey = Key.key;
        return true;
    }
    // The map's cancel key belongs to the cancel step; every other key stays on the card.
    const FTavroKeyBinding* MapRow = FindKeyBinding(ETavroKeyScope::Map, Pressed);
    // A key with no map row is kept as well, so an unbound letter does not reach the map. Only a
    // chord bound to the map's CancelContext gives false.
    return MapRow == nullptr || MapRow->Action != ETavroKeyAction::CancelContext;
}

void STavroGameShell::StopIntroductionCardNarration() {
    if (UnitIntroductionCard != nullptr) {
        UnitIntroductionCard->StopNarration();
    }
}

void STavroGameShell::PresentUnitIntroduction(const FTavroUnitIntroduction& Introduction, std::int32_t Queued,
                                              bool bCanShowOnMap, bool bFirstTime) {
    // Without a card the introduction is dropped, not stored for later, so the card must be built
    // before the first one is presented.
    if (UnitIntroductionCard != nullptr) {
        UnitIntroductionCard->PresentUnit(Introduction, AtlasIndex, Queued, bCanShowOnMap, bFirstTime);
    }
}

bool STavroGameShell::IsUnitIntroductionShown() const {
    // The flag alone is not enough: with no card built there is nothing on screen, even if the
    // controller counts an introduction as open.
    return OwnerController != nullptr && OwnerController->bIntroductionCardOpen &&
           UnitIntroductionCard != nullptr;
}

} // namespace tavro::saga
