/*
 * Adds up game-clock time each frame and destroys its own object in the first update where the
 * total reaches the limit.
 */
#include "level/destroy_timer_controller.h"

#include "platform/world.h"

namespace game {

void DestroyTimerController::describe(rt::Describer<DestroyTimerController>& d) {
    d.base<rt::Component>()
        .field("destroyAfter", &DestroyTimerController::destroyAfter)
        .field("timer", &DestroyTimerController::timer);
}

void DestroyTimerController::update() {
    timer += world().clock().deltaTime();
    if (destroyAfter <= timer) world().destroy(object());
}

}  // namespace game
