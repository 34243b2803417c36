// The visible guidance arrow of the route the vehicle's ArrowCollider keeps: it turns towards the current
// route point every frame.
#pragma once

#include "level/arrow_collider.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class Arrow final : public rt::Component {
    RT_CLASS(Arrow)
public:
    static void describe(rt::Describer<Arrow>& d);

    rt::Ref<rt::SceneObject> arrowCollider;
    rt::Ref<ArrowCollider> arrowColliderScript;

    void start() override;
    void update() override;
};

}  // namespace game
