/*
 * Turns save metadata into the words of the saved games list and of the continue button.
 * GetSaveDisplayName supplies the name for both, and MakeDefaultSaveName is used not just to name
 * a save but also to recognise a name that already tells civilization and turn. The functions keep
 * no state and build their strings anew at each call.
 */
#include "TavroSaga/Menus/TavroSaveListTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Text/TavroEdition.h"

#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/Base/UtcClock.h"
#include "Platform/Base/Utf8Text.h"
#include "Rules/MatchRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tavro::saga {
namespace {

// Under these revisions the score counts the balanced way.
constexpr std::uint8_t kFirstBalancedScoreRevision = 4;
// Inclusive, like the first: revisions 4 and 22 read as balanced, 3 and 23 as original.
constexpr std::uint8_t kLastBalancedScoreRevision = 22;

struct FVictoryName {
    tavro::VictoryCondition Condition;
    std::string_view Name;
};
// The order here is the order in which the conditions are listed in a save's details.
constexpr std::array<FVictoryName, 4> kVictoryNames{{
    {tavro::VictoryCondition::Conquest, "Conquest"},
    {tavro::VictoryCondition::Score, "Score"},
    {tavro::VictoryCondition::Mastery, "Mastery"},
    {tavro::VictoryCondition::Wealth, "Wealth"},
}};

// The byte comes from a save's rules and may match no enumerator; the name is then empty.
std::string PacingName(std::uint8_t Pacing) {
    switch (static_cast<tavro::ResearchPacing>(Pacing)) {
    case tavro::ResearchPacing::Swift:
        return "Swift";
    case tavro::ResearchPacing::Standard:
        return "Standard";
    case tavro::ResearchPacing::Epic:
        return "Epic";
    case tavro::ResearchPacing::Marathon:
        return "Marathon";
    }
    return {};
}

// Conquest and Mastery at the standard pace give "Conquest / Mastery · Standard".
std::string VictoriesAndPacing(const tavro::MatchRules& Rules) {
    std::string Victories;
    for (const FVictoryName& Each : kVictoryNames) {
        if (Rules.allows(Each.Condition)) {
            // The separator goes before every name but the first, so the list never starts or ends
            // with a slash.
            Victories += Victories.empty() ? std::string(Each.Name) : " / " + std::string(Each.Name);
        }
    }
    return Victories + " · " + PacingName(Rules.eraPacing);
}

std::string CreationTimeText(std::uint64_t Seconds) {
    const platform::UtcDateTime When =
        platform::toDateTime(platform::UtcTime{static_cast<std::int64_t>(Seconds), 0});
    // The braces widen the date fields to the 32 bits that %u prints, and would not compile if a
    // field were wider. The seconds are not shown.
    return FormatLine("%04d-%02u-%02u %02u:%02u UTC",
                      {When.year, std::uint32_t{When.month}, std::uint32_t{When.day},
                       std::uint32_t{When.hour}, std::uint32_t{When.minute}});
}

} // namespace

// A save without a name goes by its identifier. Invalid UTF-8 is replaced in whichever of the two
// is used, as either may hold bytes that cannot be drawn as text.
std::string GetSaveDisplayName(const FTavroSaveListEntry& Entry) {
    return ReplaceInvalidUtf8(Entry.Metadata.name.empty() ? Entry.Identifier : Entry.Metadata.name);
}

bool IsCheckpointSave(const FTavroSaveListEntry& Entry) {
    return Entry.Identifier == kCheckpointId;
}

// The checkpoint shows fixed words in place of its name; at turn 12 it reads "Before the war ·
// Turn 12".
std::string GetSaveRowCaption(const FTavroSaveListEntry& Entry) {
    if (!IsCheckpointSave(Entry)) {
        return GetSaveDisplayName(Entry);
    }
    // A probed save always has a name; without one the turn was never read.
    return Entry.Metadata.name.empty() ? std::string("Before the war")
                                       : FormatLine("Before the war · Turn %llu", {Entry.Metadata.turn});
}

std::string DescribeSaveDetails(const FTavroSaveListEntry& Entry) {
    const tavro::SaveMetadata& Saved = Entry.Metadata;
    const tavro::MatchRules& Rules = Saved.rules;
    // A limit of 0 means there is none, so it gets words of its own instead of "0-turn limit".
    const std::string TurnLimit = Rules.turnLimit == 0 ? std::string("Unlimited turns")
                                                       : FormatLine("%u-turn limit", {Rules.turnLimit});
    const bool bBalanced = Rules.gameplayRevision >= kFirstBalancedScoreRevision &&
                           Rules.gameplayRevision <= kLastBalancedScoreRevision;
    // The values must stay in the order of the format's placeholders. The first line tells the
    // state of the game, the second when it was created and under which rules.
    return FormatLine("Turn %llu · %s · %s · Eras %d–%d\n%s · %s · Score %s · %s",
                      {Saved.turn, CivilizationDisplayName(Saved.civilization),
                       GetDifficultyName(Saved.difficulty), std::int32_t{Rules.startingEra},
                       std::int32_t{Rules.finalEra}, CreationTimeText(Saved.creationTime), TurnLimit,
                       bBalanced ? "balanced" : "original", VictoriesAndPacing(Rules)});
}

// MakeContinueCaption compares names with this result, so after a change of wording, saves named
// the earlier way would be treated as having a name of the player's own.
std::string MakeDefaultSaveName(std::uint8_t Civilization, std::uint64_t Turn) {
    return FormatLine("%s — Turn %llu", {CivilizationDisplayName(Civilization), Turn});
}

std::string MakeContinueCaption(const std::vector<FTavroSaveListEntry>& SaveList,
                                const std::string& ContinueSaveId) {
    const auto Found = std::find_if(SaveList.begin(), SaveList.end(), [&](const FTavroSaveListEntry& Each) {
        // An empty id must match nothing, not even an entry whose identifier is empty, so it is
        // tested before the comparison.
        return !ContinueSaveId.empty() && platform::equalsIgnoringAsciiCase(Each.Identifier, ContinueSaveId);
    });
    if (Found == SaveList.end()) {
        return "No saved campaign";
    }
    const std::string Name = GetSaveDisplayName(*Found);
    const std::string Caption =
        KeyBracketCaption("Continue", ETavroKeyScope::SavedGames, ETavroKeyAction::ContinueCampaign) + "\n" +
        Name;
    const std::string Civilization = CivilizationDisplayName(Found->Metadata.civilization);
    // A default name already holds the civilization and the turn, so the caption ends after it.
    // Any other name, such as "Last stand", gets a further line with both.
    if (platform::equalsIgnoringAsciiCase(
            Name, MakeDefaultSaveName(Found->Metadata.civilization, Found->Metadata.turn))) {
        return Caption;
    }
    return Caption + FormatLine("\n%s · Turn %llu", {Civilization, Found->Metadata.turn});
}

std::string GetTitleCaption() {
    return "TAVRO SAGA\n" + std::string(kEditionName);
}

} // namespace tavro::saga
