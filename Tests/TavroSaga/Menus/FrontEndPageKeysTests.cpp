#include "FrontEndHostFake.h"

#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

using platform::Key;
using Page = ETavroShellPage;

std::string Shown(Page Each) {
    return "page " + std::to_string(static_cast<int>(Each));
}

struct FKeyCase {
    Key Pressed;
    bool bCampaignBehind;
    bool bNamedSaves;
    bool bUsed;
    std::vector<std::string> Asked;
};

TEST(FrontEndPageKeys, TheTitleMenuKeysAskTheHost) {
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
        FFakeFrontEndHost Host;
        Host.bCampaignBehindMenu = Each.bCampaignBehind;
        EXPECT_EQ(HandleTitleMenuKey(Each.Pressed, Host), Each.bUsed) << static_cast<int>(Each.Pressed);
        EXPECT_EQ(Host.Requests, Each.Asked) << static_cast<int>(Each.Pressed);
    }
    // A civilization key opens the setup and chooses there.
    FFakeFrontEndHost Host;
    EXPECT_TRUE(HandleTitleMenuKey(Key::P, Host));
    EXPECT_EQ(Host.Requests, std::vector<std::string>{Shown(Page::CampaignSetup)});
    EXPECT_EQ(Host.Setup.Civilization, 2);
}

TEST(FrontEndPageKeys, TheGameMenuKeysAskTheHost) {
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
    FFakeFrontEndHost Host;
    Host.Page = Page::CampaignSetup;
    const std::uint8_t Victories = Host.Setup.Rules.victorySet;
    EXPECT_TRUE(HandleSetupPageKey(Key::F6, Host));
    EXPECT_EQ(Host.Setup.Rules.victorySet, Victories ^ 1u);
    EXPECT_TRUE(HandleSetupPageKey(Key::Digit2, Host));
    EXPECT_EQ(Host.Setup.Difficulty, 2);
    EXPECT_TRUE(HandleSetupPageKey(Key::G, Host));
    EXPECT_EQ(Host.Setup.Civilization, 1);
    const std::uint8_t World = Host.Setup.World;
    EXPECT_TRUE(HandleSetupPageKey(Key::Q, Host));
    EXPECT_NE(Host.Setup.World, World);
    EXPECT_TRUE(HandleSetupPageKey(Key::Enter, Host));
    Host.Page = Page::MatchRules;
    EXPECT_TRUE(HandleSetupPageKey(Key::Enter, Host));
    EXPECT_FALSE(HandleSetupPageKey(Key::X, Host));
    EXPECT_EQ(Host.Requests, (std::vector<std::string>{Shown(Page::MatchRules), "begin", "back"}))
        << "a victory key shows the rules it edits";
}

} // namespace
} // namespace tavro::saga::test
