/*
 * Checks how an art id becomes an icon texture name and how light and dark textures become
 * brushes. The tests put small textures into the global asset registry, run the loader, and look
 * at the two brush maps it filled. Since the registry is shared by the whole process, each test
 * that adds textures must clear it again.
 */
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroArtIcons.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::test {
namespace {

// Package and object share one name, joined by a dot. No separator is added after the folder.
std::string IconPath(const std::string& Name) {
    return std::string(kArtIconFolder) + Name + "." + Name;
}

// A 2 by 2 texture needs 2 * 2 * 4 = 16 bytes.
void RegisterIcon(const std::string& Name) {
    platform::assetRegistry().add(IconPath(Name), std::make_shared<const platform::Texture>(
                                                      Name, 2, 2, std::vector<std::uint8_t>(16, 200)));
}

// Hyphens vanish and empty words add nothing, so "off--world-" gives OffWorld. A leading digit
// cannot be raised and the letter after it stays small: "3d-maps" gives 3dMaps.
TEST(ArtIcons, NamesRaiseTheFirstLetterOfEachWord) {
    const struct {
        const char* Id;
        const char* Name;
    } Cases[] = {{"flintknapping", "T_TavroTreeIcon_Flintknapping"},
                 {"falconry-scouts", "T_TavroTreeIcon_FalconryScouts"},
                 {"the-hearth", "T_TavroTreeIcon_TheHearth"},
                 {"republic-codex", "T_TavroTreeIcon_RepublicCodex"},
                 {"off--world-", "T_TavroTreeIcon_OffWorld"},
                 {"3d-maps", "T_TavroTreeIcon_3dMaps"}};
    for (const auto& Case : Cases) {
        EXPECT_EQ(ArtIconName(Case.Id), Case.Name) << Case.Id;
    }
}

TEST(ArtIcons, AnArtShowsItsPictureOnlyWithBothTextures) {
    FTavroArtIconBrushes Brushes;
    LoadArtIcons(Brushes);
    EXPECT_TRUE(Brushes.Light.empty()) << "the game ships no icon textures";
    EXPECT_TRUE(Brushes.Dark.empty());

    RegisterIcon("T_TavroTreeIcon_TheHearth_Light");
    RegisterIcon("T_TavroTreeIcon_TheHearth_Dark");
    RegisterIcon("T_TavroTreeIcon_Bowyery_Light");
    RegisterIcon("T_TavroTreeIcon_DrilledPhalanx_Light");
    RegisterIcon("T_TavroTreeIcon_DrilledPhalanx_Dark");
    LoadArtIcons(Brushes);
    // Cleared before the checks, so a failing ASSERT cannot leave textures behind for the next
    // test.
    platform::assetRegistry().clear();

    EXPECT_EQ(Brushes.Light.size(), 2u);
    EXPECT_EQ(Brushes.Dark.size(), 2u);
    for (const char* Id : {"the-hearth", "drilled-phalanx"}) {
        ASSERT_TRUE(Brushes.Light.contains(Id)) << Id;
        ASSERT_TRUE(Brushes.Dark.contains(Id)) << Id;
        const platform::Brush& Light = Brushes.Light.at(Id);
        EXPECT_EQ(Light.kind, platform::Brush::Kind::Image);
        // The size is a fixed 256, not the 2 pixels of the registered texture.
        EXPECT_EQ(Light.imageSize.x, 256);
        EXPECT_EQ(Light.imageSize.y, 256);
        EXPECT_NE(Light.image, Brushes.Dark.at(Id).image);
    }
    EXPECT_FALSE(Brushes.Light.contains("bowyery")) << "a light texture alone gives no brush at all";
    EXPECT_FALSE(Brushes.Dark.contains("bowyery"));
}

TEST(ArtIcons, APairNeedsBothLoads) {
    const std::string Package = std::string(kArtIconFolder) + "T_Pair";
    platform::assetRegistry().add(
        Package + ".T_Pair_Light",
        std::make_shared<const platform::Texture>("light", 1, 1, std::vector<std::uint8_t>(4, 9)));
    FTavroArtIconBrushes Brushes;
    // The light half exists, but the missing dark half must leave both maps untouched.
    EXPECT_FALSE(LoadArtIconPair(Brushes, "weaving", Package, "T_Pair_Light", Package, "T_Pair_Dark"));
    EXPECT_TRUE(Brushes.Light.empty());
    EXPECT_TRUE(LoadArtIconPair(Brushes, "weaving", Package, "T_Pair_Light", Package, "T_Pair_Light"));
    platform::assetRegistry().clear();
    // Stored as "weaving" and found as "Weaving": the map's keys ignore case.
    EXPECT_TRUE(Brushes.Light.contains("Weaving"));
    EXPECT_TRUE(Brushes.Dark.contains("weaving"));
}

} // namespace
} // namespace tavro::saga::test
