// The HUD's map: a camera high above the player draws into the corner of the screen that the map's
// frame covers (whatever the screen's shape), and a beacon on the map's own layer stands over the
// guidance arrow's current target.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class ArrowScript;

class MiniMap final : public rt::Component {
    RT_CLASS(MiniMap)
public:
    static void describe(rt::Describer<MiniMap>& d);

    rt::Ref<rt::Camera> mapCamera;
    rt::Ref<rt::SceneObject> frame;   // the UI object whose rectangle the map fills
    rt::Ref<rt::SceneObject> marker;  // stands over the current target
    float markerHeight = 6;

    void lateUpdate() override;

private:
    // The arrow of the vehicle in play, found again only when the vehicle changes.
    rt::Ref<rt::SceneObject> player_;
    rt::Ref<ArrowScript> arrow_;
};

}  // namespace game
