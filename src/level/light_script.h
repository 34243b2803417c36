// Blinking light groups: every `repeatTime` seconds the red group swaps with the other two.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class LightScript final : public rt::Component {
    RT_CLASS(LightScript)
public:
    static void describe(rt::Describer<LightScript>& d);

    std::vector<rt::Ref<rt::SceneObject>> LightArray;
    std::vector<rt::Ref<rt::SceneObject>> RedLightArray;
    std::vector<rt::Ref<rt::SceneObject>> YellowLightArray;
    float repeatTime = 0.5f;
    bool isOn = false;

    void SwitchLights();
    void start() override;
};

}  // namespace game
