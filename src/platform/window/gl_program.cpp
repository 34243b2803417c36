/*
 * Turns a pair of GLSL sources into a linked program and hands out its uniform locations. Building
 * compiles the vertex source, then the fragment source, and links the two; a failed link sets the
 * stored id back to 0. It all needs the GL context current, and uniforms can be looked up only
 * after a successful build.
 */
#include "platform/window/gl_program.h"

#include <algorithm>
#include <vector>

#include "platform/window/shaders.h"

namespace rt {

namespace {
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    // The prelude goes first because GLSL wants its #version line ahead of other code. The null
    // lengths below mean that both strings end in a zero.
    const char* parts[] = {shaders::prelude(glApi()), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string why;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string("shader ") + name + ": " + why;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("shader ") + name + ": " + log;
        glDeleteProgram(id_);
        id_ = 0;
        return false;
    }
    return true;
}

// A name the program lacks is cached too, as -1, which the glUniform calls silently ignore.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it == uniforms_.end()) it = uniforms_.emplace(name, glGetUniformLocation(id_, name)).first;
    return it->second;
}

}  // namespace rt
