/*
 * Keeps what each sound source is doing apart from the back end that makes it heard. A source
 * records when it started and works out isPlaying() from the clock; the silent back end asks for
 * that answer in update() to retire its voices. Audio remembers the listener volume and the pause,
 * so that a back end swapped in later starts with both.
 */
#include "platform/audio.h"

#include <filesystem>

#include "platform/audio_resampler.h"
#include "platform/scene_object.h"
#include "platform/sound_file_length.h"
#include "platform/world.h"

namespace rt {

namespace {

// Keeps the voices a sound card would play, with their pitches, and plays nothing.
class SilentAudio final : public AudioBackend {
public:
    void play(AudioSource& s) override { pitches_[&s] = Resampler::clampRate(s.pitch); }
    void stop(AudioSource& s) override { pitches_.erase(&s); }
    void playOneShot(AudioSource&, const AudioClip&, float) override {}
    void setListenerVolume(float) override {}
    void update() override {
        std::erase_if(pitches_, [](const auto& voice) { return !voice.first->isPlaying(); });
        for (auto& [source, pitch] : pitches_) pitch = Resampler::clampRate(source->pitch);
    }
    // The map holds bare pointers that update() follows, so a source has to be forgotten before it
    // is gone.
    void forget(AudioSource& s) override { pitches_.erase(&s); }
    float voicePitch(const AudioSource& s) const override {
        auto it = pitches_.find(&s);
        return it == pitches_.end() ? 0 : it->second;
    }

private:
    std::unordered_map<const AudioSource*, float> pitches_;
};
}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudio() {
    return std::make_unique<SilentAudio>();
}

Audio::Audio(std::unique_ptr<AudioBackend> backend, std::string assetDir)
    : backend_(std::move(backend)), assetDir_(std::move(assetDir)) {}

void Audio::setListenerVolume(float v) {
    listenerVolume_ = v;
    backend_->setListenerVolume(v);
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    backend_->setListenerVolume(listenerVolume_);
    if (paused_) backend_->setPaused(true);
}

void Audio::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->setPaused(paused);
}

AudioClip Audio::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto data = std::make_shared<AudioClipData>();
    data->name = name;
    // WAV wins when both files exist. With no file, or a length that reads as 0 or less, the
    // default of 1 s stays. The clip is cached either way, so a later call for the same name does
    // not touch the disk.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string path = assetDir_ + "/sounds/" + name + ext;
        if (std::filesystem::exists(path)) {
            data->path = path;
            float len = soundFileLength(path);
            if (len > 0) data->length = len;
            break;
        }
    }
    clips_[name] = data;
    return data;
}

void AudioSource::describe(Describer<AudioSource>& d) {
    d.base<Component>()
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("voicePitch", &AudioSource::voicePitch)
        .property("playCount", &AudioSource::playCount)
        .property("oneShotCount", &AudioSource::oneShotCount)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    playing_ = true;
    startedAt_ = world().clock().realTime();
    ++playCount_;
    world().audio().backend().play(*this);
}

void AudioSource::stop() {
    // Tests the flag, not isPlaying(), which is already false once a clip has run out or its
    // source is disabled; the back end must still hear of the stop then.
    if (!playing_) return;
    playing_ = false;
    world().audio().backend().stop(*this);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    // Counted even without a clip. One-shots leave playing_ alone, so isPlaying() does not see
    // them.
    ++oneShotCount_;
    if (oneShot) world().audio().backend().playOneShot(*this, oneShot, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !isActiveAndEnabled()) return false;
    if (loop) return true;
    float length = clip ? clip->length : 0;
    // A 3 s clip at pitch 2 plays for 1.5 s. A pitch of 0 is held at 0.05, so a 1 s clip lasts 20
    // s. Without a clip the length is 0 and the answer is false from the start.
    return (world().clock().realTime() - startedAt_) * Resampler::clampRate(pitch) < length;
}

float AudioSource::voicePitch() const {
    return world().audio().backend().voicePitch(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    world().audio().backend().forget(*this);
}

}  // namespace rt
