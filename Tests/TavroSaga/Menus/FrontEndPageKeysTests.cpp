/*
 * Checks that key presses on the title menu, the game menu and the setup and rules pages become
 * the right host requests or setup edits. The handlers are called directly with a fake host, whose
 * request log and setup record are then compared. Two tests use tables written by hand; the last
 * two read the game's own key bindings, which ties bindings, handlers and button captions to each
 * other.
 */
#include "FrontEndHostFake.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;
using Page = ETavroShellPage;

// Must produce the same text as the fake host's ShowPage, or each page request would fail to
// match.
std::string Shown(Page Each) {
    return "page " + std::to_string(static_cast<int>(Each));
}

// bUsed is the expected return of the handler, and Asked the whole request log, empty for a key
// that does nothing. Each test passes on to the host the flag its page depends on: a campaign
// behind the title menu, or named saves for the game menu.
struct FKeyCase {
    Key Pressed;
    bool bCampaignBehind;
    bool bNamedSaves;
    bool bUsed;
    std::vector<std::string> Asked;
};

TEST(FrontEndPageKeys, TheTitleMenuKeysAskTheHost) {
    // S is the key that depends on the campaign flag, hence its two rows. C, L and R are passed on
    // even though the host has no saves and no campaign, so the handler leaves that decision to
    // the host.
    const FKeyCase Cases[] = {
        {Key::D, false, false, true, {"preset"}},
        {Key::C, false, false, true, {"continue"}},
        {Key::L, false, false, true, {Shown(Page::SavedGames)}},
        {Key::S, false, false, false, {}},
        {Key::S, true, false, true, {Shown(Page::SaveGame)}},
        {Key::Enter, false, false, true, {Shown(Page::CampaignSetup)}},
        {Key::N, false, false, true, {Shown(Page::CampaignSetup)}},
        {Key::O, false, false, true, {Shown(Page::Settings)}},
        {Key::Q, false, false, true, {"quit"}},
        {Key::R, false, false, true, {"return"}},
        {Key::X, false, false, false, {}},
    };
    for (const FKeyCase& Each : Cases) {
        // A fresh host for each row keeps one key's requests and edits out of the next comparison.
        FFakeFrontEndHost Host;
        Host.bCampaignBehindMenu = Each.bCampaignBehind;
        EXPECT_EQ(HandleTitleMenuKey(Each.Pressed, Host), Each.bUsed) << static_cast<int>(Each.Pressed);
        EXPECT_EQ(Host.Requests, Each.Asked) << static_cast<int>(Each.Pressed);
    }
    // A civilization key opens the setup and chooses there.
    FFakeFrontEndHost Host;
    // One press has two effects: the page request goes into the log, while the choice goes into
    // the setup record.
    EXPECT_TRUE(HandleTitleMenuKey(Key::P, Host));
    EXPECT_EQ(Host.Requests, std::vector<std::string>{Shown(Page::CampaignSetup)});
    EXPECT_EQ(Host.Setup.Civilization, 2);
}

TEST(FrontEndPageKeys, TheGameMenuKeysAskTheHost) {
    // Unlike the title menu, the game menu refuses L until there are named saves, so that key
    // appears with the flag off and on.
    const FKeyCase Cases[] = {
        {Key::C, true, false, true, {"return"}},
        {Key::Enter, true, false, true, {"return"}},
        {Key::S, true, false, true, {Shown(Page::SaveGame)}},
        {Key::L, true, false, false, {}},
        {Key::L, true, true, true, {Shown(Page::SavedGames)}},
        {Key::O, true, false, true, {Shown(Page::Settings)}},
        {Key::M, true, false, true, {"exit to title"}},
        {Key::Q, true, false, true, {"quit"}},
        {Key::D, true, false, false, {}},
    };
    for (const FKeyCase& Each : Cases) {
        FFakeFrontEndHost Host;
        Host.bSavedGames = Each.bNamedSaves;
        EXPECT_EQ(HandleGameMenuKey(Each.Pressed, Host), Each.bUsed) << static_cast<int>(Each.Pressed);
        EXPECT_EQ(Host.Requests, Each.Asked) << static_cast<int>(Each.Pressed);
    }
}

