#pragma once

#include "Platform/Base/Failure.h"

#include <memory>

namespace tavro::platform {

// An OpenGL 3.3 core context with no window, on Mesa's surfaceless EGL platform (the device platform when
// surfaceless is missing). It draws into framebuffers of its own, so screenshots and tests need no
// display. Current on the creating thread from creation to destruction.
class OffscreenGlContext {
public:
    static Outcome<std::unique_ptr<OffscreenGlContext>> create();
    ~OffscreenGlContext();

    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    void makeCurrent();

private:
    OffscreenGlContext(void* display, void* context) : display_(display), context_(context) {}

    void* display_;
    void* context_;
};

} // namespace tavro::platform
