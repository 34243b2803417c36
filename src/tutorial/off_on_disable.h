// Switches a companion object off whenever this one is switched off (also through a parent).
#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class OffOnDisable final : public rt::Component {
    RT_CLASS(OffOnDisable)
public:
    static void describe(rt::Describer<OffOnDisable>& d);

    rt::Ref<rt::SceneObject> OffObj;

    void onDisable() override;
};

}  // namespace game
