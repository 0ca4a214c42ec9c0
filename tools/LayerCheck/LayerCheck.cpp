// Holds the layers to their one-way direction: game -> platform and core; platform -> nothing of the game;
// core -> the standard library only, with the rules below the state and the session.
//
//   LayerCheck SOURCE_ROOT               print every include under the root that breaks the layering
//   LayerCheck --core-links [LIBRARY...] print every library the core's link interface names
//
// Each breach is printed as "file:line: reason"; the exit code is 1 when there is one, 2 on a usage error.

#include "IncludeDirectives.h"
#include "LayerRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kSourceExtensions{".h",   ".hh", ".hpp", ".hxx", ".inl",
                                              ".ipp", ".c",  ".cc",  ".cpp", ".cxx"};

// The source files under the root, by their paths under it, in a stable order.
std::vector<fs::path> sourceFilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && kSourceExtensions.count(entry.path().extension().string()) != 0) {
            files.push_back(entry.path().lexically_relative(root));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int checkIncludes(const fs::path& root) {
    if (!fs::is_directory(root)) {
        std::cerr << "LayerCheck: " << root.string() << " is not a folder\n";
        return 2;
    }
    const std::vector<fs::path> files = sourceFilesUnder(root);
    if (files.empty()) {
        std::cerr << "LayerCheck: no source files under " << root.string() << "\n";
        return 2;
    }
    int breaches = 0;
    for (const fs::path& file : files) {
        std::ifstream source(root / file);
        if (!source) {
            std::cerr << "LayerCheck: cannot read " << (root / file).string() << "\n";
            return 2;
        }
        for (const layercheck::IncludeDirective& include : layercheck::includeDirectivesOf(source)) {
            if (const auto breach = layercheck::layeringBreachOf(file.generic_string(), include)) {
                std::cout << (root / file).generic_string() << ":" << include.line << ": "
                          << include.written() << ": " << *breach << "\n";
                ++breaches;
            }
        }
    }
    return breaches == 0 ? 0 : 1;
}

int checkCoreLinks(const std::vector<std::string>& libraries) {
    int breaches = 0;
    for (const std::string& library : libraries) {
        if (!library.empty()) { // an empty generator expression still passes its argument
            std::cout << "TavroCore links " << library
                      << ": the core links nothing but the standard library\n";
            ++breaches;
        }
    }
    return breaches == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--core-links") {
        return checkCoreLinks({args.begin() + 1, args.end()});
    }
    if (args.size() != 1 || args.front().starts_with("-")) {
        std::cerr << "usage: LayerCheck SOURCE_ROOT | --core-links [LIBRARY...]\n";
        return 2;
    }
    return checkIncludes(args.front());
}
