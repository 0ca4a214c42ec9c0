/*
 * Holds the key captions shown to the player against the key table that runs those keys. Each case
 * pairs a text with a scope and an action, and a probe that either calls the function making the
 * text or paints the page showing it. One loop then takes every case the same way: the text still
 * reads so, it contains the table's hint for that action, and the hint, turned back into a key
 * chord, finds the same action in the same scope. The painted pages share one shell, so each probe
 * sets its page before it paints.
 */
#include "CampaignPagesShell.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ManualTaskExecutor.h"
#include "Support/SaveFolderScope.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Atlas/TavroAtlasDossiers.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"
#include "TavroSaga/Realm/TavroDiplomacyTexts.h"
#include "TavroSaga/Realm/TavroSidePanelTexts.h"
#include "TavroSaga/Realm/TavroTopBarTexts.h"
#include "TavroSaga/Research/TavroMasteryCardTexts.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"
#include "TavroSaga/Units/TavroCommandCardTexts.h"
#include "TavroSaga/Units/TavroUnitIntroductionTexts.h"

#include "Platform/World/InputKeys.h"
#include "Rules/SupportFormationCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using Page = ETavroShellPage;
using Scope = ETavroKeyScope;
using Action = ETavroKeyAction;
using Mode = ETavroYieldDisplayMode;

// A caption's key as the keyboard gives it: "Esc", "Enter", "SHIFT+X", "F2", "Y".
std::optional<platform::KeyChord> ChordOfHint(std::string_view Hint) {
    // Stays without modifiers unless the prefix is there. "SHIFT+X" loses its first six characters
    // and leaves "X" with shift held.
    platform::Modifiers Held;
    if (Hint.starts_with("SHIFT+")) {
        Held = platform::Modifiers::shift();
        Hint.remove_prefix(6);
    }
    // Only the spellings that differ from the names keyFromName is given need a pair here. A hint
    // such as "Enter", "Escape" or "F2" has none and goes on unchanged.
    static constexpr std::pair<std::string_view, std::string_view> Spelled[] = {{"Esc", "Escape"},
                                                                                {"Click", "MouseLeft"},
                                                                                {".", "Period"},
                                                                                {"[", "LeftBracket"},
                                                                                {"]", "RightBracket"}};
    std::string Name(Hint);
    // The comparison reads Hint, which stays as shown, and not Name, so a name put in by one pair
    // cannot be matched again by a later one.
    for (const auto& [Shown, Key] : Spelled) {
        if (Hint == Shown) {
            Name = Key;
        }
    }
    // A lone digit becomes a name such as "Digit1". The length test keeps "F2" out and also guards
    // Name[0] against an empty hint.
    if (Name.size() == 1 && Name[0] >= '0' && Name[0] <= '9') {
        Name = "Digit" + Name;
    }
    // A name that stands for no key gives an empty result instead of a default key, so the caller
    // has to check before using the chord.
    const std::optional<platform::Key> Named = platform::keyFromName(Name);
    return Named ? std::optional<platform::KeyChord>(platform::KeyChord{*Named, Held}) : std::nullopt;
}

// The shell's setup is a base class, so the probes below reach Shell, Controller and Listing
// directly. GoogleTest builds a new fixture for each test, and all cases within one test work on
// the same shell and campaign.
class CaptionKeys : public ::testing::Test, protected testing::FCampaignPagesShell {
protected:
    // Whether the page, painted, shows the text; lines that wrapped are joined again.
    std::function<bool(const std::string&)> OnPage(Page Shown) {
        // The page is set when the probe is called, not when it is made. The whole case table is
        // built before the first check, so setting it here would leave every painted case looking
        // at the last page. The probe holds this and must not outlive the fixture.
        return [this, Shown](const std::string& Text) {
            Shell->SetPage(Shown);
            testing::PaintFixture Fixture(Shell, {1920, 1080});
            // Every text shape is added with a space after it, so a caption wrapped into "Back to
            // campaign" and "setup  ·  Esc" can be found as one text. The search is for a part of
            // the page's text, not for a whole shape.
            std::string Joined;
            for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint())) {
                Joined += Shape.text + " ";
            }
            return Joined.find(Text) != std::string::npos;
        };
    }
    // Whether the studio intro, as the shell builds it at start, shows the text.
    std::function<bool(const std::string&)> OnStudioIntro() {
        return [this](const std::string& Text) {
            // A second shell is made for each call, because the intro belongs to the start of a
            // shell and the fixture's own was created with the menu instead. The fixture's texture
            // loader returns null for every name, so the logo is handed in directly.
            const std::shared_ptr<STavroGameShell> Starting =
                STavroGameShell::Create(STavroGameShell::FArguments()
                                            .OwnerController(&Controller)
                                            .bPlayStudioIntro(true)
                                            .StudioLogo(testing::SolidImage(8, 255))
                                            .SaveListExecutor(&Listing));
            testing::PaintFixture Fixture(Starting, {1920, 1080});
            // Unlike OnPage, this wants one shape whose text equals the caption exactly, so a
            // caption split over two lines would not count.
            for (const auto& Shape : testing::shapesOf<platform::TextShape>(Fixture.paint())) {
                if (Shape.text == Text) {
                    return true;
                }
            }
            return false;
        };
    }
};

