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

// The game layer's rooms, one row a room with the rooms it may include besides itself; a room includes
// nothing that stands above it, and no two rooms include each other. A sub-room (a row naming a folder
// inside a room) stands apart from its room, and the longest row that fits a path names its room.
//   Text, Storage, Geometry: the ground floor: formatting and display names, the game's data folder, the
//       map plane's hexes and tile variation; nothing of the game's flow.
//   Interface: the look (theme, styles, painted widgets); knows no campaign.
//   Audio, Research, Atlas: the cue catalog, the art catalog, the Atlas records, content the holder reads.
//   Session: the holder over the core; none of the map, the units, the screens, the controller or the
//       framework.
//   Controller/Services: the faces the controller calls (map, shell, Atlas, camera) and the records they
//       carry; the map, the shell and the screens implement them and stand above the controller.
//   Controller: the player controller, over the holder and its faces.
//   Menus, Realm, Units: front-end pages, realm screens, unit presentation; they reach the controller
//       through its faces only.
//   Map: the hex map actor, which implements the map face and draws the units, and the widgets drawn over
//       the map (tile yields, supply plates, the minimap), which read it through getters.
//   Shell: the one widget over the map, hosting the screens and the map's widgets for its owner controller.
//   Framework: the start-up wiring at the top.
struct GameRoomRule {
    std::string_view room;
    std::vector<std::string_view> mayInclude;
};
const std::vector<GameRoomRule> kGameRoomRules{
    {"Text", {}},
    {"Storage", {}},
    {"Geometry", {}},
    {"Interface", {"Text", "Storage"}},
    {"Audio", {"Text", "Storage", "Geometry", "Interface"}},
    {"Research", {"Text", "Storage", "Geometry", "Interface", "Audio"}},
    {"Atlas", {"Text", "Storage", "Geometry", "Interface", "Audio", "Research"}},
    {"Session", {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas"}},
    {"Controller/Services", {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session"}},
    {"Controller",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services"}},
    {"Menus",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services"}},
    {"Realm",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services"}},
    {"Units",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services"}},
    {"Map",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services",
      "Realm", "Units"}},
    {"Shell",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services",
      "Controller", "Menus", "Realm", "Units", "Map"}},
    {"Framework",
     {"Text", "Storage", "Geometry", "Interface", "Audio", "Research", "Atlas", "Session", "Controller/Services",
      "Controller", "Menus", "Realm", "Units", "Map", "Shell"}},
};

const std::string_view kGameLayer = "TavroSaga/";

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

// The row of the room a path under the game layer ("Map/TavroHexMapActor.h") stands in: the longest row
// whose folder holds it; none for a path in no room of the table.
const GameRoomRule* gameRoomOf(std::string_view path) {
    const GameRoomRule* found = nullptr;
    for (const GameRoomRule& rule : kGameRoomRules) {
        const bool holds = path.size() > rule.room.size() && startsWith(path, rule.room) &&
                           path[rule.room.size()] == '/';
        if (holds && (found == nullptr || rule.room.size() > found->room.size())) {
            found = &rule;
        }
    }
    return found;
}

std::string folderPartOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

std::optional<std::string> gameRoomBreachOf(std::string_view file, const IncludeDirective& include) {
    const std::string_view filePath = file.substr(kGameLayer.size());
    const GameRoomRule* fileRoom = gameRoomOf(filePath);
    if (fileRoom == nullptr) {
        return "the game layer's folder " + folderPartOf(filePath) + " is no room of its table";
    }
    if (!startsWith(include.header, kGameLayer)) {
        return std::nullopt;
    }
    const std::string_view headerPath = std::string_view(include.header).substr(kGameLayer.size());
    const GameRoomRule* headerRoom = gameRoomOf(headerPath);
    if (headerRoom == nullptr) {
        return "the game layer's folder " + folderPartOf(headerPath) + " is no room of its table";
    }
    if (headerRoom == fileRoom || contains(fileRoom->mayInclude, headerRoom->room)) {
        return std::nullopt;
    }
    std::string allowed;
    const std::vector<std::string_view>& rooms = fileRoom->mayInclude;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        allowed += (i == 0 ? "" : i + 1 == rooms.size() ? " and " : ", ") + std::string(rooms[i]);
    }
    return std::string(fileRoom->room) + " includes " +
           (allowed.empty() ? std::string("no other room of the game layer")
                            : "only " + allowed + " of the game layer") +
           ", not " + std::string(headerRoom->room);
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
    if (startsWith(file, kGameLayer)) {
        return gameRoomBreachOf(file, include);
    }
    return std::nullopt;
}

} // namespace layercheck
