/*
 * Keeps the listener's volume, the pause state and a cache of shared clips, and passes sound
 * requests to a back end that can be swapped. Each source records for itself whether and when it
 * started, so isPlaying() answers without asking the back end. Control runs from the source
 * through the world's Audio to the current back end.
 */
#include "platform/audio.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {
// Length of a PCM WAV file from its header, or a negative value when it is not one.
float wavLength(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    // The size of the plain WAV header, in which the sample data follows the format block
    // directly. A shorter file is rejected.
    unsigned char h[44];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (n < sizeof h || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return -1;
    // WAV numbers are little-endian; building them byte by byte works whatever the machine's own
    // order.
    auto u32 = [&](int at) {
        return uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 |
               uint32_t(h[at + 3]) << 24;
    };
    uint32_t byteRate = u32(28);
    uint32_t dataSize = u32(40);
    // For example, 352800 bytes at 176400 bytes a second last 2 seconds. A rate of 0 gives -1
    // instead of a division by zero.
    return byteRate ? static_cast<float>(dataSize) / static_cast<float>(byteRate) : -1;
}

class SilentAudio final : public AudioBackend {
public:
    void play(AudioSource&) override {}
    void stop(AudioSource&) override {}
    void playOneShot(AudioSource&, const AudioClip&, float) override {}
    void setListenerVolume(float) override {}
    void update() override {}
    void forget(AudioSource&) override {}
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
    // A new back end knows nothing of the current volume or pause, so both are handed to it.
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
    // When both files exist the .wav wins. An .ogg has no WAV header, so its clip keeps the
    // default length of 1 second.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string path = assetDir_ + "/sounds/" + name + ext;
        if (std::filesystem::exists(path)) {
            data->path = path;
            float len = wavLength(path);
            if (len > 0) data->length = len;
            break;
        }
    }
    // Names without a file are cached too, so the disk is searched once per name.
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
        .property("playCount", &AudioSource::playCount)
        .property("oneShotCount", &AudioSource::oneShotCount)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

void AudioSource::play() {
    playing_ = true;
    // Real time, so the time scale has no effect on when a clip counts as over.
    startedAt_ = world().clock().realTime();
    ++playCount_;
    world().audio().backend().play(*this);
}

void AudioSource::stop() {
    // playing_ stays true when a clip runs out by itself, so a stop() after that still reaches the
    // back end.
    if (!playing_) return;
    playing_ = false;
    world().audio().backend().stop(*this);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    ++oneShotCount_;
    // An empty clip is counted but not played.
    if (oneShot) world().audio().backend().playOneShot(*this, oneShot, volumeScale);
}

// A 2 second clip started at 10 plays until just before 12. Without a clip the length is 0, so
// only a looping source counts as playing.
bool AudioSource::isPlaying() const {
    if (!playing_ || !isActiveAndEnabled()) return false;
    if (loop) return true;
    float length = clip ? clip->length : 0;
    return world().clock().realTime() - startedAt_ < length;
}

// Runs on each enabling, so a source switched off and on again starts from the beginning.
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
