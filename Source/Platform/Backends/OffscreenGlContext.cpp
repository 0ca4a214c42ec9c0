/*
 * Opens an OpenGL 3.3 core context that has no window and no surface, for drawing into
 * framebuffers. create() takes the process-wide EGL display, binds the desktop OpenGL API, creates
 * the context and makes it current, in that order, since each step needs the one before. The
 * display is shared by the contexts and outlives them; a context belongs to its object and goes
 * with it. A step that fails ends create() with a Failure naming that step.
 */
#include "Platform/Backends/OffscreenGlContext.h"

#include "Platform/Base/TextFormat.h"

#include <epoxy/egl.h>

namespace tavro::platform {
namespace {

// eglGetError reports the last EGL call of this thread and resets it, so this must run straight
// after the failed call, with no other EGL call between.
Failure eglFailure(const char* step) {
    Outcome<std::string> text = formatText("off-screen OpenGL: %s failed (EGL error 0x%X)",
                                           {step, static_cast<unsigned>(eglGetError())});
    return Failure{0, text ? text.value() : std::string("off-screen OpenGL failed")};
}

// Surfaceless first; the device platform serves where the surfaceless one is not built in.
EGLDisplay openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // Client extensions are asked for without a display; the query gives null where EGL cannot
    // answer that. eglGetPlatformDisplayEXT comes with EGL_EXT_platform_base, so neither platform
    // below can be tried without it.
    if (clientExtensions == nullptr || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        return EGL_NO_DISPLAY;
    }
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY) {
            return display;
        }
    }
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_device")) {
        EGLDeviceEXT device = nullptr;
        EGLint count = 0;
        // Asks for one device at most, so the first one EGL lists is taken; a count of 0 falls
        // through to no display.
        if (eglQueryDevicesEXT(1, &device, &count) && count > 0) {
            return eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
        }
    }
    return EGL_NO_DISPLAY;
}

// The display is the process's: initialised on first use and kept, so that the driver stays loaded for
// every later context (and its own allocations stay reachable to the end).
Outcome<EGLDisplay> processDisplay() {
    // The lambda runs once, on the first call, even when threads race for it. A failure is kept as
    // well: later calls find EGL_NO_DISPLAY and do not try again.
    static const EGLDisplay display = [] {
        EGLDisplay opened = openDisplay();
        EGLint major = 0;
        EGLint minor = 0;
        return opened != EGL_NO_DISPLAY && eglInitialize(opened, &major, &minor) ? opened : EGL_NO_DISPLAY;
    }();
    if (display == EGL_NO_DISPLAY) {
        return eglFailure("opening and initialising a surfaceless display");
    }
    return display;
}

} // namespace

Outcome<std::unique_ptr<OffscreenGlContext>> OffscreenGlContext::create() {
    Outcome<EGLDisplay> opened = processDisplay();
    if (!opened) {
        return opened.failure();
    }
    EGLDisplay display = opened.value();
    // The bound API is per thread and starts as OpenGL ES; without this, eglCreateContext would
    // not make a desktop OpenGL context.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        return eglFailure("binding the OpenGL API");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // No config is chosen, because the context is never paired with an EGL surface that would need
    // a pixel format.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        return eglFailure("creating an OpenGL 3.3 core context");
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // No object owns the context yet, so it is destroyed by hand here.
        eglDestroyContext(display, context);
        return eglFailure("making the context current");
    }
    return std::unique_ptr<OffscreenGlContext>(new OffscreenGlContext(display, context));
}

OffscreenGlContext::~OffscreenGlContext() {
    // Released first, because EGL puts off destroying a context while it is current. The calling
    // thread is left with no current context.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void OffscreenGlContext::makeCurrent() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}

} // namespace tavro::platform
