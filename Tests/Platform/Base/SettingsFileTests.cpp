#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/JsonDocument.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavro::platform {
namespace {

using test::TemporaryFolder;

constexpr std::string_view kInterfaceSettings = "; written by the game\n"
                                                "[TavroSaga.Interface]\n"
                                                "DarkMode = True\n"
                                                "YieldDisplayMode=1\n"
                                                "\n"
                                                "[Other]\n"
                                                "Key=\"quoted value\"\n";

TEST(IniFile, SettingOneKeyKeepsEveryOtherLine) {
    Outcome<IniDocument> parsed = IniDocument::parse(kInterfaceSettings);
    ASSERT_TRUE(parsed);
    IniDocument document = parsed.value();
    EXPECT_EQ(document.value("tavrosaga.interface", "darkmode"), "True");
    EXPECT_EQ(document.value("Other", "Key"), "\"quoted value\"");
    EXPECT_FALSE(document.value("Other", "DarkMode").has_value());
    EXPECT_EQ(document.text(), kInterfaceSettings);

    ASSERT_TRUE(document.setValue("TavroSaga.Interface", "YieldDisplayMode", "2"));
    EXPECT_EQ(document.text(),
              "; written by the game\n[TavroSaga.Interface]\nDarkMode = True\nYieldDisplayMode=2\n"
              "\n[Other]\nKey=\"quoted value\"\n");

    ASSERT_TRUE(document.setValue("TavroSaga.Interface", "AnimatedTravel", "False"));
    ASSERT_TRUE(document.setValue("Audio", "Master", "0.8"));
    EXPECT_EQ(document.text(),
              "; written by the game\n[TavroSaga.Interface]\nDarkMode = True\nYieldDisplayMode=2\n"
              "AnimatedTravel=False\n\n[Other]\nKey=\"quoted value\"\n\n[Audio]\nMaster=0.8\n");
}

TEST(IniFile, ANameOrValueThatWouldBreakTheLineIsRefused) {
    IniDocument document = IniDocument::parse("[Audio]\nMaster=1\n").value();
    EXPECT_FALSE(document.setValue("Audio", "Master", "1\n[Evil]"));
    EXPECT_FALSE(document.setValue("Audio", "Ma=ster", "1"));
    EXPECT_FALSE(document.setValue("Au]dio", "Master", "1"));
    EXPECT_FALSE(document.setValue("Audio", "", "1"));
    EXPECT_EQ(document.text(), "[Audio]\nMaster=1\n");
}

TEST(IniFile, AMalformedFileIsReportedWithItsLineAndLeftAsItWas) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("Config/TavroAudio.ini");
    ASSERT_TRUE(makeFolderTree(files, folder.file("Config")));
    const std::string broken = "[Audio]\nMaster=1\nthis line has no equals sign\n";
    { std::ofstream(path) << broken; }

    Outcome<IniDocument> read = readIniFile(files, path);
    ASSERT_FALSE(read);
    EXPECT_NE(read.failure().message.find("settings line 3"), std::string::npos);
    EXPECT_FALSE(setIniValue(files, path, "Audio", "Muted", "True"));
    EXPECT_EQ(readTextFile(files, path, 1000).value(), broken);
    EXPECT_FALSE(IniDocument::parse("[Audio\n"));
    EXPECT_FALSE(IniDocument::parse("=1\n"));
}

TEST(IniFile, SetIniValueCreatesTheFileAndItsFolderAndSurvivesAFailedWrite) {
    TemporaryFolder folder;
    LocalFileSystem local;
    const std::string path = folder.file("Config/TavroNarration.ini");
    ASSERT_TRUE(setIniValue(local, path, "Narration", "Enabled", "False"));
    EXPECT_EQ(readTextFile(local, path, 1000).value(), "[Narration]\nEnabled=False\n");

    FaultInjectingFileSystem failing(local);
    failing.faults.failRename = 1;
    EXPECT_FALSE(setIniValue(failing, path, "Narration", "Enabled", "True"));
    EXPECT_EQ(readTextFile(local, path, 1000).value(), "[Narration]\nEnabled=False\n");
    EXPECT_EQ(readIniFile(local, folder.file("none.ini")).value().text(), "");
}

TEST(IniFile, AFileStartingWithAByteOrderMarkReadsAndKeepsItsSettings) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("TavroInterface.ini");
    { std::ofstream(path) << "\xEF\xBB\xBF[TavroSaga.Interface]\nDarkMode=True\n"; }

    Outcome<IniDocument> read = readIniFile(files, path);
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value().value("TavroSaga.Interface", "DarkMode"), "True");
    ASSERT_TRUE(setIniValue(files, path, "TavroSaga.Interface", "DarkMode", "False"));
    EXPECT_EQ(readIniFile(files, path).value().value("TavroSaga.Interface", "DarkMode"), "False");
}

TEST(Json, ParsesAndReportsWhereTheTextStopsBeingJson) {
    Outcome<Json> good = parseJson(R"({"pack": "atlas", "entries": [1, 2]})");
    ASSERT_TRUE(good);
    EXPECT_EQ(good.value()["pack"], "atlas");
    Outcome<Json> bad = parseJson(R"({"pack": )");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.failure().message.find("at byte"), std::string::npos);
    EXPECT_FALSE(parseJson(""));
    EXPECT_EQ(jsonText(Json{{"a", 1}}), "{\n  \"a\": 1\n}\n");
    EXPECT_EQ(jsonText(Json("\xFF")), "\"\xEF\xBF\xBD\"\n");
}

TEST(Json, ReadsAFileWithinItsLimit) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("pack.json");
    ASSERT_TRUE(replaceTextFileAtomically(files, path, "[true]", ReplaceMode::Overwrite));
    EXPECT_EQ(readJsonFile(files, path, 100).value(), Json::parse("[true]"));
    EXPECT_FALSE(readJsonFile(files, path, 3));
}

} // namespace
} // namespace tavro::platform