TEST(FrontEndPageKeys, TheSetupKeysEditTheSetupAndEnterBeginsOrGoesBack) {
    // One host serves the whole test, so the log compared at the end gathers the requests of all
    // the presses.
    FFakeFrontEndHost Host;
    Host.Page = Page::CampaignSetup;
    const std::uint8_t Victories = Host.Setup.Rules.victorySet;
    EXPECT_TRUE(HandleSetupPageKey(Key::F6, Host));
    // The exclusive or flips the lowest bit alone, so the check holds whether that victory was on
    // or off to begin with.
    EXPECT_EQ(Host.Setup.Rules.victorySet, Victories ^ 1u);
    EXPECT_TRUE(HandleSetupPageKey(Key::Digit2, Host));
    EXPECT_EQ(Host.Setup.Difficulty, 2);
    EXPECT_TRUE(HandleSetupPageKey(Key::G, Host));
    EXPECT_EQ(Host.Setup.Civilization, 1);
    const std::uint8_t World = Host.Setup.World;
    EXPECT_TRUE(HandleSetupPageKey(Key::Q, Host));
    EXPECT_NE(Host.Setup.World, World);
    EXPECT_TRUE(HandleSetupPageKey(Key::Enter, Host));
    // The fake host does not change page on request, so the page is set by hand. Enter then means
    // going back, where on the setup page it meant beginning.
    Host.Page = Page::MatchRules;
    EXPECT_TRUE(HandleSetupPageKey(Key::Enter, Host));
    EXPECT_FALSE(HandleSetupPageKey(Key::X, Host));
    // The difficulty, civilization and world keys add nothing to this list, because they edit the
    // setup without asking for a page.
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{Shown(Page::MatchRules), "begin", "back"}))
        << "a victory key shows the rules it edits";
}

