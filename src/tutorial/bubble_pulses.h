// The four pulse components of the user interface, each a Pulse with its own style.
#pragma once

#include "tutorial/pulse.h"

namespace game {

// The family's model: 2 % smaller and back, 0.2 s each way, from each enabling.
class BubbleFastMine final : public CancellablePulse {
    RT_CLASS(BubbleFastMine)
public:
    static void describe(rt::Describer<BubbleFastMine>& d);
    BubbleFastMine();
};

// As BubbleFastMine, but snaps back to scale 1 first (the chosen level's button).
class BubbleFast final : public CancellablePulse {
    RT_CLASS(BubbleFast)
public:
    static void describe(rt::Describer<BubbleFast>& d);
    BubbleFast();
};

// A slow, deep pulse: 12 % over 0.6 s each way.
class bubbleEffectBig final : public CancellablePulse {
    RT_CLASS(bubbleEffectBig)
public:
    static void describe(rt::Describer<bubbleEffectBig>& d);
    bubbleEffectBig();
};

// 10 % over 0.6 s, started once when it first starts; it pulses on even when disabled (the timer text).
class bubbleEffect final : public Pulse {
    RT_CLASS(bubbleEffect)
public:
    static void describe(rt::Describer<bubbleEffect>& d);
    bubbleEffect();
};

}  // namespace game
