// A user-interface element that pulses: it shrinks by a factor and grows back by the inverse, over and
// over, on real time (so also while the game is paused). Each step scales from the scale it finds,
// not from a stored one. The four pulse components differ only in their PulseStyle.
#pragma once

#include "platform/component.h"

namespace game {

enum class PulseBegins { WhenEnabled, WhenStarted };

struct PulseStyle {
    float shrink;        // factor of the shrink step
    float grow;          // factor of the grow step: the single-precision inverse of `shrink`
    float halfSeconds;   // length of each step
    PulseBegins begins;  // every enabling, or only the first start
    bool resetsScale;    // back to scale 1 before the first step
};

class Pulse : public rt::Component {
public:
    // The shrink step and the grow step; each starts the other when its tween completes.
    void bubbleEffect1();
    void bubbleEffect2();

    void onEnable() override;
    void start() override;

protected:
    explicit Pulse(const PulseStyle& style) : style_(style) {}
    // Where a step keeps its tween's handle; none for a pulse that is never cancelled.
    virtual int* handleOf(int step);

private:
    void begin();
    void scaleBy(float factor, int step, void (Pulse::*then)());

    const PulseStyle& style_;
};

// A pulse that keeps its tweens' handles (`id1` shrink, `id2` grow) and stops when disabled, leaving
// the element at whatever scale it had reached.
class CancellablePulse : public Pulse {
public:
    int id1 = 0;
    int id2 = 0;

    void onDisable() override;

protected:
    using Pulse::Pulse;
    int* handleOf(int step) override { return step == 1 ? &id1 : &id2; }
};

}  // namespace game
