/*
 * Defines four pulse components that differ in the PulseStyle each constructor hands to its base
 * class, which does the pulsing. Each describe function registers bubbleEffect1 and bubbleEffect2
 * so that they can be found by name.
 */
#include "tutorial/bubble_pulses.h"

namespace game {

namespace {
// In each style the second factor is the reciprocal of the first, here 1 / 0.98 = 1.0204082, so
// shrinking and growing cancel out. Changing one factor means changing the other to match.
constexpr PulseStyle kBubbleFastMine{0.98f, 1.0204082f, 0.2f, PulseBegins::WhenEnabled, false};
constexpr PulseStyle kBubbleFast{0.98f, 1.0204082f, 0.2f, PulseBegins::WhenEnabled, true};
constexpr PulseStyle kBubbleEffectBig{0.88f, 1.1363636f, 0.6f, PulseBegins::WhenEnabled, false};
constexpr PulseStyle kBubbleEffect{0.9f, 1.1111112f, 0.6f, PulseBegins::WhenStarted, false};

// Fits the types derived from CancellablePulse, which have id1 and id2; bubbleEffect derives from
// Pulse and lists its methods itself.
template <class T>
void describeCancellable(rt::Describer<T>& d) {
    d.template base<rt::Component>()
        .field("id1", &T::id1)
        .field("id2", &T::id2)
        .method("bubbleEffect1", &T::bubbleEffect1)
        .method("bubbleEffect2", &T::bubbleEffect2);
}
}  // namespace

BubbleFastMine::BubbleFastMine() : CancellablePulse(kBubbleFastMine) {}
void BubbleFastMine::describe(rt::Describer<BubbleFastMine>& d) {
    describeCancellable(d);
}

BubbleFast::BubbleFast() : CancellablePulse(kBubbleFast) {}
void BubbleFast::describe(rt::Describer<BubbleFast>& d) {
    describeCancellable(d);
}

bubbleEffectBig::bubbleEffectBig() : CancellablePulse(kBubbleEffectBig) {}
void bubbleEffectBig::describe(rt::Describer<bubbleEffectBig>& d) {
    describeCancellable(d);
}

bubbleEffect::bubbleEffect() : Pulse(kBubbleEffect) {}
void bubbleEffect::describe(rt::Describer<bubbleEffect>& d) {
    d.base<rt::Component>()
        .method("bubbleEffect1", &bubbleEffect::bubbleEffect1)
        .method("bubbleEffect2", &bubbleEffect::bubbleEffect2);
}

}  // namespace game
