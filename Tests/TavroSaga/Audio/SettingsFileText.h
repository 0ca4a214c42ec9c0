#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tavro::saga::testing {

// A settings file's whole text, or empty when it cannot be read.
inline std::string ReadFile(const std::string& Path) {
    std::ifstream In(Path);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

// Writes the text, making the file's folders first.
inline void WriteFile(const std::string& Path, const std::string& Text) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path) << Text;
}

} // namespace tavro::saga::testing
