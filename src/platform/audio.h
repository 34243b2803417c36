// Audio: sources on scene objects and the listener's volume. The back end plays them; the silent one
// (headless runs) keeps the same state, so a source "is playing" for its clip's length at its pitch,
// and its voices' pitches as a sound card would play them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/component.h"

namespace rt {

struct AudioClipData {
    std::string name;
    std::string path;  // empty when the clip has no file
    float length = 1;  // seconds at a pitch of 1
};
using AudioClip = std::shared_ptr<const AudioClipData>;

template <>
struct ValueTraits<AudioClip> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value get(const AudioClip& c) { return c ? c->name : std::string(); }
    static bool set(AudioClip&, const Value&) { return false; }
};

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void playOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Called once a frame: volumes, mutes and pitches that changed, finished voices.
    virtual void update() = 0;
    virtual void forget(AudioSource& source) = 0;
    // The app in the background: every voice holds where it is, and sounds that start meanwhile wait too.
    virtual void setPaused(bool /*paused*/) {}
    // Decoded sounds that nothing plays now go; they are read again when next played.
    virtual void dropUnused() {}
    // The rate the source's own voice is read at (its pitch as of the last update, held in the range
    // the mixer plays), or 0 when it has none playing or the back end keeps no voices.
    virtual float voicePitch(const AudioSource& /*source*/) const { return 0; }
};

class Audio {
public:
    Audio(std::unique_ptr<AudioBackend> backend, std::string assetDir);
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);
    // A clip from assets/sounds by name (without extension: WAV or Ogg Vorbis); unknown names give a
    // silent clip of 1 s.
    AudioClip clip(const std::string& name);
    AudioBackend& backend() { return *backend_; }
    // The window swaps in its sound card when it opens and the silent back end when it closes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Silent while the app is in the background; the sources keep their state.
    bool paused() const { return paused_; }
    void setPaused(bool paused);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::string assetDir_;
    float listenerVolume_ = 1;
    bool paused_ = false;
    std::unordered_map<std::string, AudioClip> clips_;
};

std::unique_ptr<AudioBackend> makeSilentAudio();

class AudioSource final : public Component {
    RT_CLASS(AudioSource)
public:
    static void describe(Describer<AudioSource>& d);

    AudioClip clip;
    float volume = 1;
    float pitch = 1;  // the rate the clip is played at: 2 is an octave up and over in half the time
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void play();
    void stop();
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1);
    bool isPlaying() const;
    // The rate the back end reads this source's clip at now; 0 when it plays none.
    float voicePitch() const;
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    double startedAt_ = -1;  // real time of the last play, -1 when stopped
    bool playing_ = false;
    int playCount_ = 0;
    int oneShotCount_ = 0;
};

}  // namespace rt
