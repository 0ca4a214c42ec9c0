/*
 * Fills the caller's two brush maps with a light and a dark picture for each art whose textures
 * can be found. LoadArtIcons goes through the root and the catalog, derives the asset names from
 * the ids and passes on the pairs the registry knows. LoadArtIconPair then loads both images
 * before it touches either map, so it never adds half a pair. An art without a full pair gets no
 * entry from here, so code that reads the maps must expect a missing key.
 */
#include "TavroSaga/Research/TavroArtIcons.h"

#include "TavroSaga/Research/TavroArtContent.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <memory>
#include <vector>

namespace tavro::saga {
namespace {

constexpr std::string_view kIconPrefix = "T_TavroTreeIcon_";

// Object paths repeat the asset's name after the package: a package ending in "Icons/X" with the
// name "X" gives "Icons/X.X".
std::string ObjectPath(std::string_view Package, std::string_view Name) {
    std::string Path(Package);
    Path += '.';
    Path += Name;
    return Path;
}

std::shared_ptr<const platform::UiImage> LoadIconImage(std::string_view Package, std::string_view Name) {
    const std::shared_ptr<const platform::Texture> Texture =
        platform::assetRegistry().findTexture(ObjectPath(Package, Name));
    if (!Texture) {
        return nullptr;
    }
    // The pixel bytes are copied into a vector of their own, so the image does not have to borrow
    // the texture's storage.
    const auto Pixels = Texture->pixels();
    return platform::makeUiImage(Texture->name(), Texture->width(), Texture->height(),
                                 std::vector<std::uint8_t>(Pixels.begin(), Pixels.end()));
}

} // namespace

std::string ArtIconName(std::string_view ArtId) {
    std::string Name(kIconPrefix);
    // Starts true so that the first letter is raised as well as the one after each hyphen:
    // "salt-roads" becomes "T_TavroTreeIcon_SaltRoads". An empty id gives the bare prefix.
    bool bWordStart = true;
    for (const char Character : ArtId) {
        if (Character == '-') {
            bWordStart = true;
            continue;
        }
        // Only the letters a to z are raised; other characters pass unchanged but still use up the
        // word start, so "3rd-age" gives "3rdAge".
        Name += bWordStart && Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A')
                                                                   : Character;
        bWordStart = false;
    }
    return Name;
}

bool LoadArtIconPair(FTavroArtIconBrushes& Brushes, std::string_view ArtId, std::string_view LightPackage,
                     std::string_view LightName, std::string_view DarkPackage, std::string_view DarkName) {
    const std::shared_ptr<const platform::UiImage> Light = LoadIconImage(LightPackage, LightName);
    const std::shared_ptr<const platform::UiImage> Dark = LoadIconImage(DarkPackage, DarkName);
    // Returning before the first insertion leaves both maps as they were, including brushes added
    // earlier for this art.
    if (!Light || !Dark) {
        return false;
    }
    // Both brushes get this fixed size, whatever the pixel size of their textures.
    const platform::UiVec2 Size{kArtIconBrushSize, kArtIconBrushSize};
    // An art that already has a brush gets the new one. The maps ignore ASCII case, so an id in
    // another case replaces the same entry rather than adding a second.
    Brushes.Light.insert_or_assign(std::string(ArtId), platform::Brush::picture(Light, Size));
    Brushes.Dark.insert_or_assign(std::string(ArtId), platform::Brush::picture(Dark, Size));
    return true;
}

void LoadArtIcons(FTavroArtIconBrushes& Brushes) {
    // The root is put in by hand ahead of the catalog's rows. The list holds views, so the ids
    // they point at must stay in place until the loop below ends.
    std::vector<std::string_view> Ids{TheHearthArtId};
    for (const FTavroArtContent& Row : ArtContentTable()) {
        Ids.push_back(Row.Id);
    }
    for (const std::string_view Id : Ids) {
        const std::string Name = ArtIconName(Id);
        const std::string LightName = Name + "_Light";
        const std::string DarkName = Name + "_Dark";
        const std::string LightPackage = std::string(kArtIconFolder) + LightName;
        const std::string DarkPackage = std::string(kArtIconFolder) + DarkName;
        // Both halves must be registered before either is loaded. The result of the load is not
        // needed: a pair that still fails adds nothing, and the loop goes on with the next art.
        if (platform::assetRegistry().contains(ObjectPath(LightPackage, LightName)) &&
            platform::assetRegistry().contains(ObjectPath(DarkPackage, DarkName))) {
            LoadArtIconPair(Brushes, Id, LightPackage, LightName, DarkPackage, DarkName);
        }
    }
}

} // namespace tavro::saga
