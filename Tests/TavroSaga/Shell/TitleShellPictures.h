#pragma once

#include "Support/InterfacePictures.h"
#include "Support/InterfaceTestSupport.h"
#include "Support/ShellCampaignFixture.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Session/TavroMatchRuleChecks.h"
#include "TavroSaga/Shell/TavroGameShell.h"

#include "Platform/Scene/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavro::saga::testing {

// The whole shell over the default campaign with the title menu shown, drawn off screen at 1280 x 720.
class TitleShellPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Rig.Open();
        ASSERT_NE(Rig.Fonts, nullptr);
        ASSERT_TRUE(testing::CreateDefaultCampaign(*Controller.GetCampaignSession()));
        Shell = testing::MakeHostedShell(Controller, true);
    }
    void TearDown() override { Controller.Shell.reset(); }

    std::shared_ptr<const platform::Texture> Picture(const char* File) {
        platform::WidgetHost Host(*Rig.Fonts);
        Host.setViewportSize({kWidth, kHeight});
        Host.addLayer(Shell, 100);
        return Rig.Paint(Host, kWidth, kHeight, File);
    }
    static int Brightness(const PictureRgb& Pixel) { return Pixel[0] + Pixel[1] + Pixel[2]; }
    // The parchment is a warm light ground: bright, with red above blue.
    static bool IsParchment(const PictureRgb& Pixel) {
        return Brightness(Pixel) > 450 && Pixel[0] > Pixel[2] + 15;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    UserFolderFixture Folders;
    FInterfacePictureRig Rig;
    ATavroPlayerController Controller;
    std::shared_ptr<STavroGameShell> Shell;
};

} // namespace tavro::saga::testing
