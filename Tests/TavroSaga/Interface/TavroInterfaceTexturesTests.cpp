#include "TavroSaga/Interface/TavroInterfaceTextures.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

constexpr const char* kLogo = "/Game/TavroSaga/Textures/T_VendralGamesLogo.T_VendralGamesLogo";

TEST(InterfaceTextures, StandInsForTheInterfaceArtAndNoneElsewhere) {
    const char* known[] = {"/Game/TavroSaga/Textures/T_TavroScrollLight.T_TavroScrollLight",
                           "/Game/TavroSaga/Textures/T_TavroScrollDark.T_TavroScrollDark",
                           kLogo,
                           "/Game/TavroSaga/Textures/T_TavroVictory.T_TavroVictory",
                           "/Game/TavroSaga/Textures/T_TavroDefeat.T_TavroDefeat",
                           "/Game/TavroSaga/Textures/T_TavroSkirmishStart.T_TavroSkirmishStart",
                           "/Game/TavroSaga/Textures/T_TavroMainMenuClean.T_TavroMainMenuClean"};
    for (const char* path : known) {
        const auto image = LoadInterfaceTexture(path);
        ASSERT_NE(image, nullptr) << path;
        // Four bytes per pixel. The width is widened first, so the product is formed in
        // std::size_t.
        EXPECT_EQ(image->rgba.size(), std::size_t{image->width} * image->height * 4) << path;
        EXPECT_EQ(LoadInterfaceTexture(path), image) << path; // made once
    }
    EXPECT_EQ(LoadInterfaceTexture("/Game/TavroSaga/Textures/T_Nothing.T_Nothing"), nullptr);
    // The full path is the key; the asset name alone finds nothing.
    EXPECT_EQ(LoadInterfaceTexture("T_TavroVictory.T_TavroVictory"), nullptr);
}

TEST(InterfaceTextures, ARegisteredTextureWins) {
    platform::assetRegistry().add(kLogo, std::make_shared<const platform::Texture>(
                                             "registered", 2, 2, std::vector<std::uint8_t>(16, 7)));
    const auto image = LoadInterfaceTexture(kLogo);
    // Cleared before the assertion, because a failing ASSERT leaves the test at once and would
    // keep the texture registered.
    platform::assetRegistry().clear();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2u);
    EXPECT_EQ(image->rgba, std::vector<std::uint8_t>(16, 7));
    EXPECT_NE(LoadInterfaceTexture(kLogo), image); // back to the stand-in
}

TEST(InterfaceTextures, AnInstalledLoaderAnswersInstead) {
    int asked = 0;
    SetInterfaceTextureLoader([&](std::string_view) -> std::shared_ptr<const platform::UiImage> {
        ++asked;
        return nullptr;
    });
    EXPECT_EQ(LoadInterfaceTexture(kLogo), nullptr);
    // The loader holds a reference to a local variable, so it must be removed before the test
    // ends.
    SetInterfaceTextureLoader({});
    EXPECT_EQ(asked, 1);
    EXPECT_NE(LoadInterfaceTexture(kLogo), nullptr);
}

} // namespace
} // namespace tavro::saga
