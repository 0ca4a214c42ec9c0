#pragma once

#include <filesystem>
#include <string>

namespace tavro::test {

// Where tests leave pictures and other files: inside the build folder, never in the source tree, whatever
// folder the test binary is started from.
inline std::filesystem::path testOutputFolder() {
    const std::filesystem::path folder(TAVRO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string testOutputPath(const std::string& name) {
    return (testOutputFolder() / name).string();
}

} // namespace tavro::test
