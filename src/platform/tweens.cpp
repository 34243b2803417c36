#include "platform/tweens.h"

#include <cmath>

#include "platform/scene_object.h"

namespace rt {

namespace {
float eased(Ease ease, float t) {
    if (ease == Ease::SineInOut) return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    return t;
}
// A damped oscillation that starts and ends at 0: ten half-waves that die away.
float punchCurve(float t) {
    if (t <= 0 || t >= 1) return 0;
    return std::sin(t * kPi * 5.0f) * (1.0f - t);
}
}  // namespace

int Tweens::scale(SceneObject& target, Vec3 to, float seconds, Ease ease, std::function<void()> onComplete) {
    int h = nextHandle_++;
    tweens_.push_back({h, Ref<SceneObject>(target), false, target.transform().localScale, to,
                       std::max(seconds, 0.0f), 0, ease, std::move(onComplete), false});
    return h;
}

int Tweens::punchScale(SceneObject& target, Vec2 amount, float seconds) {
    int h = nextHandle_++;
    tweens_.push_back({h,
                       Ref<SceneObject>(target),
                       true,
                       target.transform().localScale,
                       {amount.x, amount.y, 0},
                       std::max(seconds, 0.0f),
                       0,
                       Ease::Linear,
                       {},
                       false});
    return h;
}

void Tweens::cancel(int handle) {
    for (Tween& t : tweens_)
        if (t.handle == handle) t.cancelled = true;
}

bool Tweens::running(int handle) const {
    for (const Tween& t : tweens_)
        if (t.handle == handle && !t.cancelled) return true;
    return false;
}

void Tweens::update(float realSeconds) {
    // Completion callbacks start new tweens; those begin with the next update.
    size_t n = tweens_.size();
    std::vector<std::function<void()>> completed;
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        SceneObject* obj = t.target.get();
        if (t.cancelled || !obj) {
            t.cancelled = true;
            continue;
        }
        t.elapsed += realSeconds;
        float f = t.seconds > 0 ? clamp01(t.elapsed / t.seconds) : 1.0f;
        Vec3& s = obj->transform().localScale;
        if (t.punch) {
            float k = punchCurve(f);
            s = {t.from.x + t.to.x * k, t.from.y + t.to.y * k, t.from.z};
        } else {
            s = lerp(t.from, t.to, eased(t.ease, f));
        }
        if (f >= 1.0f) {
            t.cancelled = true;
            if (t.onComplete) completed.push_back(std::move(t.onComplete));
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    for (auto& done : completed) done();
}

}  // namespace rt