// Every row of the title menu, the game menu and the setup and rules pages: on its page, with a campaign
// behind the menu and named saves listed, its key asks the host for exactly its own action.
TEST(FrontEndPageKeys, EveryPageRowAsksForItsOneAction) {
    using A = ETavroKeyAction;
    using S = ETavroKeyScope;
    // Gives the full log expected for a binding. "setup edited" is no host request: the loop below
    // appends it after the handler returns if the record changed, so it comes last in each list.
    const auto Asks = [](const FTavroKeyBinding& Row) -> std::vector<std::string> {
        const std::string Edit = "setup edited";
        switch (Row.Action) {
        case A::ApplyFirstEraPreset:
            return {"preset"};
        case A::ContinueCampaign:
            return {"continue"};
        case A::ShowSavedGames:
            return {Shown(Page::SavedGames)};
        case A::ShowSavePage:
            return {Shown(Page::SaveGame)};
        case A::ShowCampaignSetup:
            return {Shown(Page::CampaignSetup)};
        case A::ShowSettings:
            return {Shown(Page::Settings)};
        case A::QuitGame:
            return {"quit"};
        case A::ReturnToCampaign:
            return {"return"};
        case A::ExitToTitleMenu:
            return {"exit to title"};
        case A::ChooseCivilization:
            // From the title menu a civilization key must also open the setup page; on the setup
            // page itself only the edit remains.
            return Row.Scope == S::TitleMenu ? std::vector<std::string>{Shown(Page::CampaignSetup), Edit}
                                             : std::vector<std::string>{Edit};
        case A::ToggleVictory:
            return {Shown(Page::MatchRules), Edit};
        case A::CycleMatchRule:
            // The era rows stay put in this build: the Era One lock is always on.
            return Row.Value < 2 ? std::vector<std::string>{Shown(Page::MatchRules), Edit}
                                 : std::vector<std::string>{Shown(Page::MatchRules)};
        case A::ChooseDifficulty:
        case A::SwapWorld:
            return {Edit};
        case A::ShowMatchRules:
            return {Shown(Page::MatchRules)};
        case A::BeginCampaign:
            return {"begin"};
        case A::BackToSetup:
            return {"back"};
        default:
            // No host request reads like this, so a binding with an action not listed above fails
            // the comparison and is not passed over.
            return {"not a page action"};
        }
    };
    int Walked = 0;
    for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
        bool (*Handler)(Key, ITavroFrontEndHost&) = nullptr;
        Page On = Page::TitleMenu;
        switch (Row.Scope) {
        case S::TitleMenu:
            Handler = &HandleTitleMenuKey;
            break;
        case S::GameMenu:
            // The comma joins two assignments in one statement: the handler, and the page the host
            // will report.
            Handler = &HandleGameMenuKey, On = Page::GameMenu;
            break;
        case S::CampaignSetup:
            Handler = &HandleSetupPageKey, On = Page::CampaignSetup;
            break;
        // The setup and rules pages share one handler, which tells them apart by the host's
        // current page.
        case S::MatchRules:
            Handler = &HandleSetupPageKey, On = Page::MatchRules;
            break;
        default:
            // This continues the for loop, not the switch, so bindings of other scopes are left
            // out before Walked counts them.
            continue;
        }
        // Escape steps back in the shell's page door before the page hears a key; the shell's walk has it.
        if (Row.Action == A::GoBackPage) {
            continue;
        }
        ++Walked;
        SCOPED_TRACE(std::string(Row.Hint) + " on page " + std::to_string(static_cast<int>(On)));
        FFakeFrontEndHost Host;
        Host.Page = On;
        // Both flags are on because some keys, such as S on the title menu and L on the game menu,
        // are refused without them.
        Host.bCampaignBehindMenu = Host.bSavedGames = true;
        // Choices no key gives, so that every edit shows.
        Host.Setup.Civilization = Host.Setup.Difficulty = Host.Setup.World = 0;
        const FTavroCampaignSetup Before = Host.Setup;
        EXPECT_TRUE(Handler(Row.Chord.key, Host));
        // Comparing the whole record catches a change to any field the comparison covers, without
        // naming which one each binding should edit.
        if (!(Host.Setup == Before)) {
            Host.Requests.push_back("setup edited");
        }
        EXPECT_EQ(Host.Requests, Asks(Row));
    }
    // Without this count the test would pass emptily if the table shrank or its scopes stopped
    // matching.
    EXPECT_GT(Walked, 40);
}

// The key a victory caption names is the key that toggles that very condition on the setup page.
TEST(FrontEndPageKeys, EachVictoryCaptionNamesTheKeyThatTogglesIt) {
    for (std::int32_t Index = 0; Index < static_cast<std::int32_t>(kVictoryConditionRows.size()); ++Index) {
        FFakeFrontEndHost Host;
        Host.Page = Page::CampaignSetup;
        const std::string Caption = GetVictoryButtonLabel(Host.Setup, Index);
        SCOPED_TRACE(Caption);
        const FTavroKeyBinding* Named = nullptr;
        for (const FTavroKeyBinding& Row : TavroKeyBindings()) {
            // A hint of F6 gives the ending "  [F6]". The spaces and brackets belong to the match,
            // so a hint cannot match merely as the tail of a longer one.
            const std::string Tail = "  [" + std::string(Row.Hint) + "]";
            if (Row.Scope == ETavroKeyScope::CampaignSetup && Caption.ends_with(Tail)) {
                Named = &Row;
            }
        }
        // Stops here if no binding matches the caption, since the pointer is used just below.
        ASSERT_NE(Named, nullptr);
        const std::uint8_t Before = Host.Setup.Rules.victorySet;
        EXPECT_TRUE(HandleSetupPageKey(Named->Chord.key, Host));
        // The exclusive or of the sets before and after leaves only the bits that changed.
        // Equality with the row's Bit therefore proves that this condition flipped and no other
        // did.
        EXPECT_EQ(Host.Setup.Rules.victorySet ^ Before,
                  kVictoryConditionRows[static_cast<std::size_t>(Index)].Bit);
    }
}

} // namespace
} // namespace tavro::saga::test
