/*
 * Plays sounds on a fixed set of SDL2_mixer channels and remembers which source started each one.
 * A source's main sound is recorded in voices_ and owners_, a one-shot in oneShots_, and both take
 * their samples from the cache behind chunkOf. The mixer gives a finished channel to the next
 * sound without notice, so these records can go stale; claim and update clear them. Sources are
 * kept by address, so a source has to go through forget before it is destroyed.
 */
#include "platform/window/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log.h"

namespace rt {

namespace {

constexpr int kChannels = 32;

// Adding a half makes the cast round to the nearest step: 0.7 gives 89.6 + 0.5, which is cut to 90
// of 128.
int mixerVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class Mixer final : public SdlAudio {
public:
    Mixer(Log& log, std::string assetDir)
        : log_(log), assetDir_(std::move(assetDir)), owners_(kChannels, nullptr) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer() override {
        // Undoes what open started, in reverse: channels stop before their samples are freed, and
        // samples are freed while the mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(AudioSource& s) override {
        // A source has at most one voice, so starting it again cuts off the earlier one, even when
        // the new clip turns out to be silent.
        stop(s);
        Mix_Chunk* chunk = chunkOf(s.clip);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: this sound is dropped
        claim(channel, &s);
        voices_[&s] = channel;
        Mix_Volume(channel, volumeOf(s, 1));
        // Starting a sound clears its channel's pause, so a voice begun during a pause has to be
        // held by itself.
        if (paused_) Mix_Pause(channel);
    }

    void stop(AudioSource& s) override {
        auto it = voices_.find(&s);
        if (it == voices_.end()) return;
        // The channel may have passed to another sound since this voice ended; halting it then
        // would cut off that sound.
        if (owners_[static_cast<size_t>(it->second)] == &s) {
            Mix_HaltChannel(it->second);
            owners_[static_cast<size_t>(it->second)] = nullptr;
        }
        voices_.erase(it);
    }

    void playOneShot(AudioSource& s, const AudioClip& clip, float volume) override {
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk) return;
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) return;
        // A one-shot leaves its channel without an owner, so stop does not touch it and several
        // from one source can overlap.
        claim(channel, nullptr);
        oneShots_.push_back({channel, &s, volume});
        Mix_Volume(channel, volumeOf(s, volume));
        if (paused_) Mix_Pause(channel);
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void dropUnused() override {
        std::unordered_set<const Mix_Chunk*> playing;
        // A paused channel still counts as playing, so its sample is kept. Idle channels are not
        // asked, as Mix_GetChunk may return a stale pointer for them.
        for (int channel = 0; channel < kChannels; ++channel)
            if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
        // Files that failed stay known as failed, so that they are not reported again.
        std::erase_if(chunks_, [&](const auto& entry) {
            if (!entry.second || playing.contains(entry.second)) return false;
            Mix_FreeChunk(entry.second);
            return true;
        });
    }

    void setListenerVolume(float v) override { listener_ = v; }

    void update() override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            auto [source, channel] = *it;
            // The voice is over when its channel finished or was claimed by another sound. The
            // owner is cleared only in the first case, since in the second the entry belongs to
            // the newcomer.
            if (owners_[static_cast<size_t>(channel)] != source || !Mix_Playing(channel)) {
                if (owners_[static_cast<size_t>(channel)] == source)
                    owners_[static_cast<size_t>(channel)] = nullptr;
                it = voices_.erase(it);
                continue;
            }
            Mix_Volume(channel, volumeOf(*source, 1));
            ++it;
        }
        std::erase_if(oneShots_, [](const OneShot& o) { return !Mix_Playing(o.channel); });
        for (const OneShot& o : oneShots_) Mix_Volume(o.channel, volumeOf(*o.source, o.scale));
    }

    void forget(AudioSource& s) override {
        stop(s);
        // claim removes old entries for a channel it hands out, so a channel listed here has not
        // passed to another sound.
        for (const OneShot& o : oneShots_)
            if (o.source == &s) Mix_HaltChannel(o.channel);
        std::erase_if(oneShots_, [&](const OneShot& o) { return o.source == &s; });
    }

    int voiceVolume(const AudioSource& s) const override {
        auto it = voices_.find(const_cast<AudioSource*>(&s));
        if (it == voices_.end() || !Mix_Playing(it->second)) return -1;
        // A volume of -1 asks for the current value without changing it.
        return Mix_Volume(it->second, -1);
    }

    int playingVoices() const override { return Mix_Playing(-1); }
    int audibleVoices() const override {
        int audible = 0;
        for (int channel = 0; channel < kChannels; ++channel)
            audible += Mix_Playing(channel) && !Mix_Paused(channel) ? 1 : 0;
        return audible;
    }

private:
    struct OneShot {
        int channel;
        AudioSource* source;
        float scale;
    };

    int volumeOf(const AudioSource& s, float scale) const {
        // A muted or disabled source keeps its channel and runs on at volume 0, so it comes back
        // further along, not from the start.
        if (s.mute || !s.isActiveAndEnabled()) return 0;
        // Only the product is limited: a volume of 2 under a listener at 0.25 gives 0.5, which is
        // 64.
        return mixerVolume(s.volume * scale * listener_);
    }

    void claim(int channel, AudioSource* owner) {
        // A one-shot that finished may have left this channel to a new voice.
        std::erase_if(oneShots_, [&](const OneShot& o) { return o.channel == channel; });
        owners_[static_cast<size_t>(channel)] = owner;
    }

    Mix_Chunk* chunkOf(const AudioClip& clip) {
        if (!clip) return nullptr;
        if (clip->path.empty()) {
            if (missing_.insert(clip->name).second)
                log_.error("Sound " + assetDir_ + "/sounds/" + clip->name +
                           ".wav is missing; it stays silent");
            return nullptr;
        }
        auto it = chunks_.find(clip->path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(clip->path.c_str());
        if (!chunk)
            log_.error("Sound " + clip->path + " could not be loaded (" + Mix_GetError() +
                       "); it stays silent");
        // A failed load is stored as null too, so it is neither tried nor reported again.
        chunks_[clip->path] = chunk;
        return chunk;
    }

    Log& log_;
    std::string assetDir_;
    std::unordered_set<std::string> missing_;
    float listener_ = 1;
    bool paused_ = false;
    // Indexed by channel; null for a channel that is free or plays a one-shot.
    std::vector<AudioSource*> owners_;
    std::unordered_map<AudioSource*, int> voices_;
    std::vector<OneShot> oneShots_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(Log& log, std::string assetDir, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("the mixer did not open: ") + Mix_GetError();
        // No Mixer exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<Mixer>(log, std::move(assetDir));
}

}  // namespace rt
