/*
 * Makes a framebuffer with a colour and a depth-stencil renderbuffer, and copies what was drawn in
 * it into a Texture. The three GL names belong to the RenderTarget, so create, bind, readPixels
 * and the destructor all need the context they were made in to be current. create() leaves the new
 * target bound with its viewport set, so drawing can begin at once; after another framebuffer was
 * bound, bind() comes first.
 */
#include "Platform/Backends/RenderTarget.h"

#include "Platform/Base/TextFormat.h"

#include <epoxy/gl.h>

#include <cstring>

namespace tavro::platform {

// Larger pictures than this are refused before the driver is asked for them.
constexpr int largestTargetSide = 8192;

Outcome<std::unique_ptr<RenderTarget>> RenderTarget::create(int width, int height) {
    // The bound also keeps the byte counts modest: 8192 * 8192 * 4 is 268,435,456 bytes for the
    // largest picture.
    if (width <= 0 || height <= 0 || width > largestTargetSide || height > largestTargetSide) {
        Outcome<std::string> text =
            formatText("render target of %d x %d pixels is out of range", {width, height});
        return Failure{0, text ? text.value() : std::string("render target size out of range")};
    }
    // Owned from here on, so an early return below deletes whatever names were made; names still 0
    // are ignored by the delete calls.
    std::unique_ptr<RenderTarget> target(new RenderTarget(width, height));
    glGenFramebuffers(1, &target->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
    glGenRenderbuffers(1, &target->colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colour_);
    glGenRenderbuffers(1, &target->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    // One buffer serves both depth and stencil, hence the combined attachment point and a single
    // name to delete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Outcome<std::string> text =
            formatText("render target is incomplete (status 0x%X)", {static_cast<unsigned>(status)});
        return Failure{0, text ? text.value() : std::string("render target is incomplete")};
    }
    glViewport(0, 0, width, height);
    return target;
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is context state, not part of the framebuffer, so it is set again with each
    // bind.
    glViewport(0, 0, width_, height_);
}

std::shared_ptr<const Texture> RenderTarget::readPixels(std::string name) {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    // Only the read binding changes; draws keep going to the framebuffer they went to before.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed tightly, as bottomUp is sized. With an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Returns only when the pixels are in memory, so the draws made before it are finished and no
    // wait is needed.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL counts rows from the bottom; pictures are stored from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // At height 3, row 0 of the picture comes from row 2 of the buffer, row 1 from row 1 and row 2
    // from row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height_ - 1 - y) * rowBytes, rowBytes);
    }
    return std::make_shared<const Texture>(std::move(name), static_cast<std::uint32_t>(width_),
                                           static_cast<std::uint32_t>(height_), std::move(topDown));
}

} // namespace tavro::platform
