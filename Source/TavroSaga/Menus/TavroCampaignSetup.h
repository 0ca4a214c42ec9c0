#pragma once

#include "Rules/MatchRules.h"

#include <cstdint>

namespace tavro::saga {

// What the player asked of the campaign menus and has still to confirm.
enum class ETavroPendingCampaignAction : std::uint8_t {
    None = 0,
    LoadSavedGame = 1,
    BeginCampaign = 2,
    Quit = 3,
    OverwriteSave = 4,
};

// Pending: the campaign setup screen fills the rest of its record; these are the fields the holder's
// resolution of a pending action reads.
struct FTavroCampaignSetup {
    ETavroPendingCampaignAction PendingAction = ETavroPendingCampaignAction::None;
    std::uint8_t bConfirmed = 0;
    std::uint8_t Civilization = 0;
    std::uint8_t Difficulty = 2;
    std::uint8_t WorldKind = 1;
    tavro::MatchRules Rules;
    std::uint8_t bCivilizationChosen = 0;
    std::uint8_t bWorldValid = 0;
};

} // namespace tavro::saga
