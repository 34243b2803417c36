/*
 * Asks the scene service, at start, to keep this component's object alive.
 */
#include "settings/game_audio.h"

#include "platform/world.h"

namespace game {

void GameAudio::describe(rt::Describer<GameAudio>& d) {
    d.base<rt::Component>();
}

void GameAudio::start() {
    world().scenes().keepAlive(object());
}

}  // namespace game
