/*
 * Checks that settings text survives being read, changed and written back, and that JSON is read
 * and printed predictably. A document is parsed from text, changed one key at a time and turned
 * back into text; the file helpers wrap that path in a read and a replacing write. Tests on real
 * files work in a temporary folder, and a file system that fails on request stands between the
 * code and the disk where an error is wanted. What reached the disk is then read through the plain
 * file system, so the injected fault cannot disturb the check.
 */
#include "Platform/Base/FaultInjectingFileSystem.h"
#include "Platform/Base/FileOperations.h"
#include "Platform/Base/IniFile.h"
#include "Platform/Base/JsonDocument.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <unistd.h>

namespace tavro::platform {
namespace {

using test::TemporaryFolder;

// The lines differ in spacing around the equals sign and in quoting, so a rewrite that normalised
// them would show up in the comparison of the full text.
constexpr std::string_view kInterfaceSettings = "; written by the game\n"
                                                "[TavroSaga.Interface]\n"
                                                "DarkMode = True\n"
                                                "YieldDisplayMode=1\n"
                                                "\n"
                                                "[Other]\n"
                                                "Key=\"quoted value\"\n";

TEST(IniFile, SettingOneKeyKeepsEveryOtherLine) {
    IniDocument document = IniDocument::parse(kInterfaceSettings);
    // Zero means that each line was understood; comments and blank lines count as understood.
    EXPECT_EQ(document.firstUnreadLine(), 0u);
    EXPECT_EQ(document.value("tavrosaga.interface", "darkmode"), "True");
    // The quotes belong to the value here, unlike on the command line, where they are stripped.
    EXPECT_EQ(document.value("Other", "Key"), "\"quoted value\"");
    EXPECT_FALSE(document.value("Other", "DarkMode").has_value());
    EXPECT_EQ(document.text(), kInterfaceSettings);

    // An existing key is changed where it stands, and the spaced "DarkMode = True" next to it
    // keeps its form.
    ASSERT_TRUE(document.setValue("TavroSaga.Interface", "YieldDisplayMode", "2"));
    EXPECT_EQ(document.text(),
              "; written by the game\n[TavroSaga.Interface]\nDarkMode = True\nYieldDisplayMode=2\n"
              "\n[Other]\nKey=\"quoted value\"\n");

    // A new key goes straight after the last key of its section, above the blank line that
    // separates it from the next one. A new section goes to the end of the text after a blank line
    // of its own.
    ASSERT_TRUE(document.setValue("TavroSaga.Interface", "AnimatedTravel", "False"));
    ASSERT_TRUE(document.setValue("Audio", "Master", "0.8"));
    EXPECT_EQ(document.text(),
              "; written by the game\n[TavroSaga.Interface]\nDarkMode = True\nYieldDisplayMode=2\n"
              "AnimatedTravel=False\n\n[Other]\nKey=\"quoted value\"\n\n[Audio]\nMaster=0.8\n");
}

TEST(IniFile, ANameOrValueThatWouldBreakTheLineIsRefused) {
    IniDocument document = IniDocument::parse("[Audio]\nMaster=1\n");
    // Written as given, this value would end its line and open a section called Evil. An equals
    // sign in a key or a bracket in a section name would likewise make the line read back as
    // something else.
    EXPECT_FALSE(document.setValue("Audio", "Master", "1\n[Evil]"));
    EXPECT_FALSE(document.setValue("Audio", "Ma=ster", "1"));
    EXPECT_FALSE(document.setValue("Au]dio", "Master", "1"));
    EXPECT_FALSE(document.setValue("Audio", "", "1"));
    EXPECT_EQ(document.text(), "[Audio]\nMaster=1\n");
}

// Lines the reader cannot take are passed over and kept; the keys around them hold, and a key is written
// with every line it cannot read still in place.
TEST(IniFile, ALineThatIsNoSettingIsPassedOverAndKept) {
    // FirstUnread counts lines from 1, with 0 for none. An empty optional means that the key must
    // be absent, which differs from a key with an empty value.
    struct Case {
        const char* Name;
        std::string Text;
        std::size_t FirstUnread;
        std::optional<std::string> Master;
        std::optional<std::string> Muted;
    };
    // The broken header "[Audio" opens no section, so the Master below it is not found, while
    // Muted under the proper header is. Byte-order marks at the start are skipped however many
    // there are, and do not count as unread.
    const Case cases[] = {
        {"a foreign line above the keys", "this line has no equals sign\n[Audio]\nMaster=0.25\nMuted=True\n",
         1, "0.25", "True"},
        {"a foreign line among them", "[Audio]\nMaster=0.25\n{json: 1}\nMuted=True", 3, "0.25", "True"},
        {"an empty key", "[Audio]\n=1\nMaster=0.25\n", 2, "0.25", std::nullopt},
        {"a header that is none: its keys belong nowhere", "[Audio\nMaster=0.25\n[Audio]\nMuted=True\n", 1,
         std::nullopt, "True"},
        {"an empty header", "[ ]\nMaster=0.25\n", 1, std::nullopt, std::nullopt},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Audio]\nMaster=0.25\n", 0, "0.25", std::nullopt},
        {"three of them", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[Audio]\r\nMuted=True\r\n", 0, std::nullopt,
         "True"},
    };
    for (const Case& each : cases) {
        IniDocument document = IniDocument::parse(each.Text);
        EXPECT_EQ(document.firstUnreadLine(), each.FirstUnread) << each.Name;
        EXPECT_EQ(document.value("Audio", "Master"), each.Master) << each.Name;
        EXPECT_EQ(document.value("Audio", "Muted"), each.Muted) << each.Name;
        // The write uses a third key, so Master and Muted can be compared with what they were
        // before it.
        ASSERT_TRUE(document.setValue("Audio", "Interface", "0.5")) << each.Name;
        const IniDocument written = IniDocument::parse(document.text());
        EXPECT_EQ(written.value("Audio", "Interface"), "0.5") << each.Name;
        EXPECT_EQ(written.value("Audio", "Master"), each.Master) << each.Name;
        EXPECT_EQ(written.value("Audio", "Muted"), each.Muted) << each.Name;
        EXPECT_EQ(written.firstUnreadLine() != 0, each.FirstUnread != 0) << each.Name;
        // The marks are dropped on reading and not written back.
        EXPECT_FALSE(document.text().starts_with("\xEF\xBB\xBF")) << each.Name;
    }
    IniDocument foreign = IniDocument::parse("[Audio]\nMaster=1\nthis line has no equals sign\n");
    ASSERT_TRUE(foreign.setValue("Audio", "Muted", "True"));
    EXPECT_EQ(foreign.text(), "[Audio]\nMaster=1\nMuted=True\nthis line has no equals sign\n");
}

// A file that is no settings text is refused whole, by its size before a byte is read or by its content;
// the game's next write takes its place. UTF-16 with its mark is converted.
TEST(IniFile, AFileOfAnotherKindIsConvertedOrRefusedWholeAndWrittenOver) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const auto write = [&](const std::string& name, std::string_view bytes) {
        const std::string path = folder.file(name);
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file can be read straight away. Binary mode keeps the bytes exactly as given.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    // The length is given because the text is full of NUL bytes, at which a plain C string would
    // end: 2 bytes of mark and 8 units of 2 bytes make 18.
    const std::string little = write("little.ini", std::string("\xFF\xFE[\0A\0]\0\n\0K\0=\0\xE9\0\n\0", 18));
    const std::string big = write("big.ini", std::string("\xFE\xFF\0[\0A\0]\0\n\0K\0=\0\xE9\0\n", 18));
    for (const std::string& path : {little, big}) {
        Outcome<IniDocument> read = readIniFile(files, path);
        ASSERT_TRUE(read) << read.failure().message;
        // The single UTF-16 unit 0x00E9 becomes the two UTF-8 bytes C3 A9, whichever byte order
        // the file had.
        EXPECT_EQ(read.value().value("A", "K"), "\xC3\xA9") << path;
    }

    // Seven bytes are the mark, two whole units and half of a third, so the text cannot be
    // converted.
    const std::string halfUnit = write("half.ini", std::string("\xFF\xFE[\0A\0]", 7));
    // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
    // \x7F escape.
    const std::string binary = write("binary.ini", std::string("\x7F"
                                                               "ELF\x02\x01\x01\0\0\0\x89PNG",
                                                               14));
    // A lone E9 byte followed by a line break is not valid UTF-8.
    const std::string notUtf8 = write("latin.ini", "[Audio]\nName=Caf\xE9\n");
    const std::string huge = folder.file("huge.ini");
    { std::ofstream(huge) << "[Audio]\n"; }
    // Growing the file with truncate gives it a size of 100 MiB without writing that much data.
    ASSERT_EQ(::truncate(huge.c_str(), 100 * 1024 * 1024), 0);
    FaultInjectingFileSystem counting(files);
    for (const std::string& path : {halfUnit, binary, notUtf8, huge}) {
        // The huge file fails on its first read if it is read at all.
        counting.faults.failRead = 1;
        // The cast gives both branches the common base type, which the conditional operator needs
        // here.
        FileSystem& source = path == huge ? static_cast<FileSystem&>(counting) : files;
        Outcome<IniDocument> read = readIniFile(source, path);
        ASSERT_FALSE(read) << path;
        // A refusal is told apart from a failed read. The huge file must therefore have been
        // turned down by its size, because its first read was set to fail.
        EXPECT_TRUE(isRefusedSettingsFile(read.failure())) << path << ": " << read.failure().message;
        counting.faults.failRead = 0;
        ASSERT_TRUE(setIniValue(files, path, "Audio", "Muted", "True")) << path;
        // Nothing of the refused content is kept; the file holds just the new section and key.
        EXPECT_EQ(readTextFile(files, path, 1000).value(), "[Audio]\nMuted=True\n") << path;
    }

    // A file the system cannot read is no refusal of its content, and is left as it is.
    FaultInjectingFileSystem failing(files);
    failing.faults.failRead = 1;
    const std::string kept = write("kept.ini", "[Audio]\nMaster=1\n");
    // The write has to stop when the read fails. Going on from an empty document would replace the
    // player's other settings with this one key.
    EXPECT_FALSE(setIniValue(failing, kept, "Audio", "Muted", "True"));
    EXPECT_EQ(readTextFile(files, kept, 1000).value(), "[Audio]\nMaster=1\n");
}

// The game's own writes, over files of every shape a fuzz can make of settings lines, read back to what
// was written, and every key the file held before reads as it did.
TEST(IniFile, WhatTheGameWritesReadsBackOverEveryFuzzedFile) {
    // The fragments mix good lines with near misses: unclosed or empty headers, keys without a
    // value, stray marks and carriage returns, and sections spelt in several ways.
    const std::vector<std::string> fragments{
        "[Audio]",     "[audio]",    "[ Audio ]",       "[Audio",       "[]",
        "[Narration]", "[Other]",    "Master=0.25",     "master = 2",   "Music=1e400",
        "Effects=nan", "Muted=True", "Enabled=False",   "Volume=-1",    "Key=\"a=b\"",
        "=7",          "junk",       "; comment",       "# comment",    "",
        "   ",         "\r",         "Master=0.5\r",    "\xEF\xBB\xBF", "\xEF\xBB\xBF[Audio]",
        "[Audio]x",    "Interface",  "\t[Narration]\t", "Volume"};
    // No fragment holds the section TavroSaga.Interface, so writing its key also covers adding a
    // section to a damaged file.
    const std::vector<std::pair<std::string, std::string>> keys{
        {"Audio", "Master"},      {"Audio", "Music"},      {"Audio", "Muted"},
        {"Narration", "Enabled"}, {"Narration", "Volume"}, {"TavroSaga.Interface", "DarkMode"}};
    const std::vector<std::string> values{"0.800000012", "0", "1", "True", "False", "0.75", "2"};
    // The fixed seed gives the same files on each run, so a failure can be repeated. Remainders
    // are used instead of the library's distributions, whose results may differ between
    // implementations.
    std::mt19937 random(67);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int lines = static_cast<int>(random() % 12);
        for (int line = 0; line < lines; ++line) {
            text += fragments[random() % fragments.size()];
            // The last line goes without a line break about half the time, so an added line must
            // not be glued onto it.
            if (line + 1 < lines || random() % 2 == 0) {
                text += random() % 5 == 0 ? "\r\n" : "\n";
            }
        }
        IniDocument document = IniDocument::parse(text);
        // The copy is taken before any write and later supplies the expected value of each key the
        // game leaves alone.
        const IniDocument before = document;
        std::map<std::pair<std::string, std::string>, std::string> written;
        const int writes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < writes; ++i) {
            const auto& key = keys[random() % keys.size()];
            const std::string& value = values[random() % values.size()];
            ASSERT_TRUE(document.setValue(key.first, key.second, value)) << text;
            // A key may be drawn more than once in a round; the map keeps its last value, which is
            // the one that must read back.
            written[key] = value;
        }
        const IniDocument reread = IniDocument::parse(document.text());
        for (const auto& key : keys) {
            const auto found = written.find(key);
            const std::optional<std::string> expected =
                found != written.end() ? std::optional(found->second) : before.value(key.first, key.second);
            EXPECT_EQ(reread.value(key.first, key.second), expected)
                << key.first << "." << key.second << " in\n"
                << text;
        }
        // This key is never written, so it shows whether writes to other sections disturb it.
        EXPECT_EQ(reread.value("Other", "Key"), before.value("Other", "Key")) << text;
        // Parsing the text and printing it again must change nothing, or a file would drift with
        // each save.
        EXPECT_EQ(IniDocument::parse(reread.text()).text(), reread.text()) << text;
    }
}

