#include "LayerRules.h"

#include "StandardHeaders.h"

#include <algorithm>
#include <vector>

namespace layercheck {
namespace {

// The core's folder under the source root; the platform and the game sit beside it.
const std::string kCore = "TavroCore/";

// A folder's files may not include the headers of these folders (the first folder of the included path).
struct ForbiddingRule {
    std::string files;
    std::vector<std::string_view> forbidden;
    std::string_view reason;
};
const std::vector<ForbiddingRule> kForbiddingRules{
    {kCore, {"Platform", "TavroSaga"}, "the core includes nothing of the platform or the game"},
    {kCore + "Rules/",
     {"State", "Play", "Codec", "Presentation", "Session"},
     "the rules include nothing of the layers above them"},
    {"Platform/", {"TavroSaga"}, "the platform includes nothing of the game"},
};

// A folder's files may include the standard library and the headers of these folders only.
struct ConfiningRule {
    std::string files;
    std::vector<std::string_view> allowed;
    std::string_view reason;
};
const std::vector<ConfiningRule> kConfiningRules{
    {kCore + "Foundation/", {"Foundation"}, "Foundation includes only Foundation and the standard library"},
    {kCore + "World/",
     {"Foundation", "World"},
     "World includes only Foundation, World and the standard library"},
};

// Libraries the game uses that the core must not, known by the start of their headers' paths.
struct OutsideLibrary {
    std::string_view headerStart;
    std::string_view name;
};
const std::vector<OutsideLibrary> kOutsideLibraries{
    {"SDL", "SDL"},
    {"GL/", "OpenGL"},
    {"GLES", "OpenGL ES"},
    {"EGL/", "EGL"},
    {"KHR/", "Khronos"},
    {"epoxy/", "libepoxy"},
    {"ft2build.h", "FreeType"},
    {"freetype/", "FreeType"},
    {"nlohmann/", "nlohmann-json"},
    {"png.h", "libpng"},
    {"X11/", "X11"},
    {"vulkan/", "Vulkan"},
};

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

std::string_view firstFolderOf(std::string_view header) {
    return header.substr(0, header.find('/'));
}

bool contains(const std::vector<std::string_view>& folders, std::string_view folder) {
    return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

std::optional<std::string> outsideLibraryBreachOf(const IncludeDirective& include) {
    for (const OutsideLibrary& library : kOutsideLibraries) {
        if (startsWith(include.header, library.headerStart)) {
            return "the core uses the standard library only, not " + std::string(library.name);
        }
    }
    if (include.angled) {
        return std::string("the core uses the standard library only, and this is not one of its headers");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> layeringBreachOf(std::string_view file, const IncludeDirective& include) {
    if (include.angled && isStandardHeader(include.header)) {
        return std::nullopt;
    }
    const std::string_view folder = firstFolderOf(include.header);
    for (const ForbiddingRule& rule : kForbiddingRules) {
        if (startsWith(file, rule.files) && contains(rule.forbidden, folder)) {
            return std::string(rule.reason);
        }
    }
    if (startsWith(file, kCore)) {
        if (std::optional<std::string> breach = outsideLibraryBreachOf(include)) {
            return breach;
        }
    }
    for (const ConfiningRule& rule : kConfiningRules) {
        if (startsWith(file, rule.files) && !contains(rule.allowed, folder)) {
            return std::string(rule.reason);
        }
    }
    return std::nullopt;
}

} // namespace layercheck
