#include "level/light_script.h"

namespace game {

void LightScript::describe(rt::Describer<LightScript>& d) {
    d.base<rt::Component>()
        .field("LightArray", &LightScript::LightArray)
        .field("RedLightArray", &LightScript::RedLightArray)
        .field("YellowLightArray", &LightScript::YellowLightArray)
        .field("repeatTime", &LightScript::repeatTime)
        .field("isOn", &LightScript::isOn)
        .method("SwitchLights", &LightScript::SwitchLights);
}

void LightScript::start() {
    invokeRepeating(&LightScript::SwitchLights, repeatTime, repeatTime);
}

void LightScript::SwitchLights() {
    isOn = !isOn;
    // A light that has gone from the scene must not stop the rest of the bar from blinking.
    auto setAll = [](std::vector<rt::Ref<rt::SceneObject>>& group, bool active) {
        for (auto& l : group)
            if (rt::SceneObject* light = l.get()) light->setActive(active);
    };
    setAll(LightArray, isOn);
    setAll(RedLightArray, !isOn);
    setAll(YellowLightArray, isOn);
}

}  // namespace game
