#include "platform/window/sky_pass.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/scene_object.h"
#include "platform/window/shaders.h"

namespace rt {

namespace {
void setColor(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}
void setVector(GLint location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
}  // namespace

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::init(std::string& error) {
    if (!program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::draw(const Sky& sky, const Camera& camera, float aspect, const DirectionalLight* light) {
    const Transform& t = camera.transform();
    // The scene's own vertical view (a camera may keep a wider screen's width), so the horizons meet.
    float tanHalf = std::tan(std::clamp(camera.verticalFieldOfView(aspect), 1.0f, 179.0f) * kDegToRad * 0.5f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    // A pixel's direction is forward + x * right + y * up, with x and y from -1 to 1 across the view.
    setVector(program_.uniform("uForward"), t.forward());
    setVector(program_.uniform("uRight"), t.right() * (tanHalf * aspect));
    setVector(program_.uniform("uUp"), t.up() * tanHalf);
    setColor(program_.uniform("uZenith"), sky.zenith);
    setColor(program_.uniform("uHorizon"), sky.horizon);
    setColor(program_.uniform("uGround"), sky.ground);
    setColor(program_.uniform("uSunGlow"), sky.sunGlow);
    glUniform1f(program_.uniform("uSunStrength"), light ? std::max(sky.sunGlowStrength, 0.0f) : 0.0f);
    setVector(program_.uniform("uToSun"), light ? -light->transform().forward() : Vec3::up());
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

const Sky* skyOf(const Camera& camera) {
    const Sky* s = camera.object().getComponent<Sky>();
    return s && s->enabled() ? s : nullptr;
}

}  // namespace rt
