/*
 * Animates object scales from one list: scale and punchScale append an entry with the scale at
 * that moment, and update advances it, writes localScale and drops it when done. Each write is
 * worked out from the stored start, so steps do not add up errors. The cancelled flag also marks
 * finished entries and those whose target is gone, which is why running and restingScale skip
 * them.
 */
#include "platform/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_object.h"

namespace rt {

namespace {
float eased(Ease ease, float t) {
    // Runs from 0 to 1, slow at both ends: a quarter of the way through it has reached about 0.15.
    if (ease == Ease::SineInOut) return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    return t;
}
// A quick swell and two and a half dying wobbles, from 0 back to 0; its first peak is 1 and it dips
// below 0 by about a third of that.
constexpr float kWobbles = 2.5f;
constexpr float kDamping = 4.0f;
float rawPunch(float t) {
    return std::exp(-kDamping * t) * std::sin(2 * kPi * kWobbles * t) * (1.0f - t);
}
float punchCurve(float t) {
    if (t <= 0 || t >= 1) return 0;
    // Found once, on the first call, by sampling in steps of a thousandth; dividing by it makes
    // the first peak about 1.
    static const float peak = [] {
        float most = 0;
        for (int i = 1; i < 1000; ++i) most = std::max(most, rawPunch(static_cast<float>(i) / 1000));
        return most;
    }();
    return rawPunch(t) / peak;
}
// Larger amounts swell more, but ever less so: the growth nears kMostPunchGrowth and never passes it.
float punchGrowth(float amount) {
    // An amount of 1.5 gives 0.3 * (1 - e^-0.75), about 0.16; doubling it to 3 gives just 0.23.
    float grown = Tweens::kMostPunchGrowth * (1.0f - std::exp(-std::fabs(amount) / 2.0f));
    return amount < 0 ? -grown : grown;
}
}  // namespace

float Tweens::punchShare(float amount, float t) {
    return punchGrowth(amount) * punchCurve(t);
}

Vec3 Tweens::restingScale(const SceneObject& target) const {
    for (const Tween& t : tweens_)
        if (t.punch && !t.cancelled && t.target.get() == &target) return t.from;
    return target.transform().localScale;
}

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
    // Only marks the entry, which leaves the list at the next update; its completion callback is
    // not called.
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
            // At f = 1 the punch share is 0, so the scale lands exactly on the stored start.
            s = {t.from.x * (1 + punchShare(t.to.x, f)), t.from.y * (1 + punchShare(t.to.y, f)), t.from.z};
        } else {
            s = lerp(t.from, t.to, eased(t.ease, f));
        }
        if (f >= 1.0f) {
            t.cancelled = true;
            if (t.onComplete) completed.push_back(std::move(t.onComplete));
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.cancelled; });
    // Called last: a callback may append to the list, which could move the entries while the loop
    // holds a reference to one.
    for (auto& done : completed) done();
}

}  // namespace rt
