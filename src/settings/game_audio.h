// GameAudio: its audio object outlives scene changes (the start-up scene's sting carries on into the
// main menu). It does not look for an earlier copy, so it belongs on a scene that loads once a run.
#pragma once

#include "platform/component.h"

namespace game {

class GameAudio final : public rt::Component {
    RT_CLASS(GameAudio)
public:
    static void describe(rt::Describer<GameAudio>& d);
    void start() override;
};

}  // namespace game
