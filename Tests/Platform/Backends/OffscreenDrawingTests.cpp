#include "Platform/Backends/OffscreenGlContext.h"
#include "Platform/Backends/PngFile.h"
#include "Platform/Backends/RenderTarget.h"
#include "Platform/Backends/ShaderProgram.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <filesystem>

namespace tavro::platform {
namespace {

class OffscreenDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Outcome<std::unique_ptr<OffscreenGlContext>> created = OffscreenGlContext::create();
        ASSERT_TRUE(created) << created.failure().message;
        context_ = std::move(created).value();
    }

    std::unique_ptr<OffscreenGlContext> context_;
};

TEST_F(OffscreenDrawing, TheContextIsOpenGl33Core) {
    GLint major = 0;
    GLint minor = 0;
    GLint profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(OffscreenDrawing, AClearedTargetReadsBackAndSurvivesAPngRoundTrip) {
    Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(64, 32);
    ASSERT_TRUE(target) << target.failure().message;
    target.value()->bind();
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top half blue, so that a flipped read shows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    PixelImage image = target.value()->readPixels();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.pixel(3, 2), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(image.pixel(60, 30), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));

    const std::string path =
        (std::filesystem::temp_directory_path() / "TavroOffscreenDrawingRoundTrip.png").string();
    ASSERT_TRUE(writePngFile(path, image));
    Outcome<PixelImage> read = readPngFile(path);
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read.value().width, 64);
    EXPECT_EQ(read.value().rgba, image.rgba);
    std::filesystem::remove(path);
}

TEST_F(OffscreenDrawing, ATargetOfNoPixelsIsRefused) {
    for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        Outcome<std::unique_ptr<RenderTarget>> target = RenderTarget::create(width, height);
        ASSERT_FALSE(target) << width << " x " << height;
        EXPECT_NE(target.failure().message.find("out of range"), std::string::npos);
    }
}

constexpr const char* passThroughVertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
constexpr const char* whiteFragment =
    "#version 330 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";

TEST_F(OffscreenDrawing, AShaderThatFailsReportsItsStageAndTheDriversLog) {
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* stage;
    };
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
        Outcome<ShaderProgram> program = ShaderProgram::build("broken", c.vertex, c.fragment);
        ASSERT_FALSE(program) << c.stage;
        const std::string& message = program.failure().message;
        EXPECT_NE(message.find("shader program broken"), std::string::npos) << message;
        EXPECT_NE(message.find(c.stage), std::string::npos) << message;
        // The driver's own words follow the stage.
        EXPECT_GT(message.size(), message.find(c.stage) + std::string(c.stage).size() + 4) << message;
    }
    EXPECT_TRUE(ShaderProgram::build("fine", passThroughVertex, whiteFragment));
}

} // namespace
} // namespace tavro::platform
