/*
 * Edits the record of choices for a new campaign, decides whether it can begin and words its state
 * for the setup page. The functions keep no state of their own: the caller passes the record in
 * and reads the result from it or from the returned text. The setters and CanBeginCampaign share
 * the same tests for civilization and world, so a choice a setter takes also passes that part of
 * the final check.
 */
#include "TavroSaga/Menus/TavroCampaignSetup.h"

#include "TavroSaga/Session/TavroCampaignState.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Rules/MatchDifficulty.h"
#include "Rules/MatchRulesValidation.h"

namespace tavro::saga {
namespace {

constexpr std::uint8_t kGreece = static_cast<std::uint8_t>(tavro::CivilizationKind::Greece);
constexpr std::uint8_t kPersia = static_cast<std::uint8_t>(tavro::CivilizationKind::Persia);

bool IsCivilizationChoice(std::uint8_t Civilization) {
    return Civilization == kGreece || Civilization == kPersia;
}

bool IsWorldChoice(std::uint8_t World) {
    return World == kGeneratedWorldKind || World == kAuthoredWorldKind;
}

} // namespace

// The whole record is overwritten, so the answer is copied into the fresh one first. A field added
// later returns to its default here unless it is carried over the same way.
void ResetCampaignSetup(FTavroCampaignSetup& Setup) {
    FTavroCampaignSetup Fresh;
    Fresh.bUnsavedChangesConfirmed = Setup.bUnsavedChangesConfirmed;
    Setup = Fresh;
}

bool CanBeginCampaign(const FTavroCampaignSetup& Setup) {
    // validateMatchRules returns a fault text or nothing, so an empty optional means the rules
    // pass.
    return IsCivilizationChoice(Setup.Civilization) && Setup.bDifficultyChosen &&
           IsWorldChoice(Setup.World) && Setup.RivalCount == 1 &&
           !tavro::validateMatchRules(Setup.Rules).has_value();
}

void SetCivilizationChoice(FTavroCampaignSetup& Setup, std::uint8_t Civilization) {
    if (IsCivilizationChoice(Civilization)) {
        Setup.Civilization = Civilization;
    }
}

void SetDifficultyChoice(FTavroCampaignSetup& Setup, std::uint8_t Difficulty) {
    // Value and flag change together, because the flag is tested before the value is shown. A
    // rejected value leaves both as they were.
    if (tavro::isMatchDifficulty(Difficulty)) {
        Setup.Difficulty = Difficulty;
        Setup.bDifficultyChosen = true;
    }
}

void SetWorldChoice(FTavroCampaignSetup& Setup, std::uint8_t World) {
    if (IsWorldChoice(World)) {
        Setup.World = World;
    }
}

std::string GetSelectedCivilizationText(const FTavroCampaignSetup& Setup) {
    if (!IsCivilizationChoice(Setup.Civilization)) {
        return "Select a civilization to lead.";
    }
    const std::uint8_t Rival = Setup.Civilization == kGreece ? kPersia : kGreece;
    return FormatLine("Selected: %s  ·  Rival: %s",
                      {CivilizationDisplayName(Setup.Civilization), CivilizationDisplayName(Rival)});
}

std::string GetDifficultyText(const FTavroCampaignSetup& Setup) {
    if (!Setup.bDifficultyChosen) {
        return "Select a difficulty for this campaign.";
    }
    // The default case covers Standard and also a value that matches no named difficulty.
    switch (static_cast<tavro::MatchDifficulty>(Setup.Difficulty)) {
    case tavro::MatchDifficulty::Chill:
        return "Chill · Rivals never start wars; they will defend";
    case tavro::MatchDifficulty::Easy:
        return "Easy · No rival wars before turn 80; needs 2:1 strength";
    case tavro::MatchDifficulty::Hard:
        return "Hard · Rival walls ×5/4, production ×3/2";
    default:
        return "Standard · Normal rival strength";
    }
}

std::string GetWorldText(const FTavroCampaignSetup& Setup) {
    switch (Setup.World) {
    case kGeneratedWorldKind:
        return "Generated · A new landscape for this campaign.";
    case kAuthoredWorldKind:
        return "Eastern Mediterranean · Historical starts.";
    default:
        return "Select a world map.";
    }
}

std::string GetRivalsText(const FTavroCampaignSetup& Setup) {
    // A rules fault comes before the rival count, so it shows even when RivalCount is 1.
    if (std::optional<std::string> Fault = tavro::validateMatchRules(Setup.Rules)) {
        return *Fault;
    }
    return Setup.RivalCount == 1 ? "Selected: 1 rival civilization."
                                 : "Select the number of rival civilizations.";
}

} // namespace tavro::saga
