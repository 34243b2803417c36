// MainMenuScripts: a single play handler that makes the first ad rotation's call and goes to the
// "Pause" scene, loaded in the background with no window; it takes over as soon as it is built.
#pragma once

#include "platform/component.h"

namespace game {

class MainMenuScripts final : public rt::Component {
    RT_CLASS(MainMenuScripts)
public:
    static void describe(rt::Describer<MainMenuScripts>& d);

    void MainMenuPlay();
};

}  // namespace game
