#pragma once

#include <string>
#include <string_view>

#include "platform/window/WindowOptions.h"

namespace engine {

/// The first lines of every shader for a profile: the version, and for ES the default float
/// precision. Shader bodies are written in the common subset of GLSL 3.30 and GLSL ES 3.00.
std::string_view ShaderPrefix(GlProfile profile);

/// A linked vertex + fragment program. Compile and link errors are logged with the program's
/// name and the driver's message, and leave it invalid (drawing with it draws nothing).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string_view name, GlProfile profile, std::string_view vertexBody, std::string_view fragmentBody);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool IsValid() const { return id != 0; }
    unsigned Id() const { return id; }
    void Use() const;
    /// -1 when the program has no such uniform (the driver may drop unused ones).
    int Uniform(const char* name) const;

private:
    unsigned id = 0;
};

}  // namespace engine
