// Every rule the game calls is built: no source file keeps a placeholder comment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// Walks the whole tree under Root and reads each regular file in binary mode, so the search sees
// the bytes as stored. The paths returned are relative to Root, and their order is whatever the
// directory walk gives.
std::vector<std::string> FilesHoldingPlaceholders(const std::filesystem::path& Root) {
    std::vector<std::string> Found;
    for (const auto& Item : std::filesystem::recursive_directory_iterator(Root)) {
        if (!Item.is_regular_file()) {
            continue;
        }
        std::ifstream File(Item.path(), std::ios::binary);
        std::ostringstream Text;
        Text << File.rdbuf();
        // The match is case-sensitive, and one hit is enough: a file is listed once however many
        // it holds.
        if (Text.str().find("Pending:") != std::string::npos) {
            Found.push_back(std::filesystem::relative(Item.path(), Root).string());
        }
    }
    return Found;
}

TEST(PlaceholderSweep, NoSourceFileKeepsAPlaceholder) {
    const std::filesystem::path Root =
        std::filesystem::path(TAVRO_REPOSITORY_CONTENT_DIR).parent_path() / "Source";
    // The directory iterator throws on a missing folder, so a wrong path stops here with its name.
    ASSERT_TRUE(std::filesystem::is_directory(Root)) << Root;
    EXPECT_EQ(FilesHoldingPlaceholders(Root), std::vector<std::string>{});
}

} // namespace
} // namespace tavro::saga
