#pragma once

#include "Platform/Base/ProcessFlags.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace tavro::bench {

// A save folder of its own under the system's temporary folder, named on the command line and removed
// after: what a benchmark measures does not hang on the saves of the machine's user.
struct OwnSaveFolder {
    std::string path;

    OwnSaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavro-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        path = pattern;
        platform::ProcessFlags::start(platform::CommandLine({"TavroSaveDirectory=" + path}));
    }
    ~OwnSaveFolder() {
        platform::ProcessFlags::start(platform::CommandLine());
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OwnSaveFolder(const OwnSaveFolder&) = delete;
    OwnSaveFolder& operator=(const OwnSaveFolder&) = delete;
};

} // namespace tavro::bench
