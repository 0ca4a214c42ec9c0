#include "TavroSaga/Menus/TavroFrontEndPageKeys.h"

#include "TavroSaga/Menus/TavroMatchRuleTexts.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::Key;

// The victory keys of the setup and rules pages, bit 0 to 3 of the victory set.
constexpr std::array<Key, 4> kVictoryKeys{Key::F6, Key::F7, Key::F8, Key::F9};
// The rule rows' keys: turn limit, research pace, starting era, mastery era.
constexpr std::array<Key, 4> kRuleRowKeys{Key::L, Key::R, Key::S, Key::F};

struct FTavroDifficultyKey {
    Key DifficultyKey;
    std::uint8_t Difficulty;
};
// 0 is Chill, the gentlest, kept beside the three graded levels.
constexpr std::array<FTavroDifficultyKey, 4> kDifficultyKeys{{
    {Key::Digit0, 4},
    {Key::Digit1, 1},
    {Key::Digit2, 2},
    {Key::Digit3, 3},
}};

} // namespace

bool HandleTitleMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    switch (Pressed) {
    case Key::D:
        Host.ApplyFirstEraPreset();
        return true;
    case Key::C:
        Host.RequestLoadChosenSave();
        return true;
    case Key::L:
        // Showing the saved games lists the saves again.
        Host.ShowPage(ETavroShellPage::SavedGames);
        return true;
    case Key::S:
        if (!Host.IsCampaignBehindMenu()) {
            return false;
        }
        Host.ShowPage(ETavroShellPage::SaveGame);
        return true;
    case Key::Enter:
    case Key::N:
        Host.ShowPage(ETavroShellPage::CampaignSetup);
        return true;
    case Key::O:
        Host.ShowPage(ETavroShellPage::Settings);
        return true;
    case Key::Q:
        Host.RequestQuit();
        return true;
    case Key::R:
        Host.ReturnToCampaign();
        return true;
    case Key::G:
    case Key::P:
        Host.ShowPage(ETavroShellPage::CampaignSetup);
        return HandleSetupPageKey(Pressed, Host);
    default:
        return false;
    }
}

bool HandleGameMenuKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    switch (Pressed) {
    case Key::C:
    case Key::R:
    case Key::Enter:
        Host.ReturnToCampaign();
        return true;
    case Key::S:
        Host.ShowPage(ETavroShellPage::SaveGame);
        return true;
    case Key::L:
        if (!Host.HasSavedGames()) {
            return false;
        }
        Host.ShowPage(ETavroShellPage::SavedGames);
        return true;
    case Key::O:
        Host.ShowPage(ETavroShellPage::Settings);
        return true;
    case Key::M:
        Host.ExitToTitleMenu();
        return true;
    case Key::Q:
        Host.RequestQuit();
        return true;
    default:
        return false;
    }
}

bool HandleSetupPageKey(platform::Key Pressed, ITavroFrontEndHost& Host) {
    FTavroCampaignSetup& CampaignSetup = Host.EditCampaignSetup();
    for (std::size_t Bit = 0; Bit < kVictoryKeys.size(); ++Bit) {
        if (Pressed == kVictoryKeys[Bit]) {
            Host.ShowPage(ETavroShellPage::MatchRules);
            ToggleVictoryCondition(CampaignSetup, static_cast<std::uint8_t>(1u << Bit));
            return true;
        }
    }
    for (std::size_t Row = 0; Row < kRuleRowKeys.size(); ++Row) {
        if (Pressed == kRuleRowKeys[Row]) {
            Host.ShowPage(ETavroShellPage::MatchRules);
            CycleMatchRule(CampaignSetup, static_cast<std::int32_t>(Row));
            return true;
        }
    }
    for (const FTavroDifficultyKey& Row : kDifficultyKeys) {
        if (Pressed == Row.DifficultyKey) {
            SetDifficultyChoice(CampaignSetup, Row.Difficulty);
            return true;
        }
    }
    switch (Pressed) {
    case Key::V:
        Host.ShowPage(ETavroShellPage::MatchRules);
        return true;
    case Key::G:
    case Key::P:
        SetCivilizationChoice(CampaignSetup, Pressed == Key::G ? 1 : 2);
        return true;
    case Key::Q:
        SetWorldChoice(CampaignSetup, CampaignSetup.World == 1 ? 2 : 1);
        return true;
    case Key::Enter:
        if (Host.GetCurrentPage() == ETavroShellPage::MatchRules) {
            Host.GoBack();
        } else {
            Host.BeginCampaign();
        }
        return true;
    default:
        return false;
    }
}

} // namespace tavro::saga
