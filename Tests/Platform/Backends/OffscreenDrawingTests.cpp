/*
 * Uses a real OpenGL context without a window to check its version, the row order of pixels read
 * back, the refusal of bad sizes and the messages of broken shaders. The fixture creates a new
 * context ahead of each test, and the GL calls, targets and programs in the test body depend on
 * it. Creation and building report through Outcome, so tests look at the outcome before they use
 * its value or message.
 */
#include "Platform/Backends/GlProgram.h"
#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/Screenshot.h"
#include "Platform/Base/FileOperations.h"
#include "Support/TestOutputFolder.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>

namespace tavro::platform {
namespace {

class OffscreenDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Outcome<std::unique_ptr<OffscreenGlContext>> created = OffscreenGlContext::create();
        // A fatal failure here keeps the test body from running, so no GL call is made without a
        // context.
        ASSERT_TRUE(created) << created.failure().message;
        context_ = std::move(created).value();
    }

    // Outlives the targets and programs of a test, which are locals of its body and go first.
    std::unique_ptr<OffscreenGlContext> context_;
};

TEST_F(OffscreenDrawing, TheContextIsOpenGl33Core) {
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Version 3.3 gives 33 and 4.1 gives 41, so newer contexts pass as well.
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(OffscreenDrawing, AClearedTargetReadsBackTopRowFirstAndSurvivesItsScreenshot) {
    Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(64, 32);
    ASSERT_TRUE(target) << target.failure().message;
    target.value()->bind();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top half blue, so that a flipped read shows.
    glEnable(GL_SCISSOR_TEST);
    // OpenGL counts rows from the bottom, so rows 16 to 31 are the upper half. The scissor box
    // also limits glClear.
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    std::shared_ptr<const Texture> picture = target.value()->readPixels("cleared");
    ASSERT_EQ(picture->width(), 64u);
    ASSERT_EQ(picture->height(), 32u);
    const auto rgba = [&](std::uint32_t x, std::uint32_t y) {
        // Copied into an array because spans have no comparison of their own.
        std::span<const std::uint8_t, 4> p = picture->pixel(x, y);
        return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    // Row 2 of the picture must be blue, as row 0 is the top; a read in OpenGL's own order would
    // give red here.
    EXPECT_EQ(rgba(3, 2), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(rgba(60, 30), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

    LocalFileSystem files;
    const std::string path = test::testOutputPath("TavroClearedTarget.png");
    ASSERT_TRUE(writeScreenshot(files, path, *picture));
    Outcome<std::shared_ptr<const Texture>> read = loadPngFile(files, path);
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value()->width(), 64u);
    // PNG loses nothing, so the pixels must match exactly and not just nearly.
    EXPECT_TRUE(std::ranges::equal(read.value()->pixels(), picture->pixels()));
}

TEST_F(OffscreenDrawing, ATargetOfNoPixelsIsRefused) {
    // A zero, a negative and a far too large side, each next to a valid one.
    for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(width, height);
        ASSERT_FALSE(target) << width << " x " << height;
        EXPECT_NE(target.failure().message.find("out of range"), std::string::npos);
    }
}

// These two are only compiled and linked; nothing is drawn with them.
constexpr const char* passThroughVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
constexpr const char* whiteFragment =
    "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";

TEST_F(OffscreenDrawing, AShaderThatFailsReportsItsStageAndTheDriversLog) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
    // The first two break one stage each, with an undeclared name and with a missing semicolon. In
    // the third both stages compile, because helper is declared, but it has no body, which only
    // linking finds out.
    const Case cases[] = {
        {"#version 330 core\nvoid main() { gl_Position = undeclaredThing; }\n", whiteFragment,
         "compiling the vertex stage"},
        {passThroughVertex, "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec3(1.0) }\n",
         "compiling the fragment stage"},
        {passThroughVertex,
         "#version 330 core\nout vec4 colour;\nvoid helper();\nvoid main() { helper(); colour = vec4(1.0); "
         "}\n",
         "linking"},
    };
    for (const Case& c : cases) {
        Outcome<GlProgram> program = GlProgram::build("broken", c.vertex, c.fragment);
        ASSERT_FALSE(program) << c.stage;
        const std::string& message = program.failure().message;
        EXPECT_NE(message.find("shader program broken"), std::string::npos) << message;
        EXPECT_NE(message.find(c.stage), std::string::npos) << message;
        // The driver's own words follow the stage.
        EXPECT_GT(message.size(), message.find(c.stage) + std::string(c.stage).size() + 4) << message;
    }
    // The good halves used above build together, so the failures come from the broken sources.
    EXPECT_TRUE(GlProgram::build("fine", passThroughVertex, whiteFragment));
}

} // namespace
} // namespace tavro::platform
