/*
 * Plays sources and one-shots on SDL_mixer channels. A sound starts in startVoice, which takes a
 * cached chunk from chunkOf, wraps it in a PitchedVoice and puts that on a channel over the shared
 * silent carrier; update then carries pitch and volume from the source to the channel and halts
 * voices that have finished. A source has at most one voice in voices_, while its one-shots may
 * overlap in oneShots_. Both hold bare pointers to sources, so forget must run before a source is
 * destroyed.
 */
#include "platform/window/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log.h"
#include "platform/window/pitched_voice.h"

namespace rt {

namespace {

constexpr int kChannels = 32;
constexpr size_t kCarrierFrames = 4096;  // the silent loop under each voice; any length does

// Rounds to the nearest step instead of cutting off: 0.7 * 128 = 89.6, plus 0.5, gives 90. The
// clamp comes first, so a product of volumes above 1 plays at full volume.
int mixerVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class Mixer final : public SdlAudio {
public:
    // `frameChannels`: the sound card's samples to a frame, in which every loaded sound comes.
    Mixer(Log& log, std::string assetDir, int frameChannels, std::vector<Uint8> silence, Mix_Chunk& carrier)
        : log_(log),
          assetDir_(std::move(assetDir)),
          frameChannels_(frameChannels),
          silence_(std::move(silence)),
          carrier_(&carrier) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer() override {
        // Channels stop first, because they use the chunks and the carrier freed below. Freeing
        // the carrier leaves its samples alone: they belong to silence_, which is destroyed only
        // after this body has ended.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_FreeChunk(carrier_);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void play(AudioSource& s) override {
        // A restart replaces the old voice; when the new one cannot start, the source is left with
        // none.
        stop(s);
        auto voice = startVoice(s.clip, s.loop, s.pitch);
        if (!voice) return;
        // Volume belongs to the channel and outlasts the sound that played there before, so a new
        // voice has to set its own.
        Mix_Volume(voice->channel, volumeOf(s, 1));
        voices_[&s] = std::move(*voice);
    }

    void stop(AudioSource& s) override {
        auto it = voices_.find(&s);
        if (it == voices_.end()) return;
        halt(it->second);
        voices_.erase(it);
    }

    void playOneShot(AudioSource& s, const AudioClip& clip, float volume) override {
        auto voice = startVoice(clip, false, s.pitch);
        if (!voice) return;
        Mix_Volume(voice->channel, volumeOf(s, volume));
        // The scale is kept with the voice, since update works the volume out afresh from the
        // source.
        oneShots_.push_back({std::move(*voice), &s, volume});
    }

    void setPaused(bool paused) override {
        // Remembered for startVoice, as Mix_Pause reaches only the channels playing at the time of
        // the call.
        paused_ = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void dropUnused() override {
        // A chunk is kept while a voice refers to it, even a finished voice that update has not
        // cleared yet.
        std::unordered_set<const Mix_Chunk*> playing;
        for (const auto& [source, voice] : voices_) playing.insert(&voice.sound->sound());
        for (const OneShot& o : oneShots_) playing.insert(&o.voice.sound->sound());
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
            auto& [source, voice] = *it;
            if (voice.sound->finished()) {
                halt(voice);
                // erase returns the next entry, so the loop must not step again.
                it = voices_.erase(it);
                continue;
            }
            voice.sound->setRate(source->pitch);
            Mix_Volume(voice.channel, volumeOf(*source, 1));
            ++it;
        }
        // Finished one-shots go first, so that the loop below touches only voices that still have
        // a channel.
        std::erase_if(oneShots_, [&](OneShot& o) {
            if (!o.voice.sound->finished()) return false;
            halt(o.voice);
            return true;
        });
        for (const OneShot& o : oneShots_) {
            o.voice.sound->setRate(o.source->pitch);
            Mix_Volume(o.voice.channel, volumeOf(*o.source, o.scale));
        }
    }

    void forget(AudioSource& s) override {
        stop(s);
        std::erase_if(oneShots_, [&](OneShot& o) {
            if (o.source != &s) return false;
            halt(o.voice);
            return true;
        });
    }

    int voiceVolume(const AudioSource& s) const override {
        // The map is keyed by non-const pointers; the cast serves the lookup alone and the source
        // is not changed.
        auto it = voices_.find(const_cast<AudioSource*>(&s));
        if (it == voices_.end() || !Mix_Playing(it->second.channel)) return -1;
        // A volume of -1 asks for the current value without setting it.
        return Mix_Volume(it->second.channel, -1);
    }

    float voicePitch(const AudioSource& s) const override {
        auto it = voices_.find(const_cast<AudioSource*>(&s));
        return it == voices_.end() ? 0 : it->second.sound->rate();
    }

    int playingVoices() const override { return Mix_Playing(-1); }
    int audibleVoices() const override {
        int audible = 0;
        // Mix_Playing counts paused channels too, hence the second test.
        for (int channel = 0; channel < kChannels; ++channel)
            audible += Mix_Playing(channel) && !Mix_Paused(channel) ? 1 : 0;
        return audible;
    }

private:
    struct Voice {
        int channel = -1;
        // On the heap, so its address stays the same while the Voice is moved into the map or the
        // vector.
        std::unique_ptr<PitchedVoice> sound;
    };
    struct OneShot {
        Voice voice;
        AudioSource* source;
        float scale;
    };

    // A clip on a free channel, at `pitch`; none when it cannot be played or every channel is busy.
    std::optional<Voice> startVoice(const AudioClip& clip, bool loop, float pitch) {
        Mix_Chunk* chunk = chunkOf(clip);
        if (!chunk) return std::nullopt;
        Voice voice{-1, std::make_unique<PitchedVoice>(*chunk, frameChannels_, loop, pitch)};
        voice.channel = voice.sound->start(*carrier_);
        if (voice.channel < 0) return std::nullopt;  // every channel busy: this sound is dropped
        if (paused_) Mix_Pause(voice.channel);
        return voice;
    }

    // The channel stops before its voice goes: once the halt returns, the sound card no longer reads it.
    static void halt(const Voice& voice) { Mix_HaltChannel(voice.channel); }

    // A muted or disabled source gets volume 0 but keeps its voice, so the sound runs on unheard.
    // Otherwise a volume of 0.5, a scale of 1 and a listener at 0.5 give 0.25, which is 32 for the
    // mixer.
    int volumeOf(const AudioSource& s, float scale) const {
        if (s.mute || !s.isActiveAndEnabled()) return 0;
        return mixerVolume(s.volume * scale * listener_);
    }

    Mix_Chunk* chunkOf(const AudioClip& clip) {
        if (!clip) return nullptr;
        if (clip->path.empty()) {
            // insert reports true only for a name not seen before, which limits the message to one
            // per name.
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
        // A failed load is stored as null too, so later calls return above without trying the file
        // again.
        chunks_[clip->path] = chunk;
        return chunk;
    }

    Log& log_;
    std::string assetDir_;
    int frameChannels_;
    std::vector<Uint8> silence_;  // the carrier's samples
    Mix_Chunk* carrier_;
    std::unordered_set<std::string> missing_;
    float listener_ = 1;
    bool paused_ = false;
    std::unordered_map<AudioSource*, Voice> voices_;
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The channel count the mixer really has sets the size of the carrier and the frame size given
    // to each voice, so it is read back rather than assumed.
    Mix_QuerySpec(&rate, &format, &channels);
    // Voices are resampled as 16-bit samples, the format asked for; SDL converts for the card.
    std::vector<Uint8> silence(kCarrierFrames * sizeof(int16_t) * static_cast<size_t>(std::max(channels, 1)),
                               0);
    // Mix_QuickLoad_RAW copies nothing: the chunk points into the vector, which must live as long
    // as the carrier. Two channels make it 4096 * 2 * 2 = 16384 bytes.
    Mix_Chunk* carrier = format == AUDIO_S16SYS && channels > 0
                             ? Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()))
                             : nullptr;
    if (!carrier) {
        error = "the mixer opened in a format it cannot play (" + std::to_string(format) + ", " +
                std::to_string(channels) + " channels)";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Moving the vector hands over its buffer at the same address, so the carrier's pointer stays
    // valid; a copy would leave it dangling once this function returns.
    return std::make_unique<Mixer>(log, std::move(assetDir), channels, std::move(silence), *carrier);
}

}  // namespace rt
