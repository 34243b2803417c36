// Cameras and the directional light as data the renderer draws: field of view, clip planes, order,
// the post-processing switch and the light's shadow mode.
#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace rt {

class World;

class Camera final : public Component {
    RT_CLASS(Camera)
public:
    static void describe(Describer<Camera>& d);
    float fieldOfView = 60;  // vertical, degrees
    // On a screen narrower than this aspect (width over height) the view widens upwards and downwards,
    // so that what a screen of this aspect shows across stays in view: a 3D menu's stage laid out for
    // 16:9 is not cut at the sides on a 4:3 tablet. 0: the vertical field stays as it is.
    float keepWidthOfAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth; the highest is on top
    Color backgroundColor = Color::rgb(150, 190, 230);
    bool clearDepthOnly = false;  // draws over the cameras below it (a HUD camera)
    // The part of the screen it draws into, as shares of the screen (y downwards): a mini-map's corner.
    Rect viewport{0, 0, 1, 1};
    // The layers of mesh renderers it draws, one bit each (MeshRenderer::layer).
    uint32_t cullingMask = ~0u;
    // The scene light's fog: a map seen from high above is drawn clear.
    bool fog = true;
    // Draws what stands still from a picture taken once from straight above and laid flat at
    // `staticPictureHeight`, and only what moves over it: a map's camera high over a city, which sees
    // no difference and saves drawing the city twice a frame.
    bool staticPicture = false;
    float staticPictureHeight = 0;

    // The vertical field of view it draws with on a view of that aspect, in degrees.
    float verticalFieldOfView(float aspect) const;
    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    bool fullScreen() const { return viewport == Rect{0, 0, 1, 1}; }

    // The enabled camera of an active object tagged "MainCamera", or none.
    static Camera* main(const World& world);
    // A ray from the camera through a screen point (pixels, y downwards).
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Where a world point shows on the screen (pixels, y downwards); z is its depth in front of the
    // camera, at or below 0 for a point behind it.
    Vec3 worldToScreenPoint(Vec3 worldPoint) const;
};

// The post-processing pass of a camera: drawn while this component is enabled.
class PostProcessing final : public Component {
    RT_CLASS(PostProcessing)
public:
    static void describe(Describer<PostProcessing>& d);
    float bloom = 0.4f;
    float vignette = 0.3f;
    float saturation = 1.1f;
};

// The sky behind a camera's view, drawn in place of its background colour while this component is
// enabled on the camera's object: a smooth blend from the horizon up to the zenith (and down to the
// ground below the horizon), with a glow round the scene's sun.
class Sky final : public Component {
    RT_CLASS(Sky)
public:
    static void describe(Describer<Sky>& d);
    Color zenith = Color::rgb(38, 64, 128);
    Color horizon = Color::rgb(250, 178, 116);
    Color ground = Color::rgb(70, 62, 74);
    Color sunGlow = Color::rgb(255, 196, 120);
    float sunGlowStrength = 0.8f;
};

enum class ShadowMode { None, Hard, Soft };

class DirectionalLight final : public Component {
    RT_CLASS(DirectionalLight)
public:
    static void describe(Describer<DirectionalLight>& d);
    Color color = Color::rgb(255, 244, 229);
    float intensity = 1.0f;
    ShadowMode shadows = ShadowMode::Soft;
    Color ambient = Color::rgb(110, 120, 140);
    // A share of this light that also shines from the camera onto the faces turned to it: a vehicle
    // seen from behind with the sun ahead of it still shows its colours.
    float viewFill = 0;
    Color fogColor = Color::rgb(170, 200, 230);
    float fogDensity = 0.002f;
};

}  // namespace rt
