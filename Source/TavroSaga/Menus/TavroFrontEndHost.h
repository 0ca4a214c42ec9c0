#pragma once

#include "TavroSaga/Controller/Services/TavroShellServices.h"
#include "TavroSaga/Menus/TavroCampaignSetup.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What the front-end pages read from and ask of the shell that hosts them. Every query answers its neutral
// value without a controller, and every request then does only its shell-side part.
class ITavroFrontEndHost {
public:
    virtual ~ITavroFrontEndHost() = default;

    // The front-end state.
    virtual bool IsMenuShown() const = 0;
    virtual ETavroShellPage GetCurrentPage() const = 0;
    virtual bool IsMenuFromPlay() const = 0;
    // A campaign runs behind the menu.
    virtual bool IsCampaignBehindMenu() const = 0;
    virtual FTavroCampaignSetup& EditCampaignSetup() = 0;

    // The save list as last listed; the saved games are the named saves and the before-war checkpoint.
    virtual bool HasContinueSave() const = 0;
    virtual bool HasSavedGames() const = 0;
    virtual std::string GetContinueCaption() const = 0;
    virtual std::string GetGameMenuSubtitle() const = 0;

    // The match result: whether it waits to be seen, whether the holder runs a campaign, the snapshot's
    // outcome and the record of the finished match.
    virtual bool IsMatchResultPending() const = 0;
    virtual bool IsHolderCampaignRunning() const = 0;
    virtual std::uint8_t GetMatchOutcome() const = 0;
    virtual std::string GetFinalRecordText() const = 0;

    // The pages' requests.
    virtual void ShowPage(ETavroShellPage Page) = 0;
    virtual void GoBack() = 0;
    virtual void ReturnToCampaign() = 0;
    virtual void RequestLoadChosenSave() = 0;
    virtual void ApplyFirstEraPreset() = 0;
    virtual void RequestQuit() = 0;
    virtual void ExitToTitleMenu() = 0;
    virtual void BeginCampaign() = 0;
    virtual void PlayAgainWithSameRules() = 0;
    virtual void ChangeRulesFromResult() = 0;
    virtual void OpenTitleMenu() = 0;
};

} // namespace tavro::saga
