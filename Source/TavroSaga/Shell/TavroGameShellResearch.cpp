/*
 * Links the research screen to the campaign: it builds the screen with callbacks into the
 * controller's research plan, pushes research state into it and routes its keys. The screen is
 * given snapshots, so a change in the session or plan reaches it through RefreshTechTree. Session
 * and plan name arts by number and the screen by text id, and the conversion happens here. Keys go
 * to the mastery card while it is open and otherwise to the research rows of the key table.
 */
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"

#include "TavroSaga/Atlas/TavroResearchAtlasLookup.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeScreen.h"
#include "TavroSaga/Session/TavroCampaignSession.h"

namespace tavro::saga {
namespace {

// Art numbers run 1 (the root) to 37; bit n - 1 of the mastered mask is art n.
constexpr std::uint8_t kLastArtNumber = 37;

// The research screen's plan request: the art's number goes to the controller's plan, and on success
// the card resets and the screen takes the research state again.
bool PlanResearchFromScreen(STavroGameShell& Shell, const std::string& ArtId) {
    ATavroPlayerController* OwnerController = Shell.GetOwnerController();
    if (OwnerController == nullptr) {
        return false;
    }
    std::string Message;
    // A refused plan returns before the reset and refresh, so the card and the screen stay as they
    // were.
    if (!OwnerController->PlanResearch(ArtIdToIndex(ArtId), &Message)) {
        return false;
    }
    Shell.ResetMasteryCard();
    // Zero stands for no focus art, so this refresh makes no selection of its own.
    Shell.RefreshTechTree(0);
    return true;
}

// A research row's action, through the screen's own operations.
bool RunResearchAction(STavroTechTreeScreen& Screen, ETavroKeyAction Action) {
    // True means the action was passed on, not that it changed anything on the screen. An action
    // without a case gives false, which leaves the key unhandled.
    switch (Action) {
    case ETavroKeyAction::ResearchSelectedArt:
        Screen.OnResearchClicked();
        return true;
    case ETavroKeyAction::PreviousEra:
        Screen.StepEra(-1);
        return true;
    case ETavroKeyAction::NextEra:
        Screen.StepEra(+1);
        return true;
    case ETavroKeyAction::FirstArt:
        Screen.BrowseArts(ETavroArtBrowse::First);
        return true;
    case ETavroKeyAction::LastArt:
        Screen.BrowseArts(ETavroArtBrowse::Last);
        return true;
    case ETavroKeyAction::NextArt:
        Screen.BrowseArts(ETavroArtBrowse::Next);
        return true;
    case ETavroKeyAction::PreviousArt:
        Screen.BrowseArts(ETavroArtBrowse::Previous);
        return true;
    default:
        return false;
    }
}

} // namespace

// The callbacks hold the shell by reference and look up the controller on each call, so the screen
// can be built before there is a controller; until then each request simply returns false.
std::shared_ptr<STavroTechTreeScreen> BuildResearchScreen(STavroGameShell& Shell) {
    return platform::makeWidget<STavroTechTreeScreen>(
        STavroTechTreeScreen::FArguments()
            .AtlasLookup(MakeResearchAtlasLookup(Shell))
            .OnResearch([&Shell](const std::string& ArtId) { return PlanResearchFromScreen(Shell, ArtId); })
            .OnRemove([&Shell](std::int32_t Position) {
                ATavroPlayerController* Owner = Shell.GetOwnerController();
                return Owner != nullptr && Owner->RemoveFromResearchPlan(Position);
            })
            .OnReorder([&Shell](std::int32_t From, std::int32_t To) {
                ATavroPlayerController* Owner = Shell.GetOwnerController();
                return Owner != nullptr && Owner->ReorderResearchPlan(From, To);
            })
            .KeyHints(MakeTechTreeKeyHints()));
}

namespace {

// The research screen has no cancel row of its own: the map's cancel step, which the mastery card lets
// pass too, closes it.
std::string ResearchCloseKey() {
    return std::string(KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::CancelContext));
}

} // namespace

