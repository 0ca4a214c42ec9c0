#pragma once

#include "TavroSaga/Menus/TavroCampaignSetup.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What carrying out a confirmed campaign action asks of the game shell and of the player controller that
// owns it. The shell implements it.
class ITavroCampaignActionHost {
public:
    virtual ~ITavroCampaignActionHost() = default;

    virtual bool HasOwnerController() const = 0;
    virtual std::uint8_t GetBackPage() const = 0;
    virtual void SetPage(std::uint8_t Page) = 0;
    // The shell's menu closes over the new campaign and the controller updates its input mode.
    virtual void CloseMenuForCampaign() = 0;
    virtual void QuitGame(bool bUnattended) = 0;

    // False without a controller.
    virtual bool HasUnsavedProgress() const = 0;
    virtual void StartReplayVerification(const std::string& SaveId) = 0;
    virtual bool StartDefaultCampaign(std::uint8_t Civilization, std::uint8_t Difficulty,
                                      std::uint8_t WorldKind, const tavro::MatchRules& Rules) = 0;
    virtual void LeaveWithoutSaving() = 0;
    virtual bool SaveToSlot(const std::string& SaveName, const std::string& SaveId, bool bAllowOverwrite) = 0;
};

// BEGIN CAMPAIGN: nothing while the setup is incomplete or no controller owns the shell; over unsaved
// progress not yet answered for, the prompt is shown with the action pending; otherwise the campaign
// starts with the setup's choices and the menu closes. A failed start keeps the page and every choice.
void BeginCampaignFromSetup(ETavroPendingCampaignAction& PendingAction, FTavroCampaignSetup& Setup,
                            ITavroCampaignActionHost& Host);

// Carries out the shell's pending campaign action once the player has confirmed it; the action is taken
// (set to None) first. Answers whether the reply is handled, which it always is.
bool ResolvePendingCampaignAction(ETavroPendingCampaignAction& PendingAction, FTavroCampaignSetup& Setup,
                                  const std::string& ChosenSaveId, const std::string& TypedSaveName,
                                  ITavroCampaignActionHost& Host, bool bUnattended);

} // namespace tavro::saga
