/*
 * Redirects a camera's drawing into an off-screen image and lays that image over the target with
 * one triangle. A successful init comes first, then begin, the camera's drawing and finish for
 * each use; finish leaves the target bound.
 */
#include "platform/window/post_process.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/window/shaders.h"

namespace rt {

PostProcess::~PostProcess() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostProcess::init(std::string& error) {
    if (!program_.build("post", shaders::kPostVertex, shaders::kPostFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void PostProcess::begin(int width, int height) {
    image_.begin(width, height);
}

void PostProcess::finish(GLuint target, const PostProcessing& effect, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    // Unit 0 is chosen before makeMipmaps because that call leaves the image bound there, where
    // uScene reads it.
    glActiveTexture(GL_TEXTURE0);
    image_.makeMipmaps();  // the blurred levels are the bloom's source
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glUniform1i(program_.uniform("uScene"), 0);
    glUniform1f(program_.uniform("uBloom"), effect.bloom);
    glUniform1f(program_.uniform("uVignette"), effect.vignette);
    glUniform1f(program_.uniform("uSaturation"), effect.saturation);
    glBindVertexArray(vao_);
    // No attributes are set up, but a core profile context refuses to draw without a vertex array
    // bound, hence the empty one.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace rt
