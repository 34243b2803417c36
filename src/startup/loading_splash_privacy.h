// Attached by the consent panel once consent is there: three seconds of game time, then the scene at
// position 1 of the scene list (the main menu).
#pragma once

#include "platform/component.h"

namespace game {

class LoadingSplashPrivacy final : public rt::Component {
    RT_CLASS(LoadingSplashPrivacy)
public:
    static void describe(rt::Describer<LoadingSplashPrivacy>& d);
    void start() override;

private:
    rt::Routine loadScene();
};

}  // namespace game