TEST(IniFile, SetIniValueCreatesTheFileAndItsFolderAndSurvivesAFailedWrite) {
    TemporaryFolder folder;
    LocalFileSystem local;
    // The Config folder does not exist yet, so the write has to make it first.
    const std::string path = folder.file("Config/TavroNarration.ini");
    ASSERT_TRUE(setIniValue(local, path, "Narration", "Enabled", "False"));
    EXPECT_EQ(readTextFile(local, path, 1000).value(), "[Narration]\nEnabled=False\n");

    FaultInjectingFileSystem failing(local);
    // The new content only takes the file's place through a rename, so a failure at that step
    // leaves the old file whole.
    failing.faults.failRename = 1;
    EXPECT_FALSE(setIniValue(failing, path, "Narration", "Enabled", "True"));
    EXPECT_EQ(readTextFile(local, path, 1000).value(), "[Narration]\nEnabled=False\n");
    // A missing file reads as an empty document and not as a failure, which is what lets a first
    // write create it.
    EXPECT_EQ(readIniFile(local, folder.file("none.ini")).value().text(), "");
}

TEST(IniFile, AFileStartingWithAByteOrderMarkReadsAndKeepsItsSettings) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("TavroInterface.ini");
    { std::ofstream(path) << "\xEF\xBB\xBF[TavroSaga.Interface]\nDarkMode=True\n"; }

    Outcome<IniDocument> read = readIniFile(files, path);
    ASSERT_TRUE(read) << read.failure().message;
    // Were the mark left on the first line, that line would not read as a header and DarkMode
    // would belong to no section.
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
    // Empty text is an error in JSON, unlike in a settings file.
    EXPECT_FALSE(parseJson(""));
    EXPECT_EQ(jsonText(Json{{"a", 1}}), "{\n  \"a\": 1\n}\n");
    // A byte that is not valid UTF-8 is printed as the replacement character U+FFFD, so the output
    // stays valid and printing does not fail.
    EXPECT_EQ(jsonText(Json("\xFF")), "\"\xEF\xBF\xBD\"\n");
}

TEST(Json, ReadsAFileWithinItsLimit) {
    TemporaryFolder folder;
    LocalFileSystem files;
    const std::string path = folder.file("pack.json");
    ASSERT_TRUE(replaceTextFileAtomically(files, path, "[true]", ReplaceMode::Overwrite));
    EXPECT_EQ(readJsonFile(files, path, 100).value(), Json::parse("[true]"));
    // The text is six bytes long, so a limit of 3 refuses it where 100 let it through.
    EXPECT_FALSE(readJsonFile(files, path, 3));
}

} // namespace
} // namespace tavro::platform
