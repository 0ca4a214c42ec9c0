#pragma once

#include "TavroSaga/Research/TavroDefaultCampaignRules.h"

#include "Rules/MatchRules.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// What the player asked of the campaign menus and has still to confirm.
enum class ETavroPendingCampaignAction : std::uint8_t {
    None = 0,
    LoadSavedGame = 1,
    BeginCampaign = 2,
    Quit = 3,
    OverwriteSave = 4,
};

// The choices a new campaign begins with: the setup page, the match rules page, the title's preset and the
// match result's change of rules all edit this one record.
struct FTavroCampaignSetup {
    // The player has answered the unsaved-progress prompt for the campaign about to begin; a reset keeps it.
    bool bUnsavedChangesConfirmed = false;
    std::uint8_t Civilization = 0; // 0 none chosen, 1 Greece, 2 Persia
    std::uint8_t Difficulty = 4;   // 1 Easy, 2 Standard, 3 Hard, 4 Chill
    std::uint8_t World = 1;        // 0 none chosen, 1 generated, 2 the Eastern Mediterranean
    tavro::MatchRules Rules = kDefaultCampaignRules;
    // The era rows are locked; entering the setup from the title starts from the defaults.
    bool bEraOnePreset = true;
    bool bDifficultyChosen = true;
    std::uint32_t RivalCount = 1;

    friend bool operator==(const FTavroCampaignSetup&, const FTavroCampaignSetup&) = default;
};

// Every default again except the prompt's answer.
void ResetCampaignSetup(FTavroCampaignSetup& Setup);

// A civilization chosen, a difficulty chosen, a world, one rival and rules without a fault.
bool CanBeginCampaign(const FTavroCampaignSetup& Setup);

// The page's choices; a value outside the choices is ignored.
void SetCivilizationChoice(FTavroCampaignSetup& Setup, std::uint8_t Civilization);
void SetDifficultyChoice(FTavroCampaignSetup& Setup, std::uint8_t Difficulty);
void SetWorldChoice(FTavroCampaignSetup& Setup, std::uint8_t World);

// The status lines under the choices.
std::string GetSelectedCivilizationText(const FTavroCampaignSetup& Setup);
std::string GetDifficultyText(const FTavroCampaignSetup& Setup);
std::string GetWorldText(const FTavroCampaignSetup& Setup);
std::string GetRivalsText(const FTavroCampaignSetup& Setup);

} // namespace tavro::saga
