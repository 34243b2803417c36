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
    // The scale overshoots by `amount` on x and y, wobbles and settles back where it started.
    int punchScale(SceneObject& target, Vec2 amount, float seconds = kDefaultPunchSeconds);
    void cancel(int handle);
    bool running(int handle) const;
    size_t count() const { return tweens_.size(); }

    // World::tick, step 7.
    void update(float realSeconds);

private:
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
