/*
 * Compiles a vertex and a fragment stage, links them and gives the program to a move-only owner
 * that deletes it. Each stage goes through compileStage(), and a failing step deletes the GL
 * objects still held and returns the driver's log through buildFailure(). A handle of 0 marks an
 * owner with nothing to delete, the state a move leaves behind.
 */
#include "Platform/Backends/GlProgram.h"

#include "Platform/Base/TextFormat.h"

#include <epoxy/gl.h>

#include <optional>
#include <utility>

namespace tavro::platform {
namespace {

// The driver's log of a shader or a program, without its terminating zero.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length: a log of 5 characters reports 6, and no log
    // reports 0.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        GLsizei written = 0;
        (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, &written, log.data());
        // The written count leaves out the zero, so the 6 bytes shrink to 5 characters.
        log.resize(static_cast<std::size_t>(written));
    }
    return log;
}

Failure buildFailure(std::string_view name, std::string_view step, const std::string& log) {
    Outcome<std::string> text = formatText("shader program %s: %s failed: %s", {name, step, log});
    // If formatting fails, the bare log is still reported.
    return Failure{0, text ? text.value() : std::string(log)};
}

Outcome<GLuint> compileStage(std::string_view name, GLenum stage, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The explicit length is needed because a string_view need not end in a zero.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log has to be read before the shader is deleted.
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        return buildFailure(
            name, stage == GL_VERTEX_SHADER ? "compiling the vertex stage" : "compiling the fragment stage",
            log);
    }
    return shader;
}

} // namespace

Outcome<GlProgram> GlProgram::build(std::string_view name, std::string_view vertexSource,
                                    std::string_view fragmentSource) {
    Outcome<GLuint> vertex = compileStage(name, GL_VERTEX_SHADER, vertexSource);
    if (!vertex) {
        return vertex.failure();
    }
    Outcome<GLuint> fragment = compileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The vertex stage is not attached to a program yet, so it must be deleted here.
        glDeleteShader(vertex.value());
        return fragment.failure();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    glLinkProgram(program);
    // Linking is over, so the stages are no longer needed whether it succeeded or not. A deleted
    // shader lives on while attached, so detaching first lets both go at once.
    glDetachShader(program, vertex.value());
    glDetachShader(program, fragment.value());
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = infoLog(program, true);
        glDeleteProgram(program);
        return buildFailure(name, "linking", log);
    }
    return GlProgram(program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : handle_(std::exchange(other.handle_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this check, a self-move would delete the program and keep its dead handle.
    if (this != &other) {
        if (handle_ != 0) {
            glDeleteProgram(handle_);
        }
        handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
}

GlProgram::~GlProgram() {
    if (handle_ != 0) {
        glDeleteProgram(handle_);
    }
}

int GlProgram::uniformLocation(const char* name) const {
    return glGetUniformLocation(handle_, name);
}

} // namespace tavro::platform
