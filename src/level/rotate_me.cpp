/*
 * Reads the angle from the preferences on each update, with 0 as the fallback, so a changed
 * setting shows on the next frame.
 */
#include "level/rotate_me.h"

#include "platform/world.h"
#include "progress/keys.h"

namespace game {

void rotate_me::describe(rt::Describer<rotate_me>& d) {
    d.base<rt::Component>();
}

void rotate_me::update() {
    transform().rotate(rt::Vec3::right(), world().prefs().getFloat(key::kRotatespeed, 0.0f));
}

}  // namespace game
