/*
 * Checks the captions and detail lines made from saved-game entries, without touching any file.
 * Entries are built in memory and handed to the text functions, which combine the name,
 * identifier, turn and rules of a save. Much of the ground covered is fallbacks: empty names,
 * unknown values, missing saves and broken bytes.
 */
#include "TavroSaga/Menus/TavroSaveListTexts.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

// Marks the entry loadable and leaves the rest of the metadata at its defaults; tests that need
// rules or times fill them in afterwards.
FTavroSaveListEntry Entry(std::string Identifier, std::string Name, std::uint8_t Civilization,
                          std::uint64_t Turn) {
    FTavroSaveListEntry Made;
    Made.Identifier = std::move(Identifier);
    Made.Metadata.name = std::move(Name);
    Made.Metadata.civilization = Civilization;
    Made.Metadata.turn = Turn;
    Made.bLoadable = true;
    return Made;
}

TEST(SaveListTexts, TheContinueCaptionNamesTheSaveAndAddsItsTurnUnlessTheNameIsTheDefault) {
    const std::vector<FTavroSaveListEntry> List{Entry("autosave", "Greece — Turn 12", 1, 12),
                                                Entry("autosave-previous", "Autosave", 2, 7),
                                                Entry("campaign-1", "", 1, 3)};
    // Identifiers match regardless of case. A name that already says the turn stands alone, while
    // the default "Autosave" gains a line with people and turn. An empty name is replaced by the
    // identifier and gains that line too.
    const struct {
        const char* ContinueId;
        const char* Caption;
    } Cases[] = {
        {"autosave", "Continue  [C]\nGreece — Turn 12"},
        {"AUTOSAVE", "Continue  [C]\nGreece — Turn 12"},
        {"autosave-previous", "Continue  [C]\nAutosave\nPersia · Turn 7"},
        {"campaign-1", "Continue  [C]\ncampaign-1\nGreece · Turn 3"},
        {"", "No saved campaign"},
        {"before-storm", "No saved campaign"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(MakeContinueCaption(List, Case.ContinueId), Case.Caption) << Case.ContinueId;
    }
}

TEST(SaveListTexts, TheDetailsNameTurnPeopleRulesTimeAndVictories) {
    FTavroSaveListEntry Saved = Entry("campaign-1", "Mine", 2, 41);
    Saved.Metadata.difficulty = 3;
    Saved.Metadata.creationTime = 1700000000; // 2023-11-14 22:13 UTC
    Saved.Metadata.rules = {3, 150, 1, 1, 1, 22};
    EXPECT_EQ(DescribeSaveDetails(Saved),
              "Turn 41 · Persia · Hard · Eras 1–1\n2023-11-14 22:13 UTC · 150-turn limit · Score balanced · "
              "Conquest / Score · Swift");
    // 13 is 1 + 4 + 8, so Score is missing from the list. A limit of 0 reads as unlimited, and a
    // pace of 9 has no name, which leaves the line ending in its separator.
    Saved.Metadata.rules = {13, 0, 9, 1, 3, 3};
    Saved.Metadata.difficulty = 4;
    EXPECT_EQ(
        DescribeSaveDetails(Saved),
        "Turn 41 · Persia · Chill · Eras 1–3\n2023-11-14 22:13 UTC · Unlimited turns · Score original · "
        "Conquest / Mastery / Wealth · ");
}

TEST(SaveListTexts, TheCheckpointsRowSaysBeforeTheWarAndItsTurn) {
    EXPECT_EQ(GetSaveRowCaption(Entry("before-storm", "Before the storm", 1, 63)),
              "Before the war · Turn 63");
    // Turn 0 is left out of the caption.
    EXPECT_EQ(GetSaveRowCaption(Entry("before-storm", "", 1, 0)), "Before the war") << "its header unread";
    EXPECT_EQ(GetSaveRowCaption(Entry("campaign-1", "Mine", 1, 63)), "Mine");
    EXPECT_TRUE(IsCheckpointSave(Entry("before-storm", "", 1, 0)));
    // The checkpoint's identifier is compared with case, unlike the one for Continue.
    EXPECT_FALSE(IsCheckpointSave(Entry("BEFORE-STORM", "", 1, 0)));
}

TEST(SaveListTexts, NamesFromAFileShowAsTextWithBrokenBytesReplaced) {
    // 0xFF can never occur in UTF-8, so it becomes the replacement character, EF BF BD. The "%s"
    // passes through unchanged, which shows that names are not used as format strings.
    EXPECT_EQ(GetSaveDisplayName(Entry("campaign-1", "A\xff%s", 1, 1)), "A\xEF\xBF\xBD%s");
    EXPECT_EQ(GetSaveDisplayName(Entry("campaign-1", "", 1, 1)), "campaign-1");
    EXPECT_EQ(GetTitleCaption(), "TAVRO SAGA\nEra One Edition");
}

} // namespace
} // namespace tavro::saga
