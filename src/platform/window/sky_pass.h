// The sky behind a camera: one triangle over its view, coloured by the direction each pixel looks in,
// drawn before anything else and behind everything (it writes no depth).
#pragma once

#include <string>

#include "platform/window/gl.h"
#include "platform/window/gl_program.h"

namespace rt {

class Camera;
class DirectionalLight;
class Sky;

class SkyPass {
public:
    SkyPass() = default;
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;
    ~SkyPass();

    bool init(std::string& error);
    // Into the bound framebuffer's viewport; the sun's glow stands where `light` shines from (none: no
    // glow).
    void draw(const Sky& sky, const Camera& camera, float aspect, const DirectionalLight* light);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

// The enabled sky on a camera's object, or none.
const Sky* skyOf(const Camera& camera);

}  // namespace rt
