// A linked GLSL program with its uniforms looked up by name once. The sources are compiled after the
// prelude of the current context's API.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/window/gl.h"

namespace rt {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the compiler's message.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace rt
