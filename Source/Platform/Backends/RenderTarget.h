#pragma once

#include "Platform/Base/Failure.h"
#include "Platform/Scene/Texture.h"

#include <memory>

namespace tavro::platform {

// A framebuffer of a colour and a depth buffer at a fixed size, for pictures drawn without a window.
class RenderTarget {
public:
    // Needs a current OpenGL context.
    static Outcome<std::unique_ptr<RenderTarget>> create(int width, int height);
    ~RenderTarget();

    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws go here until another framebuffer is bound.
    void bind();
    // What was drawn, top row first, as a texture of the given name.
    std::shared_ptr<const Texture> readPixels(std::string name);

private:
    RenderTarget(int width, int height) : width_(width), height_(height) {}

    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

} // namespace tavro::platform
