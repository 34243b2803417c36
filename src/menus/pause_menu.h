// PauseMenu: the "Pause" scene's screen, a break on the way to play. The player goes on to vehicle
// selection or home to the main menu; the back key goes home too.
#pragma once

#include "platform/component.h"

namespace game {

class PauseMenu final : public rt::Component {
    RT_CLASS(PauseMenu)
public:
    static void describe(rt::Describer<PauseMenu>& d);

    void awake() override;
    void update() override;

    void OnContinue();
    void OnHome();
};

}  // namespace game
