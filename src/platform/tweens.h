// Scale tweens and punches on real time: they run while the game is paused. Handles are plain ints
// (never 0), cancelled by handle; a cancelled tween leaves the scale where it was.
#pragma once

#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace rt {

class SceneObject;

enum class Ease { Linear, SineInOut };

class Tweens {
public:
    static constexpr float kDefaultPunchSeconds = 1.0f;

    int scale(SceneObject& target, Vec3 to, float seconds, Ease ease = Ease::SineInOut,
              std::function<void()> onComplete = {});
    // A pop: the scale swells on x and y, wobbles a little and settles back where it started. The
    // amount is a strength, not a size: 1.5 swells a card by about a sixth, and however large the
    // amount, the card grows by less than kMostPunchGrowth of its size and shrinks by less than half
    // of that.
    static constexpr float kMostPunchGrowth = 0.3f;
    int punchScale(SceneObject& target, Vec2 amount, float seconds = kDefaultPunchSeconds);
    // The scale the object has when no punch moves it: where its punch started, else its own. The UI
    // hit-tests at it, so a button does not move under the finger while it pops.
    Vec3 restingScale(const SceneObject& target) const;
    void cancel(int handle);
    bool running(int handle) const;
    size_t count() const { return tweens_.size(); }

    // World::tick, step 7.
    void update(float realSeconds);

private:
    // How far a punch of that amount has swelled the scale (a share of it) at a time from 0 to 1.
    static float punchShare(float amount, float t);

    struct Tween {
        int handle;
        Ref<SceneObject> target;
        bool punch;
        Vec3 from, to;  // for a punch, `to` is the amount
        float seconds, elapsed;
        Ease ease;
        std::function<void()> onComplete;
        bool cancelled;
    };
    std::vector<Tween> tweens_;
    int nextHandle_ = 1;
};

}  // namespace rt
