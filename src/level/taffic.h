// A scripted car that drives straight ahead and, while it is inside a "signal" zone, swings towards the
// heading of its goal object (90° about the vertical axis); leaving the zone keeps the heading reached.
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class Taffic final : public rt::Component {
    RT_CLASS(Taffic)
public:
    static void describe(rt::Describer<Taffic>& d);

    float speed = 0;  // units per second
    bool turn = false;
    rt::Ref<rt::SceneObject> tempobj;

    void start() override;
    void update() override;
    void onTriggerEnter(rt::Collider& other) override;
    void onTriggerExit(rt::Collider& other) override;
};

}  // namespace game
