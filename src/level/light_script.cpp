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
    invokeRepeating("SwitchLights", repeatTime, repeatTime);
}

void LightScript::SwitchLights() {
    isOn = !isOn;
    for (auto& l : LightArray) l->setActive(isOn);
    for (auto& l : RedLightArray) l->setActive(!isOn);
    for (auto& l : YellowLightArray) l->setActive(isOn);
}

}  // namespace game
