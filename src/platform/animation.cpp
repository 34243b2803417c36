/*
 * Plays keyframed transform clips on a scene object and its children, and calls component methods
 * at set times on the way. addClip() puts keys and events in time order, which sampling and event
 * collection rely on. play() marks a clip as playing and resolves its track paths to objects;
 * update() then advances its time, gathers the events passed, writes the pose and fires the events
 * last, so a called method sees the new pose. The counter plays_ links play() and stop() to
 * fire(): when it changes, the rest of that frame's events are dropped.
 */
#include "platform/animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/method_binding.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

namespace {

// A looping clip far shorter than a frame would otherwise fire its events without end in one frame.
constexpr int kMaxWrapsPerFrame = 8;

// The overloads let sampleKeys() serve both kinds of key: linear for vectors, spherical for
// rotations.
Vec3 blend(Vec3 a, Vec3 b, float t) {
    return lerp(a, b, t);
}
Quat blend(Quat a, Quat b, float t) {
    return slerp(a, b, t);
}

// Needs at least one key, sorted by time; sample() checks for empty channels before calling. With
// keys 10 at time 0 and 20 at time 2, t = 0.5 is a quarter of the span and gives 12.5.
template <class V>
V sampleKeys(const std::vector<Keyframe<V>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The returns above leave t between the first and last key, so next is neither begin() nor
    // end() and next - 1 is valid. With two keys at time 1, t = 1 starts from the second, which
    // makes a jump in the value possible.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe<V>& k) { return time < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    return blend(prev->value, next->value, span > 0 ? (t - prev->time) / span : 1.0f);
}

// Stable, so keys that share a time keep their given order and the last of them is the one a jump
// lands on.
template <class V>
void sortKeys(std::vector<Keyframe<V>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

}  // namespace

void Animation::describe(Describer<Animation>& d) {
    d.base<Component>()
        .field("defaultClip", &Animation::defaultClip)
        .names(NameKind::Clip)
        .property("isPlaying", static_cast<bool (Animation::*)() const>(&Animation::isPlaying))
        .method("play", static_cast<void (Animation::*)()>(&Animation::play))
        .method("stop", &Animation::stop);
}

Animation::Entry* Animation::find(std::string_view name) {
    for (Entry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

const Animation::Entry* Animation::find(std::string_view name) const {
    return const_cast<Animation*>(this)->find(name);
}

void Animation::addClip(AnimationClip clip) {
    for (TransformTrack& t : clip.tracks) {
        sortKeys(t.position);
        sortKeys(t.rotation);
        sortKeys(t.scale);
    }
    // An event is found as the clip is added: a method no component of the object has, or one that cannot
    // take the event's argument, is reported now and the event left out.
    std::erase_if(clip.events, [&](const AnimationEvent& ev) {
        for (const auto& c : object().components())
            if (const MethodInfo* m = c->classInfo().method(ev.method); m && takesArgument(*m, ev.argument))
                return false;
        log().error("Animation: no component on \"" + object().path() + "\" has a method \"" + ev.method +
                    "\" that takes " +
                    (ev.argument.isNone() ? std::string("no argument") : ev.argument.describe()) +
                    ", for the event of clip \"" + clip.name + "\"");
        return true;
    });
    // collectEvents() walks this order, so events fire by time, and those at the same time fire as
    // they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // Replacing a clip resets its whole entry: it is no longer playing, its speed is 1 again and
    // its targets are gone until the next play().
    if (Entry* e = find(clip.name)) {
        *e = Entry{std::move(clip), {}, {}, false};
        return;
    }
    // Growing the vector may move the entries, so a reference from state() must not be kept across
    // this.
    clips_.push_back({std::move(clip), {}, {}, false});
}

bool Animation::hasClip(std::string_view name) const {
    return find(name) != nullptr;
}

// With no default and no clips, the empty name is passed on so that play(name) logs the error;
// front() is reached only when there is a clip.
void Animation::play() {
    if (!defaultClip.empty() || clips_.empty()) {
        play(defaultClip);
        return;
    }
    play(clips_.front().clip.name);
}

void Animation::play(std::string_view name) {
    Entry* e = find(name);
    if (!e) {
        log().error("Animation: no clip \"" + std::string(name) + "\" on \"" + object().path() + "\"");
        return;
    }
    // Returns before plays_ changes, so an event that plays the clip already running does not cut
    // off the events after it.
    if (e->state.playing) return;
    for (Entry& other : clips_) other.state.playing = false;
    // Time starts over but speed is kept, so setSpeed() may be called before play().
    e->state.playing = true;
    e->state.time = 0;
    e->fresh = true;
    e->targets.clear();
    for (const TransformTrack& track : e->clip.tracks) {
        SceneObject* target = track.path.empty() ? &object() : object().find(track.path);
        if (!target)
            log().error("Animation: clip \"" + e->clip.name + "\" animates \"" + track.path +
                        "\", which is not under \"" + object().path() + "\"");
        // A missing target is added as well, because sample() pairs targets with tracks by index.
        e->targets.emplace_back(target);
    }
    ++plays_;
}

// The time and the pose stay where they are. The counter goes up even when nothing was playing.
void Animation::stop() {
    for (Entry& e : clips_) e.state.playing = false;
    ++plays_;
}

bool Animation::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Entry& e) { return e.state.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->state.playing;
}

bool Animation::setSpeed(std::string_view name, float speed) {
    Entry* e = find(name);
    if (!e) return false;
    e->state.speed = speed;
    return true;
}

AnimationState& Animation::state(std::string_view name) {
    Entry* e = find(name);
    RT_CHECK(e, "Animation on \"" + object().path() + "\" has no clip \"" + std::string(name) + "\"");
    return e->state;
}

// The start is left out so that an event on a frame boundary fires once: at 0.1 it belongs to the
// step from 0 to 0.1, not to the step from 0.1 to 0.2. Events are copied, so a called method may
// replace the clip while fire() works through them.
void Animation::collectEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                              std::vector<AnimationEvent>& out) {
    for (const AnimationEvent& ev : clip.events)
        if ((ev.time > from || (includeFrom && ev.time == from)) && ev.time <= to) out.push_back(ev);
}

void Animation::update() {
    auto playing = std::find_if(clips_.begin(), clips_.end(), [](const Entry& e) { return e.state.playing; });
    if (playing == clips_.end()) return;
    Entry& e = *playing;
    AnimationState& s = e.state;
    const float length = std::max(e.clip.length, 0.0f);
    float from = s.time;
    float to = from + world().clock().deltaTime() * std::max(s.speed, 0.0f);
    bool includeFrom = std::exchange(e.fresh, false);

    std::vector<AnimationEvent> due;
    if (e.clip.loop && length > 0) {
        // Each pass finishes one round. With length 1, time 0.8 and a step of 0.5, to is 1.3:
        // events after 0.8 up to 1 are collected, then the new round collects from 0 to 0.3, now
        // including those at 0.
        for (int wraps = 0; to >= length && wraps < kMaxWrapsPerFrame; ++wraps) {
            collectEvents(e.clip, from, length, includeFrom, due);
            to -= length;
            from = 0;
            includeFrom = true;
        }
        // Matters only when the limit on wraps was reached. With length 0.01 and to at 0.105,
        // eight wraps leave 0.025 and this leaves 0.005; the events of the two skipped rounds do
        // not fire.
        to = std::fmod(to, length);
        collectEvents(e.clip, from, to, includeFrom, due);
        s.time = to;
    } else {
        to = std::min(to, length);
        collectEvents(e.clip, from, to, includeFrom, due);
        s.time = to;
        // Cleared before the events fire, so an event at the clip's end can start the same clip
        // again with play(). The end pose is still sampled below.
        if (to >= length) s.playing = false;
    }
    sample(e);
    // Nothing may use e after this call, since the methods it runs can add clips and move the
    // entries.
    if (!due.empty()) fire(due);
}

// The check on the targets' size covers a clip set playing through state() without play(), which
// has no targets yet.
void Animation::sample(Entry& e) const {
    for (size_t i = 0; i < e.clip.tracks.size() && i < e.targets.size(); ++i) {
        SceneObject* target = e.targets[i].get();
        if (!target) continue;
        const TransformTrack& track = e.clip.tracks[i];
        Transform& t = target->transform();
        if (!track.position.empty()) {
            Vec3 p = sampleKeys(track.position, e.state.time);
            // A UI object is placed by its rectangle: its position keys move it from its anchors.
            if (RectTransform* rect = target->getComponent<RectTransform>())
                rect->anchoredPosition = {p.x, p.y};
            else
                t.localPosition = p;
        }
        if (!track.rotation.empty()) t.localRotation = sampleKeys(track.rotation, e.state.time);
        if (!track.scale.empty()) t.localScale = sampleKeys(track.scale, e.state.time);
    }
}

void Animation::fire(const std::vector<AnimationEvent>& events) {
    const uint64_t plays = plays_;
    for (const AnimationEvent& ev : events) {
        // An earlier event may have restarted or stopped playback, or switched this component off.
        if (plays_ != plays || !isActiveAndEnabled()) return;
        const auto& components = object().components();
        const size_t count = components.size();  // components an event adds do not hear it
        // Goes by index and checks the size again each time, because a called method may add or
        // remove components. All components with a fitting method are called, not just the first.
        for (size_t i = 0; i < count && i < components.size(); ++i) {
            Component& c = *components[i];
            const MethodInfo* m = c.destroyed() ? nullptr : c.classInfo().method(ev.method);
            if (m && takesArgument(*m, ev.argument)) world().callMethod(c, *m, ev.argument);
        }
    }
}

}  // namespace rt
