/*
 * Polls a stored flag in each update and, while it is 1, moves the object along its own x axis and
 * keeps its clip playing.
 */
#include "tutorial/play_animation.h"

#include "platform/animation.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace game {

namespace {
constexpr float kUnitsPerSecond = 1.5f;
constexpr float kClipSpeed = 1.5f;
}  // namespace

void Play_animation::describe(rt::Describer<Play_animation>& d) {
    d.base<rt::Component>().ownClips({std::string(kClip)});
}

// Both problems share the one flag, so whichever comes first silences the other.
void Play_animation::reportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    log().error("Play_animation: \"" + object().path() + "\" " + problem);
}

void Play_animation::update() {
    if (world().prefs().getInt(key::kTake001) != 1) return;
    // A 0.02 s frame moves it 0.03 units. This precedes the Animation check, so an object without
    // one still moves.
    transform().translate({kUnitsPerSecond * world().clock().deltaTime(), 0, 0}, rt::Space::Self);
    rt::Animation* animation = getComponent<rt::Animation>();
    if (!animation) {
        reportOnce("has no Animation");
        return;
    }
    animation->play();
    if (!animation->setSpeed(kClip, kClipSpeed))
        reportOnce("has no animation clip \"" + std::string(kClip) + "\"");
}

}  // namespace game
