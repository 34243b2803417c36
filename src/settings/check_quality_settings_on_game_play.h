// CheckQualitySettingsOnGamePlay: a level applies the stored sound, music and graphics settings to its
// own objects once, when it starts: its sound and music on or off, and its sun's shadows.
#pragma once

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene_object.h"

namespace game {

class CheckQualitySettingsOnGamePlay final : public rt::Component {
    RT_CLASS(CheckQualitySettingsOnGamePlay)
public:
    static void describe(rt::Describer<CheckQualitySettingsOnGamePlay>& d);
    static rt::Ref<CheckQualitySettingsOnGamePlay> instance;

    rt::Ref<rt::DirectionalLight> directionalLight;
    rt::Ref<rt::SceneObject> soundSource;
    rt::Ref<rt::SceneObject> musicSource;

    void CheckSettings();
    void start() override;
};

}  // namespace game
