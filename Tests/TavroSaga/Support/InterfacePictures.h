#pragma once

#include "Support/TestOutputFolder.h"

#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Backends/UiRenderer.h"
#include "Platform/Base/FileSystem.h"
#include "Platform/Scene/Texture.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontLibrary.h"
#include "Platform/UI/WidgetHost.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace tavro::saga::testing {

using PictureRgb = std::array<int, 3>;

// What the interface's off-screen pictures are drawn with: a surfaceless context, the interface renderer
// and the DejaVu fonts. Open it in a fixture's SetUp; a machine that cannot draw fails the test there.
struct FInterfacePictureRig {
    std::unique_ptr<platform::OffscreenGlContext> Context;
    std::unique_ptr<platform::UiRenderer> Renderer;
    std::unique_ptr<platform::FontLibrary> Fonts;

    void Open() {
        auto OpenedContext = platform::OffscreenGlContext::create();
        ASSERT_TRUE(OpenedContext) << OpenedContext.failure().message;
        Context = std::move(OpenedContext).value();
        auto OpenedRenderer = platform::UiRenderer::create();
        ASSERT_TRUE(OpenedRenderer) << OpenedRenderer.failure().message;
        Renderer = std::move(OpenedRenderer).value();
        auto OpenedFonts = platform::FontLibrary::open();
        ASSERT_TRUE(OpenedFonts) << OpenedFonts.failure().message;
        Fonts = std::move(OpenedFonts).value();
    }

    // Paints the host over a grey of the given shade (black by default) into a picture of the given size,
    // keeps what was painted in List and writes the picture under the build folder.
    std::shared_ptr<const platform::Texture> Paint(platform::WidgetHost& Host, int Width, int Height,
                                                   const std::string& File, platform::DrawList& List,
                                                   float Shade = 0.0f) const {
        auto Target = platform::RenderTarget::create(Width, Height);
        EXPECT_TRUE(Target) << Target.failure().message;
        Target.value()->bind();
        glClearColor(Shade, Shade, Shade, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Host.paint(List);
        Renderer->draw(List, *Fonts, Width, Height);
        auto Picture = Target.value()->readPixels(File);
        platform::LocalFileSystem Files;
        EXPECT_TRUE(platform::writeScreenshot(Files, tavro::test::testOutputPath(File), *Picture));
        return Picture;
    }
    std::shared_ptr<const platform::Texture> Paint(platform::WidgetHost& Host, int Width, int Height,
                                                   const std::string& File) const {
        platform::DrawList List;
        return Paint(Host, Width, Height, File, List);
    }
};

inline PictureRgb PixelAt(const platform::Texture& Picture, std::uint32_t X, std::uint32_t Y) {
    const auto P = Picture.pixel(X, Y);
    return {P[0], P[1], P[2]};
}

// The rectangle between the columns Left and Right and the rows Top and Bottom, the far edges excluded.
inline platform::UiRect Box(std::uint32_t Left, std::uint32_t Right, std::uint32_t Top,
                            std::uint32_t Bottom) {
    return {static_cast<float>(Left), static_cast<float>(Top), static_cast<float>(Right - Left),
            static_cast<float>(Bottom - Top)};
}

// The pixels of the rectangle (window pixels, right and bottom edges excluded) the predicate holds for.
template <typename Predicate>
int CountPixels(const platform::Texture& Picture, platform::UiRect Rect, Predicate&& Holds) {
    int Count = 0;
    for (auto Y = static_cast<std::uint32_t>(Rect.top); Y < static_cast<std::uint32_t>(Rect.bottom()); ++Y) {
        for (auto X = static_cast<std::uint32_t>(Rect.left); X < static_cast<std::uint32_t>(Rect.right());
             ++X) {
            Count += Holds(PixelAt(Picture, X, Y)) ? 1 : 0;
        }
    }
    return Count;
}

inline void ExpectPixelNear(const PictureRgb& Actual, const PictureRgb& Expected, int Tolerance,
                            const std::string& What) {
    for (int Channel = 0; Channel < 3; ++Channel) {
        EXPECT_NEAR(Actual[Channel], Expected[Channel], Tolerance) << What << " channel " << Channel;
    }
}

} // namespace tavro::saga::testing
