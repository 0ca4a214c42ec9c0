// Every key is a row of the one table: no game source outside the table's files names a keyboard key.
#include "Platform/World/InputKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// The cast matters because std::isalnum is undefined for negative values, which a plain char can
// hold for bytes outside ASCII.
bool IsNameCharacter(char Letter) {
    return std::isalnum(static_cast<unsigned char>(Letter)) != 0 || Letter == '_';
}

// The keyboard keys a line names as "Key::<name>"; the mouse's buttons and wheel are pointer input.
std::vector<std::string> KeyboardKeysNamed(const std::string& Line) {
    static constexpr std::string_view Prefix = "Key::";
    std::vector<std::string> Found;
    for (std::size_t At = Line.find(Prefix); At != std::string::npos; At = Line.find(Prefix, At + 1)) {
        // Skips a longer name that merely ends in the prefix, such as ETavroKey::Enter, where a
        // letter comes before "Key::". In platform::Key::Escape a colon comes before it, so that
        // one counts.
        if (At > 0 && IsNameCharacter(Line[At - 1])) {
            continue;
        }
        std::size_t End = At + Prefix.size();
        while (End < Line.size() && IsNameCharacter(Line[End])) {
            ++End;
        }
        const std::string Name = Line.substr(At + Prefix.size(), End - At - Prefix.size());
        // A name that the platform does not know as a key gives no value and is passed over.
        const std::optional<platform::Key> Named = platform::keyFromName(Name);
        if (Named && !platform::isMouseButton(*Named) && *Named != platform::Key::MouseWheel) {
            Found.push_back(Name);
        }
    }
    return Found;
}

// "Room/File.cpp:12: Key::Escape" for each keyboard key named outside the table's own files.
std::vector<std::string> KeysOutsideTheTable(const std::filesystem::path& Root) {
    const std::filesystem::path Table = std::filesystem::path("Controller") / "Services";
    std::vector<std::string> Found;
    for (const auto& Item : std::filesystem::recursive_directory_iterator(Root)) {
        const std::filesystem::path Relative = std::filesystem::relative(Item.path(), Root);
        const std::string Extension = Item.path().extension().string();
        // The exemption needs both the folder and the file stem, so TavroKeyTable.h and
        // TavroKeyTable.cpp are skipped there, while a file of that name in another folder is
        // still swept.
        if (!Item.is_regular_file() || (Extension != ".h" && Extension != ".cpp") ||
            (Relative.parent_path() == Table && Item.path().stem() == "TavroKeyTable")) {
            continue;
        }
        std::ifstream File(Item.path());
        std::string Line;
        for (int Number = 1; std::getline(File, Line); ++Number) {
            for (const std::string& Name : KeyboardKeysNamed(Line)) {
                Found.push_back(Relative.generic_string() + ":" + std::to_string(Number) + ": Key::" + Name);
            }
        }
    }
    std::sort(Found.begin(), Found.end());
    return Found;
}

// Guards the sweep below, which would also pass if the scanner found nothing at all.
TEST(KeyTableSweep, TheSweepFindsKeyboardKeysButNotPointerInputOrOtherNames) {
    EXPECT_EQ(KeyboardKeysNamed("if (Pressed == platform::Key::Escape || Pressed == Key::F2) {"),
              (std::vector<std::string>{"Escape", "F2"}));
    EXPECT_EQ(KeyboardKeysNamed("Event.button == Key::MouseLeft; Key::MouseWheel; Key::None;"),
              std::vector<std::string>{});
    EXPECT_EQ(KeyboardKeysNamed("ETavroKey::Enter; FindKeyBinding(ETavroKeyScope::Map, Pressed);"),
              std::vector<std::string>{});
}

TEST(KeyTableSweep, NoGameSourceOutsideTheTableNamesAKeyboardKey) {
    const std::filesystem::path Root =
        std::filesystem::path(TAVRO_REPOSITORY_CONTENT_DIR).parent_path() / "Source" / "TavroSaga";
    // Stops the test here if the folder is missing, since the directory iterator would otherwise
    // throw.
    ASSERT_TRUE(std::filesystem::is_directory(Root)) << Root;
    // Comparing with an empty list makes a failure print each offending place.
    EXPECT_EQ(KeysOutsideTheTable(Root), std::vector<std::string>{});
}

} // namespace
} // namespace tavro::saga
