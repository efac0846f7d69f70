/*
 * Builds a GL program from a vertex and a fragment body and owns its handle. The constructor puts
 * the profile's prefix before both bodies, compiles and links them, and logs what GL reports on
 * failure. The id is set only after a successful link, and zero means there is no program. A GL
 * context must be current for building, use and destruction.
 */
#include "platform/window/GlShader.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/log/Log.h"

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so data() has room even when GL reports no log. GL's length
    // includes the closing zero, which is trimmed below along with line ends.
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view prefix, std::string_view body) {
    GLuint shader = glCreateShader(stage);
    // The views need not end in a zero, so their lengths are passed too. The prefix goes first
    // because #version must precede other code.
    const char* parts[] = {prefix.data(), body.data()};
    const GLint lengths[] = {static_cast<GLint>(prefix.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("shader '" + std::string(name) + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string_view ShaderPrefix(GlProfile profile) {
    // GLSL ES has no default float precision in fragment shaders, so one is declared here.
    return profile == GlProfile::Core33 ? "#version 330 core\n"
                                        : "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
}

GlProgram::GlProgram(std::string_view name, GlProfile profile, std::string_view vertexBody,
                     std::string_view fragmentBody) {
    std::string_view prefix = ShaderPrefix(profile);
    GLuint vs = Compile(name, GL_VERTEX_SHADER, prefix, vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, prefix, fragmentBody);
    // Both stages were compiled before this test, so errors in both are logged in one run.
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            id = program;
        } else {
            Log::Error("shader '" + std::string(name) + "' does not link: " + InfoLog(program, true));
            glDeleteProgram(program);
        }
    }
    // The stages are no longer needed whether or not linking worked; GL keeps an attached shader
    // until its program is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id) glDeleteProgram(id);
}

// The source is left with 0, so its destructor does not delete the program now owned here.
GlProgram::GlProgram(GlProgram&& other) noexcept : id(std::exchange(other.id, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Without this test, a self-move would delete the program being kept.
    if (this != &other) {
        if (id) glDeleteProgram(id);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void GlProgram::Use() const { glUseProgram(id); }

// GL also returns -1 for a name that is not an active uniform, and ignores values set at that
// location.
int GlProgram::Uniform(const char* name) const { return id ? glGetUniformLocation(id, name) : -1; }

}  // namespace engine
