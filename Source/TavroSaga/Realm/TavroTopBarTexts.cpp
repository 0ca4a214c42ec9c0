/*
 * Turns campaign state into the words and colours of the top bar. Reading and wording are kept
 * apart: one function copies what the status line needs out of the session into a plain struct,
 * and the formatting functions work from such structs alone. The wording can therefore be
 * exercised without a session. Key names come from the key table, so the texts follow the bindings
 * listed there.
 */
#include "TavroSaga/Realm/TavroTopBarTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {
namespace {

// The map's keys the top bar names: Space ends the turn, Escape opens the game menu when nothing else is
// open.
std::string EndTurnKey() {
    // Makes a string of the hint, so that the tooltip below can join it to other text.
    return std::string(KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::EndTurn));
}

std::string GameMenuKey() {
    return std::string(KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::CancelContext));
}

} // namespace

// Without a holder the defaults go back unchanged, and their false campaign flag makes the status
// line fall back to the game's name. Otherwise every field is filled in one pass, so the line and
// its tooltip can be worded from the same reading.
FTavroTopBarFacts ReadTopBarFacts(const FTavroCampaignSession* Holder) {
    FTavroTopBarFacts Facts;
    if (Holder == nullptr) {
        return Facts;
    }
    Facts.bHasCampaign = true;
    Facts.Civilization = Holder->GetPlayerCivilization().Civilization;
    Facts.Turn = Holder->GetTurn();
    Facts.TurnLimit = Holder->GetMatchRules().turnLimit;
    Facts.Gold = Holder->GetTreasuryGold();
    // The total is read from the session and not added up from the three parts below, so the
    // tooltip shows whatever the session reports for each.
    Facts.IncomePerTurn = Holder->GetIncomePerTurn();
    Facts.LocalCommerce = Holder->GetLocalCommerceIncome();
    Facts.Caravan = Holder->GetCaravanIncomePerTurn();
    Facts.Markets = Holder->GetMarketIncome();
    Facts.bAtWar = Holder->IsAtWar();
    Facts.WarStatus = Holder->GetWarStatusLabel();
    Facts.Outcome = MatchOutcomeLabel(Holder);
    return Facts;
}

// A winning condition of 0 counts as undecided and gives an empty label, as does a session with no
// campaign state. Once it is non-zero, every winner other than the player's polity reads as a
// defeat.
std::string MatchOutcomeLabel(const FTavroCampaignSession* Holder) {
    if (Holder == nullptr) {
        return {};
    }
    const FTavroCampaignState* State = Holder->GetCampaignState();
    if (State == nullptr || State->Match.winningCondition == 0) {
        return {};
    }
    return State->Match.winner == Holder->GetPlayerCivilization().Polity ? "VICTORY" : "DEFEAT";
}

std::string FormatTopBarStatus(const FTavroTopBarFacts& Facts) {
    if (!Facts.bHasCampaign) {
        return "TAVRO SAGA";
    }
    // A limit of 0 drops the suffix: turn 12 with a limit of 100 reads "TURN 12 / 100", and with
    // no limit just "TURN 12".
    const std::string Limit = Facts.TurnLimit != 0 ? FormatLine(" / %u", {Facts.TurnLimit}) : std::string();
    // A decided match shows its outcome in place of the war status. The reference points into the
    // facts, so nothing is copied.
    const std::string& State = Facts.Outcome.empty() ? Facts.WarStatus : Facts.Outcome;
    return FormatLine("%s   ·   TURN %llu%s   ·   %s GOLD  (%s)   ·   %s",
                      {CivilizationDisplayName(Facts.Civilization), Facts.Turn, Limit, FormatGold(Facts.Gold),
                       FormatGoldChange(Facts.IncomePerTurn), State});
}

platform::UiColour TopBarStatusColour(const FTavroTopBarFacts& Facts) {
    // The outcome must be empty as well, because a match can be decided while the war flag is
    // still set, and the outcome should not be drawn in the danger colour.
    const bool bAtWarUndecided = Facts.bHasCampaign && Facts.bAtWar && Facts.Outcome.empty();
    return bAtWarUndecided ? TavroUiTheme::Danger : TavroUiTheme::Ink;
}

std::string FormatIncomeToolTip(const FTavroTopBarFacts& Facts) {
    // Each label shows its own part.
    return FormatLine("%s per turn · Local commerce %s · Caravan %s · Markets %s\n"
                      "Local commerce: 1 per city plus gold from its worked tiles.",
                      {FormatGoldChange(Facts.IncomePerTurn), FormatGold(Facts.LocalCommerce),
                       FormatGold(Facts.Caravan), FormatGold(Facts.Markets)});
}

// A hidden match result wins over a reminder, and a reminder over the plain caption. The tooltip
// below tests in the same order, so keep the two in step.
std::string TurnButtonCaption(const FTavroTurnButtonFacts& Facts) {
    if (Facts.bMatchResultHidden) {
        return "MATCH RESULT";
    }
    return Facts.Reminder.empty()
               ? KeyBracketCaption("NEXT TURN", ETavroKeyScope::Map, ETavroKeyAction::EndTurn)
               : Facts.Reminder;
}

std::string TurnButtonToolTip(const FTavroTurnButtonFacts& Facts) {
    if (Facts.bMatchResultHidden) {
        return "The match is over. Show its result again.";
    }
    if (Facts.Reminder.empty()) {
        return "Every city is producing and every unit has orders. End the turn.";
    }
    return "Something still needs you before the turn ends — click to jump straight to it. " + EndTurnKey() +
           " still force-ends the turn.";
}

std::string GameMenuButtonToolTip(const FTavroGameMenuButtonFacts& Facts) {
    // After a failed save the second line carries the status. The glyph colour hangs on the same
    // flag, so the button and its tooltip change together.
    if (Facts.bSaveFailed) {
        return FormatLine("Game menu  ·  %s\n%s", {GameMenuKey(), Facts.Status});
    }
    return "Game menu: settings, save and load  ·  " + GameMenuKey();
}

platform::UiColour GameMenuGlyphColour(const FTavroGameMenuButtonFacts& Facts) {
    return Facts.bSaveFailed ? TavroUiTheme::Crimson : TavroUiTheme::Cream;
}

} // namespace tavro::saga
