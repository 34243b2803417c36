/*
 * Redirects a camera's drawing into a texture and then draws that texture over the target through
 * the post shader. After one successful init, each use is begin, the scene's own drawing, then
 * finish, with the GL context current. The colour texture and depth buffer are kept between frames
 * and given new storage only when the size changes.
 */
#include "platform/window/post_process.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/window/shaders.h"

namespace rt {

PostProcess::~PostProcess() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostProcess::init(std::string& error) {
    if (!program_.build("post", shaders::kPostVertex, shaders::kPostFragment, error)) return false;
    // Core OpenGL won't draw without a vertex array bound. This one has no attributes enabled, so
    // the vertex shader gets no buffer data.
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostProcess::begin(int width, int height) {
    if (!framebuffer_ || width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenTextures(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        glBindTexture(GL_TEXTURE_2D, color_);
        // Null pixels only reserve storage. Nothing here clears the image, so the caller must do
        // so before drawing.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The minifying filter reads mipmaps, and the texture is incomplete until its smaller
        // levels exist.
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
}

void PostProcess::finish(GLuint target, const PostProcessing& effect, int width, int height) {
    // Leaving the off-screen framebuffer first matters: sampling a texture while drawing into it
    // is undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glGenerateMipmap(GL_TEXTURE_2D);  // the blurred levels are the bloom's source
    // These stay off afterwards, so later drawing must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniform1i(program_.uniform("uScene"), 0);
    glUniform1f(program_.uniform("uBloom"), effect.bloom);
    glUniform1f(program_.uniform("uVignette"), effect.vignette);
    glUniform1f(program_.uniform("uSaturation"), effect.saturation);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace rt
