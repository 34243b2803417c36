/*
 * Converts between screen pixels and world space for a camera, and names component fields to their
 * Describer. For points in front of the camera, screenPointToRay and worldToScreenPoint undo each
 * other: both scale by the tangent of half the angle from verticalFieldOfView, so a change to one
 * needs its mirror in the other. Both measure against the whole screen, whatever the viewport.
 */
#include "platform/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/names.h"
#include "platform/physics.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void Camera::describe(Describer<Camera>& d) {
    d.base<Component>()
        .field("fieldOfView", &Camera::fieldOfView)
        .field("keepWidthOfAspect", &Camera::keepWidthOfAspect)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("viewport", &Camera::viewport)
        .field("staticPicture", &Camera::staticPicture)
        .field("staticPictureHeight", &Camera::staticPictureHeight);
}

Camera* Camera::main(const World& world) {
    // The first match in the world's tag order wins; depth plays no part.
    for (const SceneObject* o : world.objectsWithTag(kMainCameraTag)) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

float Camera::verticalFieldOfView(float aspect) const {
    float field = std::clamp(fieldOfView, 1.0f, 179.0f);
    if (keepWidthOfAspect <= 0 || aspect <= 0 || aspect >= keepWidthOfAspect) return field;
    // Widening scales the tangent, not the angle: 60 degrees kept for 16:9 becomes about 75.2 on a
    // 4:3 screen (0.577 * 1.333 = 0.770).
    float tanHalf = std::tan(field * kDegToRad * 0.5f) * keepWidthOfAspect / aspect;
    return std::min(2 * std::atan(tanHalf) * kRadToDeg, 179.0f);
}

Ray Camera::screenPointToRay(Vec2 p) const {
    const Device& dev = const_cast<World&>(world()).device();
    float w = static_cast<float>(dev.screenWidth()), h = static_cast<float>(dev.screenHeight());
    float ndcX = (2.0f * p.x / w) - 1.0f;
    float ndcY = 1.0f - (2.0f * p.y / h);
    float tanHalf = std::tan(verticalFieldOfView(w / h) * kDegToRad * 0.5f);
    // A point on the plane one unit ahead: the screen's centre gives (0, 0, 1), its right edge x =
    // tanHalf * aspect.
    Vec3 local{ndcX * tanHalf * (w / h), ndcY * tanHalf, 1.0f};
    const Transform& t = transform();
    return {t.position(), t.transformDirection(local).normalized()};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
    const Device& dev = const_cast<World&>(world()).device();
    float w = static_cast<float>(dev.screenWidth()), h = static_cast<float>(dev.screenHeight());
    const Transform& t = transform();
    Vec3 local = t.inverseTransformDirection(worldPoint - t.position());
    // At or behind the camera the division below would fail or mirror the point, so the screen's
    // centre stands in and callers must test z.
    if (local.z <= 0) return {w * 0.5f, h * 0.5f, local.z};
    float tanHalf = std::tan(verticalFieldOfView(w / h) * kDegToRad * 0.5f);
    float ndcX = local.x / (local.z * tanHalf * (w / h));
    float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * w, (1.0f - ndcY) * 0.5f * h, local.z};
}

void PostProcessing::describe(Describer<PostProcessing>& d) {
    d.base<Component>();
}

void Sky::describe(Describer<Sky>& d) {
    d.base<Component>();
}

void DirectionalLight::describe(Describer<DirectionalLight>& d) {
    d.base<Component>()
        .field("shadows", &DirectionalLight::shadows)
        .field("intensity", &DirectionalLight::intensity);
}

}  // namespace rt
