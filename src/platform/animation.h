// Animation: transform clips played by name on an object and its children. Clips are sampled in the
// component's own update (step 4 of the frame) on scaled game time, so a frozen game holds its pose.
// Events on a clip's timeline call a described method, by name, on the components of the same object;
// each is found as its clip is added, so the object's receiving components come first.
// Position keys of a UI object (one with a RectTransform) move its anchored position, in canvas units.
//
//     auto& anim = object.addComponent<Animation>();
//     anim.addClip({.name = "Open", .length = 0.5f, .tracks = {{.path = "Door", .rotation = {...}}}});
//     anim.play("Open");
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/value.h"

namespace rt {

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
};

// Keys of one object: the animated object itself (empty path) or a child by path ("Doors/Left").
// Each channel is optional; between keys values are interpolated, outside them the end key holds.
struct TransformTrack {
    std::string path;
    std::vector<Keyframe<Vec3>> position;
    std::vector<Keyframe<Quat>> rotation;
    std::vector<Keyframe<Vec3>> scale;
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    Value argument;  // none for a method without an argument
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<TransformTrack> tracks;
    std::vector<AnimationEvent> events;
};

// The playback of one clip: where it is on its timeline and how fast it runs (1: as authored).
struct AnimationState {
    float time = 0;
    float speed = 1;
    bool playing = false;
};

class Animation final : public Component {
    RT_CLASS(Animation)
public:
    static void describe(Describer<Animation>& d);

    // The clip play() starts; when empty, the first clip added.
    std::string defaultClip;

    // Replaces a clip of the same name. An event that no component of the object can take is an error in
    // the log here, and is left out.
    void addClip(AnimationClip clip);
    bool hasClip(std::string_view name) const;

    // Starts the clip from its beginning and stops any other; a clip that is playing already goes on.
    // An unknown name is an error in the log and changes nothing.
    void play();
    void play(std::string_view name);
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // False (and nothing changes) when there is no such clip. A speed below 0 holds the clip still.
    bool setSpeed(std::string_view name, float speed);
    // Checked: the clip must exist.
    AnimationState& state(std::string_view name);

    void update() override;

private:
    struct Entry {
        AnimationClip clip;
        AnimationState state;
        std::vector<Ref<SceneObject>> targets;  // one per track, found when the clip starts
        bool fresh = false;                     // not sampled since it started: events at 0 are due
    };
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    void sample(Entry& e) const;
    // Events with a time in [from, to] (from itself only when `includeFrom`).
    static void collectEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                              std::vector<AnimationEvent>& out);
    void fire(const std::vector<AnimationEvent>& events);

    std::vector<Entry> clips_;
    uint64_t plays_ = 0;  // tells an event that restarted or stopped playback from one that did not
};

}  // namespace rt
