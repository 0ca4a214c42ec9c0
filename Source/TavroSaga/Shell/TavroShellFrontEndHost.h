/*
 * Declares the adapter through which front-end pages reach the shell. Pages work against
 * ITavroFrontEndHost, so they can ask questions and send requests without depending on the shell's
 * class.
 */
#pragma once

#include "TavroSaga/Menus/TavroFrontEndHost.h"

namespace tavro::saga {

// A forward declaration is enough because the class holds just a reference; the methods that use
// the shell are defined in the source file.
class STavroGameShell;

// The shell as its front-end pages see it: every query and request goes to the shell's own operation.
class FTavroShellFrontEndHost : public ITavroFrontEndHost {
public:
    // In the initialiser the outer Shell is the member and the inner one the parameter of the same
    // name.
    explicit FTavroShellFrontEndHost(STavroGameShell& Shell) : Shell(Shell) {}

    bool IsMenuShown() const override;
    ETavroShellPage GetCurrentPage() const override;
    bool IsMenuFromPlay() const override;
    bool IsCampaignBehindMenu() const override;
    FTavroCampaignSetup& EditCampaignSetup() override;
    bool HasContinueSave() const override;
    bool HasSavedGames() const override;
    std::string GetContinueCaption() const override;
    std::string GetGameMenuSubtitle() const override;
    bool IsMatchResultPending() const override;
    bool IsHolderCampaignRunning() const override;
    std::uint8_t GetMatchOutcome() const override;
    std::string GetFinalRecordText() const override;

    void ShowPage(ETavroShellPage Page) override;
    void GoBack() override;
    void ReturnToCampaign() override;
    void RequestLoadChosenSave() override;
    void ApplyFirstEraPreset() override;
    void RequestQuit() override;
    void ExitToTitleMenu() override;
    void BeginCampaign() override;
    void PlayAgainWithSameRules() override;
    void ChangeRulesFromResult() override;
    void OpenTitleMenu() override;

private:
    // Not owned: the shell must outlive this host. As a reference it cannot be pointed at another
    // shell later.
    STavroGameShell& Shell;
};

} // namespace tavro::saga
