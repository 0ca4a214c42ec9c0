/*
 * Checks which folder the program's content is read from, and how the bytes of a text file are
 * turned into UTF-8. The folder test replaces the process-wide command line several times and puts
 * the first one back at its end, since later tests in the same process would see the change.
 */
#include "Platform/Base/ContentFolder.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/TextFileDecoding.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tavro::platform {
namespace {

TEST(ContentFolder, BesideTheProgramUnlessTheCommandLineOrATestNamesAnother) {
    const CommandLine before = ProcessFlags::commandLine();
    ProcessFlags::start(CommandLine({"-Unattended"}));
    const std::string program = programFolder();
    ASSERT_FALSE(program.empty());
    // Finding the test executable there shows that the folder is that of the running program, not
    // the working directory.
    EXPECT_TRUE(std::filesystem::exists(program + "/TavroPlatformBaseTests"));
    EXPECT_EQ(contentFolder(), program + "/Content");

    // The quotes are removed and the space inside them is kept.
    ProcessFlags::start(CommandLine({"-TavroContentDirectory=\"/srv/tavro content\""}));
    EXPECT_EQ(contentFolder(), "/srv/tavro content");
    ProcessFlags::start(CommandLine({"TavroContentDirectory="}));
    EXPECT_EQ(contentFolder(), program + "/Content") << "an empty value names no folder";

    setContentFolderForTesting("/tmp/fixture");
    EXPECT_EQ(contentFolder(), "/tmp/fixture");
    // Clearing the override brings back the command line's answer, which is still the empty value
    // set above.
    setContentFolderForTesting(std::nullopt);
    EXPECT_EQ(contentFolder(), program + "/Content");
    ProcessFlags::start(before);
}

TEST(TextFileDecoding, ByteOrderMarksDecideTheEncoding) {
    struct Case {
        std::string bytes;
        // Without a value, decoding has to fail.
        std::optional<std::string> text;
    };
    // Explicit lengths keep the zero bytes, at which a plain literal would end. Only one leading
    // mark is removed; a second stays in the text.
    const Case cases[] = {
        {"plain {}", "plain {}"},
        {"\xEF\xBB\xBF{}", "{}"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "\xEF\xBB\xBF{}"},
        {std::string("\xFF\xFE{\0}\0", 6), "{}"},
        {std::string("\xFE\xFF\0{\0}", 6), "{}"},
        // é, the euro sign and a character beyond the first plane, as a surrogate pair
        {std::string("\xFF\xFE\xE9\0\xAC\x20\x3C\xD8\xDB\xDF", 10), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x9B"},
        {"\xFF\xFE", ""},
        {std::string("\xFF\xFE{", 3), std::nullopt},
        {std::string("\xFF\xFE\x3D\xD8", 4), std::nullopt},
        {std::string("\xFF\xFE\xDB\xDE", 4), std::nullopt},
        {std::string("\xFF\xFE\x3D\xD8{\0", 6), std::nullopt},
        {"\xC3\x28 invalid UTF-8 stays as it is", "\xC3\x28 invalid UTF-8 stays as it is"},
    };
    for (const Case& each : cases) {
        const Outcome<std::string> decoded = decodeTextFileBytes(each.bytes);
        ASSERT_EQ(decoded.ok(), each.text.has_value()) << each.bytes;
        if (each.text) {
            EXPECT_EQ(decoded.value(), *each.text);
        }
    }
}

} // namespace
} // namespace tavro::platform
