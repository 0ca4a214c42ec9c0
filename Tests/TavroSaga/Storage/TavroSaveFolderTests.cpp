/*
 * Checks which save names are accepted and which folder saves go to. The folder tests steer
 * ResolveSaveDirectory through the command line and the user folders that the scope sets, then
 * pass the result on to the functions that write, read and count saves.
 */
#include "TavroSaga/Storage/TavroSaveFileReading.h"
#include "TavroSaga/Storage/TavroSaveFileWriting.h"
#include "TavroSaga/Storage/TavroSaveFolder.h"
#include "TavroSaga/Storage/TavroSaveSentences.h"

#include "TavroSaga/Support/SaveFolderScope.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavro::saga {
namespace {

using test::FSaveFolderScope;
using test::MakeProbeCleanImage;

TEST(SaveIdentifiers, OnlyLowerCaseLettersDigitsAndHyphensUpToEightyCharacters) {
    struct Case {
        std::string Identifier;
        bool bValid;
    };
    // The length limit is tried on both sides, 80 characters passing and 81 failing. The last
    // entry ends in a two-byte UTF-8 letter, and the one with dots and a slash would otherwise
    // lead out of the save folder.
    const Case Cases[] = {
        {"autosave", true},
        {"campaign-0123456789abcdef0123456789abcdef", true},
        {std::string(80, 'a'), true},
        {std::string(81, 'a'), false},
        {"", false},
        {"Autosave", false},
        {"auto save", false},
        {"auto.save", false},
        {"auto_save", false},
        {"../autosave", false},
        {"autosav\xC3\xA9", false},
    };
    for (const Case& Each : Cases) {
        EXPECT_EQ(IsValidSaveIdentifier(Each.Identifier), Each.bValid) << Each.Identifier;
    }
    const std::optional<std::string> Named = NewNamedSaveIdentifier();
    ASSERT_TRUE(Named.has_value());
    EXPECT_TRUE(IsValidSaveIdentifier(*Named));
    // The generated part is 32 characters long whatever the prefix.
    EXPECT_EQ(Named->size(), kNamedSavePrefix.size() + 32);
    EXPECT_NE(NewNamedSaveIdentifier(), Named) << "named saves never reuse a name";
}

TEST(SaveFolder, TheSwitchNamesTheFolderElseTheGamesDataFolderHoldsIt) {
    {
        FSaveFolderScope Scope;
        EXPECT_EQ(ResolveSaveDirectory(), Scope.Folder());
        EXPECT_TRUE(IsSaveDirectoryGiven());
    }
    {
        // Given empty it still counts as given, but the folder is the usual one.
        FSaveFolderScope Scope(std::vector<std::string>{"TavroSaveDirectory="});
        EXPECT_TRUE(IsSaveDirectoryGiven());
        EXPECT_EQ(ResolveSaveDirectory(), Scope.RootFolder() + "/data/TavroSaga/Saves");
    }
    {
        // False leaves the switch off the command line, so the user's data folder decides.
        FSaveFolderScope Scope(false);
        EXPECT_FALSE(IsSaveDirectoryGiven());
        EXPECT_EQ(ResolveSaveDirectory(), Scope.RootFolder() + "/data/TavroSaga/Saves");
    }
}

TEST(SaveFolder, WithoutADataFolderNothingIsWrittenToTheWorkingDirectory) {
    FSaveFolderScope Scope(false);
    // Takes away the data folder too, so there is nothing left to build a path from and the result
    // is empty.
    platform::setUserFoldersForTesting(platform::UserFolders{});
    ASSERT_EQ(ResolveSaveDirectory(), "");
    std::string Error;
    EXPECT_FALSE(WriteAutosave(MakeProbeCleanImage(1), Error, ResolveSaveDirectory()));
    EXPECT_EQ(Error, kSaveFolderSentence);
    // An empty folder joined to a file name could become a relative path, which would land here in
    // the working directory.
    EXPECT_FALSE(std::filesystem::exists("autosave.tavrosave"));
    std::vector<std::uint8_t> Bytes;
    EXPECT_FALSE(ReadCampaignSaveFile("autosave", Bytes, Error, ""));
    EXPECT_EQ(CountNamedSaves(""), 0);
}

} // namespace
} // namespace tavro::saga