// Each caption that names a key, as it reads today, names the key of its scope's row for its action, and
// that key reaches that very row there: a row whose key changes leaves the caption false and fails here.
TEST_F(CaptionKeys, EachCaptionNamesTheKeyItsRowRuns) {
    // Today is the whole caption or just a piece of it, as Shows decides. In and Runs name the
    // table row the caption speaks of, which may lie in another scope than its screen: "Esc
    // closes" stands in the tech tree hint but is checked against the map's cancel row.
    struct Case {
        std::string Today;
        Scope In;
        Action Runs;
        std::function<bool(const std::string&)> Shows;
        // A sentence names the key by its long name, "Escape".
        bool bByName = false;
    };
    // Turns a function that makes a caption into a probe for the exact text. The function is
    // copied into the probe, so a lambda written inside a table row lives on, and the caption is
    // made anew at each call.
    const auto Is = [](std::function<std::string()> Caption) {
        return [Caption](const std::string& Text) { return Caption() == Text; };
    };
    // The looser probe, for long texts of which a row quotes only the piece with its key. The rest
    // of such a text may change without failing the row.
    const auto Contains = [](std::function<std::string()> Caption) {
        return [Caption](const std::string& Text) { return Caption().find(Text) != std::string::npos; };
    };
    // Each of these states has a single flag set, so the caption function gives its wording for
    // that state, such as "STOP AUTO [E]" in place of "EXPLORE [E]". The rows capture them by
    // value.
    FTavroCommandCardSelection Moving;
    Moving.bMoveTargeting = true;
    FTavroCommandCardSelection Exploring;
    Exploring.bAutoExploring = true;
    FTavroCommandCardSelection Targeting;
    Targeting.bAttackTargeting = true;
    FTavroDiplomacyState War;
    War.bAtWar = true;
    // A text that names several keys comes up in several rows, one for each action checked, as the
    // map help does. Rows that leave out the last field look for the short hint, while those
    // ending in true quote a sentence and look for the long name.
    const std::vector<Case> Cases = {
        {"YIELDS · FULL  [Y]", Scope::Map, Action::CycleYields,
         Is([] { return YieldDisplayCaption(YieldDisplayLookFor(Mode::Full)); })},
        {"YIELDS · SUBTLE  [Y]", Scope::Map, Action::CycleYields,
         Is([] { return YieldDisplayCaption(YieldDisplayLookFor(Mode::Subtle)); })},
        {"YIELDS · HIDDEN  [Y]", Scope::Map, Action::CycleYields,
         Is([] { return YieldDisplayCaption(YieldDisplayLookFor(Mode::Hidden)); })},
        {"Full — tile-yield icons and exact number badges at readable zoom. Press Y or click for Subtle.",
         Scope::Map, Action::CycleYields,
         Is([] { return YieldDisplayToolTip(YieldDisplayLookFor(Mode::Full)); })},
        {"Subtle — tile-yield icons and exact number badges at 30% opacity. Press Y or click to Hide.",
         Scope::Map, Action::CycleYields,
         Is([] { return YieldDisplayToolTip(YieldDisplayLookFor(Mode::Subtle)); })},
        {"Hidden — no tile-yield icons or number badges. Press Y or click for Full.", Scope::Map,
         Action::CycleYields, Is([] { return YieldDisplayToolTip(YieldDisplayLookFor(Mode::Hidden)); })},
        {"NEXT TURN  [Space]", Scope::Map, Action::EndTurn, Is([] { return TurnButtonCaption({}); })},
        {"Space still force-ends the turn.", Scope::Map, Action::EndTurn,
         Contains([] { return TurnButtonToolTip({.Reminder = "Choose production"}); })},
        {"Game menu: settings, save and load  ·  Esc", Scope::Map, Action::CancelContext,
         Is([] { return GameMenuButtonToolTip({}); })},
        {"Game menu  ·  Esc\n", Scope::Map, Action::CancelContext,
         Contains([] { return GameMenuButtonToolTip({.bSaveFailed = true, .Status = "Failed."}); })},
        {"MOVE  [M]", Scope::Map, Action::MoveOrder, Is([] { return FormatMoveCaption({}); })},
        {"MOVE — ACTIVE  [M]", Scope::Map, Action::MoveOrder,
         Is([Moving] { return FormatMoveCaption(Moving); })},
        {"EXPLORE [E]", Scope::Map, Action::AutoExplore, Is([] { return FormatAutoExploreCaption({}); })},
        {"STOP AUTO [E]", Scope::Map, Action::AutoExplore,
         Is([Exploring] { return FormatAutoExploreCaption(Exploring); })},
        {"PLAN ASSAULT  [SHIFT+X]", Scope::Campaign, Action::PlanAssault,
         Is([] { return FormatAssaultCaption({}); })},
        {"UNLINK  [K]", Scope::Map, Action::LinkUnits, Is([] { return FormatUnlinkCaption(); })},
        {"ATTACK [X]", Scope::Map, Action::Attack, Is([] { return AttackCaptionFallback(); })},
        {"SHOOT [X] · ON", Scope::Map, Action::Attack,
         Is([Targeting] { return FormatAttackCaption("SHOOT [X]", Targeting); })},
        {"SUE FOR PEACE  [W]", Scope::Diplomacy, Action::CouncilWarOrPeace,
         Is([War] { return DiplomacyActionLabel(War, kDiplomacyPeaceIcon, kDiplomacyPeaceCaption); })},
        {"WASD / Arrows · drag: pan · Wheel: zoom\nClick: inspect · M/Enter: move · Tab: Atlas\nX: attack · "
         ".: next "
         "unit\nC: view city dashboard · [ ]: hide panels\nSpace: end turn · 1–4: map modes",
         Scope::Map, Action::SelectHex, Is(MapControlsHelpText)},
        {"M/Enter: move · Tab: Atlas", Scope::Map, Action::MoveOrder, Contains(MapControlsHelpText)},
        {"Tab: Atlas", Scope::Map, Action::ToggleAtlas, Contains(MapControlsHelpText)},
        {"X: attack · .: next unit", Scope::Map, Action::Attack, Contains(MapControlsHelpText)},
        {".: next unit", Scope::Map, Action::NextUnit, Contains(MapControlsHelpText)},
        {"C: view city dashboard · [ ]: hide panels", Scope::Map, Action::SettlementDecisions,
         Contains(MapControlsHelpText)},
        {"[ ]: hide panels", Scope::Map, Action::ToggleLeftPanel, Contains(MapControlsHelpText)},
        {"[ ]: hide panels", Scope::Map, Action::ToggleRightPanel, Contains(MapControlsHelpText)},
        {"Space: end turn · 1–4: map modes", Scope::Map, Action::EndTurn, Contains(MapControlsHelpText)},
        {"1–4: map modes", Scope::Map, Action::MapModeNormal, Contains(MapControlsHelpText)},
        {"1–4: map modes", Scope::Map, Action::MapModeRainfall, Contains(MapControlsHelpText)},
        {"Cancel  ·  Esc", Scope::SaveGame, Action::GoBackPage, OnPage(Page::SaveGame)},
        {"Save  [Enter]", Scope::SaveGame, Action::ConfirmSave, OnPage(Page::SaveGame)},
        {"Cancel  ·  Esc", Scope::UnsavedChangesPrompt, Action::GoBackPage,
         OnPage(Page::UnsavedChangesPrompt)},
        {"BEGIN CAMPAIGN  ·  Enter", Scope::CampaignSetup, Action::BeginCampaign,
         OnPage(Page::CampaignSetup)},
        {"Back  ·  Esc", Scope::CampaignSetup, Action::GoBackPage, OnPage(Page::CampaignSetup)},
        {"Back to campaign setup  ·  Esc", Scope::MatchRules, Action::GoBackPage, OnPage(Page::MatchRules)},
        {"Back  ·  Esc", Scope::Settings, Action::GoBackPage, OnPage(Page::Settings)},
        {"SOUND [U]", Scope::Settings, Action::ShowSoundPage, OnPage(Page::Settings)},
        {"Back  ·  Esc", Scope::Sound, Action::GoBackPage, OnPage(Page::Sound)},
        {"Continue  [Esc]", Scope::GameMenu, Action::GoBackPage, OnPage(Page::GameMenu)},
        {"Back  ·  Esc", Scope::SavedGames, Action::GoBackPage, OnPage(Page::SavedGames)},
        {"Choose an art to research · F2", Scope::Map, Action::ToggleResearch,
         Is([this] { return ResearchStatusText(ReadScreenTabFacts(*Shell)); })},
        {"CLOSE  [Tab]", Scope::EvidenceInspector, Action::CloseAtlas,
         Is([] { return AtlasKeyCaption("CLOSE", "  ", EvidenceCloseKey()); })},
        {"Esc or click to skip", Scope::StudioIntro, Action::SkipStudioIntro, OnStudioIntro()},
        {"CONTINUE  ·  Enter", Scope::MasteryCard, Action::ContinueMastery,
         Is([] { return FormatMasteryMainCaption(false, "", MakeMasteryKeyHints().Continue); })},
        {"CHOOSE THE NEXT ART  ·  Enter", Scope::MasteryCard, Action::ContinueMastery,
         Is([] { return FormatMasteryMainCaption(true, "", MakeMasteryKeyHints().Continue); })},
        {"Back to the map  ·  Esc", Scope::Map, Action::CancelContext,
         Is([] { return FormatMasteryBackCaption(MakeMasteryKeyHints().Back); })},
        {"Arrows browse · Enter researches · Esc closes", Scope::Research, Action::ResearchSelectedArt,
         Is([] { return FormatTechTreeHint(MakeTechTreeKeyHints()); })},
        {"Esc closes", Scope::Map, Action::CancelContext,
         Contains([] { return FormatTechTreeHint(MakeTechTreeKeyHints()); })},
        {"SUPPLY CARAVAN\nClick discovered Land to set the forward camp. Escape cancels.\nRoutes avoid "
         "visible "
         "foreign forces and use terrain movement costs.",
         Scope::Map, Action::CancelContext,
         Is([] { return DescribeSupplyCampTargeting("", KeyNameFor(Scope::Map, Action::CancelContext)); }),
         true},
        {"SUPPLY ROUTE: click discovered Land for the forward camp. Escape cancels without spending.",
         Scope::Map, Action::CancelContext, Is(SupplyRouteTargetingStatus), true},
        {"Escape cancels planning.", Scope::Map, Action::CancelContext, Contains([] {
             // The dossier needs a real catalogue row, so the one with this code is looked up
             // first. Wrapping the literal in a string_view makes the comparison one of
             // characters.
             const auto& Catalog = tavro::supportFormationCatalog();
             const auto Caravan = std::find_if(Catalog.begin(), Catalog.end(), [](const auto& Row) {
                 return Row.code == std::string_view("S03");
             });
             // With no such row the caption is empty and cannot contain the sentence, so the case
             // fails with its trace instead of reading past the catalogue's end.
             return Caravan == Catalog.end()
                        ? std::string()
                        : ComposeSupportDossier(*Caravan, MakeAtlasKeyHints().MapCancelName);
         }),
         true},
        {"Narration is on. Continue or Escape stops speech; you can replay it in the Atlas.",
         Scope::IntroductionCard, Action::ContinueIntroduction,
         Is([] { return FormatNarrationStatus(true, true); }), true},
    };
    for (const Case& Each : Cases) {
        // All cases fail on the same few lines, so the trace is what tells which caption a failure
        // belongs to.
        SCOPED_TRACE(Each.Today);
        EXPECT_TRUE(Each.Shows(Each.Today)) << "the caption reads as it does today";
        // Both forms lead to the same key: ChordOfHint turns "Esc" into "Escape" through its table
        // and passes "Escape" on as it is.
        const std::string_view Hint =
            Each.bByName ? KeyNameFor(Each.In, Each.Runs) : KeyHintFor(Each.In, Each.Runs);
        // An empty hint would be found in any text, so the next check would pass without proving
        // anything. This and the other ASSERT lines end the whole test, leaving the cases after it
        // unrun.
        ASSERT_FALSE(Hint.empty());
        EXPECT_NE(Each.Today.find(Hint), std::string::npos) << "the caption names its row's key";
        // For "PLAN ASSAULT  [SHIFT+X]" the hint "SHIFT+X" becomes the X key with shift held.
        // Looked up in the campaign scope, that chord has to give PlanAssault, while "ATTACK [X]"
        // takes the bare X through the map scope to Attack.
        const std::optional<platform::KeyChord> Chord = ChordOfHint(Hint);
        ASSERT_TRUE(Chord.has_value()) << Hint;
        const FTavroKeyBinding* Row = FindKeyBinding(Each.In, *Chord);
        // The row is read on the next line, so a chord bound to nothing in this scope has to stop
        // here. Comparing the action then also catches a chord that another row of the scope
        // answers first.
        ASSERT_NE(Row, nullptr);
        EXPECT_EQ(Row->Action, Each.Runs) << "the key named reaches the caption's own row";
    }
}

} // namespace
} // namespace tavro::saga
