#pragma once

#include "Platform/Base/Failure.h"

#include <string>
#include <string_view>

namespace tavro::platform {

// A linked GLSL program of a vertex and a fragment stage. A stage that fails to compile or a program that
// fails to link is a failure whose message names the program and the stage and carries the driver's log.
class GlProgram {
public:
    static Outcome<GlProgram> build(std::string_view name, std::string_view vertexSource,
                                    std::string_view fragmentSource);
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();

    unsigned handle() const { return handle_; }
    // -1 when the program has no such uniform (the driver may have dropped an unused one).
    int uniformLocation(const char* name) const;

private:
    explicit GlProgram(unsigned handle) : handle_(handle) {}
    unsigned handle_ = 0;
};

} // namespace tavro::platform
