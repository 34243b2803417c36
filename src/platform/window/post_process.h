// The post-processing pass: a camera with its PostProcessing switched on draws into an off-screen
// image, which is then laid on the screen with bloom, saturation and a vignette.
#pragma once

#include <string>

#include "platform/window/gl.h"
#include "platform/window/gl_program.h"
#include "platform/window/offscreen_target.h"

namespace rt {

class PostProcessing;

class PostProcess {
public:
    PostProcess() = default;
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;
    ~PostProcess();

    bool init(std::string& error);
    // Binds the off-screen image, sized to the screen.
    void begin(int width, int height);
    // Draws the image onto `target` with the effect's settings.
    void finish(GLuint target, const PostProcessing& effect, int width, int height);

private:
    GlProgram program_;
    OffscreenTarget image_;
    GLuint vao_ = 0;
};

}  // namespace rt