// The hints are read from the key table and copied into strings when the screen is built, so they
// name the bound keys without a second list to maintain.
FTavroTechTreeKeyHints MakeTechTreeKeyHints() {
    return {.Research =
                std::string(KeyHintFor(ETavroKeyScope::Research, ETavroKeyAction::ResearchSelectedArt)),
            .Close = ResearchCloseKey()};
}

FTavroMasteryKeyHints MakeMasteryKeyHints() {
    return {.Continue =
                std::string(KeyHintFor(ETavroKeyScope::MasteryCard, ETavroKeyAction::ContinueMastery)),
            .Back = ResearchCloseKey()};
}

// Calls the overload that takes a function, not itself. The atlas index is fetched at each lookup,
// so this works even if the index is not there yet when the screen is built.
FTavroResearchAtlasLookup MakeResearchAtlasLookup(const STavroGameShell& Shell) {
    return MakeResearchAtlasLookup([&Shell]() -> const FTavroAtlasIndex* { return Shell.GetAtlasIndex(); });
}

// Does nothing until the controller, the screen and the session all exist. A FocusArt other than 0
// is selected at the end, once the screen has both the new snapshot and the new plan.
void STavroGameShell::RefreshTechTree(std::uint8_t FocusArt) {
    if (OwnerController == nullptr || TechTreeScreen == nullptr) {
        return;
    }
    const FTavroCampaignSession* Session = OwnerController->GetCampaignSession();
    if (Session == nullptr) {
        return;
    }
    const tavro::ResearchStatus& Research = Session->GetResearchState();
    std::vector<std::string> Mastered;
    for (std::uint8_t Number = 1; Number <= kLastArtNumber; ++Number) {
        // Art numbers start at 1 and bits at 0, hence the minus one: a mask of binary 101 gives
        // arts 1 and 3. Art 37 reads bit 36, so the mask must stay wider than 32 bits.
        if ((Research.masteredArts >> (Number - 1)) & 1u) {
            Mastered.emplace_back(FindResearchArtByNumber(Number));
        }
    }
    TechTreeScreen->SetResearchSnapshot(
        Mastered, FindResearchArtByNumber(Research.currentArt), static_cast<std::int32_t>(Research.progress),
        static_cast<std::int32_t>(Research.researchPerTurn), Session->GetMatchRules());
    std::vector<std::string> Plan;
    // The plan's order is kept, because the screen's remove and reorder requests refer to entries
    // by position.
    for (const std::uint8_t Number : OwnerController->ResearchPlan) {
        Plan.emplace_back(FindResearchArtByNumber(Number));
    }
    TechTreeScreen->SetResearchPlan(std::move(Plan), OwnerController->ResearchPlanStatusText);
    if (FocusArt != 0) {
        TechTreeScreen->SelectArt(FindResearchArtByNumber(FocusArt));
    }
}

// Returns whether the key was used. An open mastery card takes precedence: its keys act on the
// first press only, and what it declines is not tried against the research rows behind it.
bool STavroGameShell::HandleResearchScreenKey(const platform::KeyInput& Key) {
    const bool bHeld = Key.type == platform::KeyEventType::Repeat;
    if (IsMasteryCardOpen()) {
        return !bHeld && HandleMasteryCardKey(Key);
    }
    if (TechTreeScreen == nullptr) {
        return false;
    }
    // The row is matched on key and modifiers together, so the same key with another modifier is a
    // different binding. A null row must be ruled out before its repeat rule is read.
    const FTavroKeyBinding* Row = FindKeyBinding(ETavroKeyScope::Research, {Key.key, Key.modifiers});
    // The arrows browse on every repeat; the other rows act once a press.
    return Row != nullptr && (!bHeld || Row->Repeat == ETavroKeyRepeat::WithRepeats) &&
           RunResearchAction(*TechTreeScreen, Row->Action);
}

} // namespace tavro::saga
