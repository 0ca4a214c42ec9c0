#pragma once

#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

class FTavroCampaignSession;

// What the top bar's status line and income tooltip read of the campaign; the defaults are no campaign.
struct FTavroTopBarFacts {
    // False without a controller: the line names the game instead.
    bool bHasCampaign = false;
    std::uint8_t Civilization = 0;
    std::uint64_t Turn = 0;
    // None for 0.
    std::uint32_t TurnLimit = 0;
    std::uint64_t Gold = 0;
    std::uint64_t IncomePerTurn = 0;
    // The income's three parts.
    std::uint64_t LocalCommerce = 0;
    std::uint64_t Caravan = 0;
    std::uint64_t Markets = 0;
    bool bAtWar = false;
    std::string WarStatus;
    // "VICTORY" or "DEFEAT" once the match is decided, empty before.
    std::string Outcome;
};

// What the turn button reads of the controller.
struct FTavroTurnButtonFacts {
    bool bMatchResultHidden = false;
    // The first thing that still needs the player; empty when nothing does.
    std::string Reminder;
};

// What the game menu button reads of the controller.
struct FTavroGameMenuButtonFacts {
    bool bSaveFailed = false;
    // The status line, which says why the save failed.
    std::string Status;
};

// The facts of the holder's campaign; no holder gives the defaults.
FTavroTopBarFacts ReadTopBarFacts(const FTavroCampaignSession* Holder);
// "VICTORY" or "DEFEAT" once the holder's match is decided, empty before and without a holder.
std::string MatchOutcomeLabel(const FTavroCampaignSession* Holder);

std::string FormatTopBarStatus(const FTavroTopBarFacts& Facts);
// Danger while at war and undecided, else ink.
platform::UiColour TopBarStatusColour(const FTavroTopBarFacts& Facts);
std::string FormatIncomeToolTip(const FTavroTopBarFacts& Facts);

std::string TurnButtonCaption(const FTavroTurnButtonFacts& Facts);
std::string TurnButtonToolTip(const FTavroTurnButtonFacts& Facts);

std::string GameMenuButtonToolTip(const FTavroGameMenuButtonFacts& Facts);
platform::UiColour GameMenuGlyphColour(const FTavroGameMenuButtonFacts& Facts);

} // namespace tavro::saga
