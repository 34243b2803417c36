// A plain splash without consent: three seconds of game time, then "Main Menu" by name.
#pragma once

#include "platform/component.h"

namespace game {

class Splash final : public rt::Component {
    RT_CLASS(Splash)
public:
    static void describe(rt::Describer<Splash>& d);
    void start() override;

private:
    rt::Routine loadScene();
};

}  // namespace game
