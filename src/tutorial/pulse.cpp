/*
 * Runs a loop of two tweens without any per-frame update: `begin` starts the shrink, and each
 * tween's completion callback starts the opposite step.
 */
#include "tutorial/pulse.h"

#include "platform/ref.h"
#include "platform/world.h"

namespace game {

void Pulse::bubbleEffect1() {
    scaleBy(style_.shrink, 1, &Pulse::bubbleEffect2);
}

void Pulse::bubbleEffect2() {
    scaleBy(style_.grow, 2, &Pulse::bubbleEffect1);
}

void Pulse::onEnable() {
    if (style_.begins == PulseBegins::WhenEnabled) begin();
}

void Pulse::start() {
    if (style_.begins == PulseBegins::WhenStarted) begin();
}

int* Pulse::handleOf(int) {
    return nullptr;
}

void Pulse::begin() {
    if (style_.resetsScale) transform().localScale = rt::Vec3::one();
    bubbleEffect1();
}

void Pulse::scaleBy(float factor, int step, void (Pulse::*then)()) {
    // With `shrink` 0.8 and `grow` 1.25, a scale of 1 goes to 0.8 and back to 1.
    rt::Vec3 to = transform().localScale * factor;
    // The callback outlives nothing: a destroyed pulse reads as none and the cycle ends.
    rt::Ref<Pulse> self(this);
    int handle = world().tweens().scale(object(), to, style_.halfSeconds, rt::Ease::SineInOut, [self, then] {
        if (Pulse* p = self.get()) (p->*then)();
    });
    if (int* slot = handleOf(step)) *slot = handle;
}

// Nothing records which step is running, so both handles are cancelled; the other may be a
// finished tween's or still 0.
void CancellablePulse::onDisable() {
    world().tweens().cancel(id1);
    world().tweens().cancel(id2);
}

}  // namespace game
