// The city's whole map, opened by tapping the HUD's small one: a camera high over the middle of the city
// draws the streets, the route and the marks into the panel, while the level stands paused as the
// device's background pauses it (no pause menu, no ad); closing it, or the back key, plays on.
#pragma once

#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class FullMap final : public rt::Component {
    RT_CLASS(FullMap)
public:
    static void describe(rt::Describer<FullMap>& d);

    rt::Ref<rt::SceneObject> panel;  // shown while the map is open
    rt::Ref<rt::SceneObject> view;   // the UI object whose rectangle the camera fills
    rt::Ref<rt::Camera> mapCamera;
    std::vector<rt::Ref<rt::SceneObject>> hidden;  // the HUD's elements, put away while the map is open
    rt::Vec3 centre;                               // of the city, at road height
    rt::Vec2 halfSize{1, 1};                       // of the city, x and z
    float height = 600;                            // of the camera over the city
    bool isOpen = false;

    void OpenMap();
    void CloseMap();

    void start() override;
    void lateUpdate() override;

private:
    void aim();
    std::vector<rt::Ref<rt::SceneObject>> putAway_;
};

}  // namespace game
