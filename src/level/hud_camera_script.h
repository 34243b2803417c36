// The level HUD's state that the rest of the level reaches through its static instance: the crash and
// completion flags the mission raises, the seconds left, whether the siren may start and whether the
// clock runs. The HUD's clock, outcome check, pause menu and exit dialog build on this component.
#pragma once

#include "platform/component.h"
#include "platform/audio.h"
#include "platform/ref.h"

namespace game {

class HudCameraScript final : public rt::Component {
    RT_CLASS(HudCameraScript)
public:
    static void describe(rt::Describer<HudCameraScript>& d);
    static rt::Ref<HudCameraScript> instance;

    bool gameOver = false;
    bool endPosition = false;
    float mytime = 0;
    rt::Ref<rt::AudioSource> source;
    bool isSiren = false;
    bool GameStart = false;

    void awake() override;
};

}  // namespace game
