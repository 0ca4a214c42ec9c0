/*
 * Gives front-end page tests a host and a set of styles without a running shell. The host's
 * getters return public fields that a test sets beforehand, and its actions only append a string
 * to Requests. The style set owns its brushes and button styles and hands out a look that points
 * into them.
 */
#pragma once

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Menus/TavroFrontEndHost.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include <string>
#include <vector>

namespace tavro::saga::test {

// A shell as the front-end pages see it: plain state, and every request written down.
class FFakeFrontEndHost : public ITavroFrontEndHost {
public:
    // The defaults describe a title menu with no campaign behind it and no saves, so a test sets
    // only what its case needs.
    bool bMenuShown = true;
    ETavroShellPage Page = ETavroShellPage::TitleMenu;
    bool bFromPlay = false;
    bool bCampaignBehindMenu = false;
    FTavroCampaignSetup Setup;
    bool bContinueSave = false;
    bool bSavedGames = false;
    std::string ContinueCaption = "Continue  [C]\nGreece — Turn 12";
    std::string Subtitle = "Greece  ·  Turn 12";
    bool bResultPending = false;
    bool bHolderRunning = true;
    std::uint8_t Outcome = 0;
    std::string Record = "Greece won by Conquest on turn 40.";
    std::vector<std::string> Requests;

    bool IsMenuShown() const override { return bMenuShown; }
    ETavroShellPage GetCurrentPage() const override { return Page; }
    bool IsMenuFromPlay() const override { return bFromPlay; }
    bool IsCampaignBehindMenu() const override { return bCampaignBehindMenu; }
    // Pages edit this record in place through the reference. Such edits leave no entry in
    // Requests, so a test has to look at Setup to see them.
    FTavroCampaignSetup& EditCampaignSetup() override { return Setup; }
    bool HasContinueSave() const override { return bContinueSave; }
    bool HasSavedGames() const override { return bSavedGames; }
    std::string GetContinueCaption() const override { return ContinueCaption; }
    std::string GetGameMenuSubtitle() const override { return Subtitle; }
    bool IsMatchResultPending() const override { return bResultPending; }
    bool IsHolderCampaignRunning() const override { return bHolderRunning; }
    std::uint8_t GetMatchOutcome() const override { return Outcome; }
    std::string GetFinalRecordText() const override { return Record; }

    // The request is logged but Page stays as it was; a test that needs another page sets the
    // field itself. The number is the enum value, in a format the key tests rebuild when they
    // compare.
    void ShowPage(ETavroShellPage Shown) override {
        Requests.push_back("page " + std::to_string(static_cast<int>(Shown)));
    }
    void GoBack() override { Requests.push_back("back"); }
    void ReturnToCampaign() override { Requests.push_back("return"); }
    void RequestLoadChosenSave() override { Requests.push_back("continue"); }
    void ApplyFirstEraPreset() override { Requests.push_back("preset"); }
    void RequestQuit() override { Requests.push_back("quit"); }
    void ExitToTitleMenu() override { Requests.push_back("exit to title"); }
    void BeginCampaign() override { Requests.push_back("begin"); }
    void PlayAgainWithSameRules() override { Requests.push_back("play again"); }
    void ChangeRulesFromResult() override { Requests.push_back("change rules"); }
    void OpenTitleMenu() override { Requests.push_back("title"); }
};

// The shell's style set as the pages use it; the backdrops are plain colours a picture can tell apart.
struct FFakeMenuStyles {
    FFakeMenuStyles() {
        // Member initialisers have already run, so this replaces only the normal brush. The other
        // parts of Confirm keep the parchment style.
        Confirm.normal = MakeOutlinedRoundedBoxBrush(TavroUiTheme::Green, 5, TavroUiTheme::Green, 1);
    }
    platform::Brush Panel = *GetParchmentScrollBrush();
    platform::Brush Veil = platform::Brush::solid({0.015f, 0.01f, 0.005f, 0.68f});
    platform::Brush TitleBackdrop = platform::Brush::solid({0.1f, 0.2f, 0.5f, 1});
    platform::Brush Victory = platform::Brush::solid({0.05f, 0.6f, 0.1f, 1});
    platform::Brush Defeat = platform::Brush::solid({0.6f, 0.05f, 0.05f, 1});
    platform::ButtonStyle Parchment = MakeParchmentButtonStyle();
    platform::ButtonStyle Confirm = MakeParchmentButtonStyle();

    // The look holds addresses of this object's members, so the object must outlive each look
    // taken from it. The order has to match the fields of FTavroMenuLook: two brushes swapped by
    // mistake would still compile and merely show the wrong picture.
    FTavroMenuLook Look() const {
        return {&Panel, &Veil, &TitleBackdrop, &Victory, &Defeat, &Parchment, &Confirm};
    }
};

} // namespace tavro::saga::test
