// One sound on a mixer channel, read through a resampler at its source's pitch. The channel itself
// plays a silent loop and the voice's effect writes the sound over it, so the mixer's volume, pause and
// halt work on it as on any channel. The game's thread sets the rate; the sound card's thread reads it.
#pragma once

#include <SDL_mixer.h>

#include <atomic>

#include "platform/audio_resampler.h"

namespace rt {

class PitchedVoice {
public:
    // `sound` is in the mixer's format: signed 16-bit samples, `channels` to a frame.
    PitchedVoice(const Mix_Chunk& sound, int channels, bool loop, float rate);
    PitchedVoice(const PitchedVoice&) = delete;
    PitchedVoice& operator=(const PitchedVoice&) = delete;

    // Plays `carrier` (silence) on a free channel, looping, with this voice over it; the channel, or -1
    // when every channel is busy. The voice must outlive the channel's playing.
    int start(Mix_Chunk& carrier);
    const Mix_Chunk& sound() const { return chunk_; }
    float rate() const { return rate_.load(std::memory_order_relaxed); }
    void setRate(float rate) { rate_.store(Resampler::clampRate(rate), std::memory_order_relaxed); }
    // A sound that does not loop has played to its end.
    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Writes the next `bytes` of the sound, at the current rate, over `stream`.
    void fill(void* stream, int bytes);

private:
    static void SDLCALL effect(int channel, void* stream, int bytes, void* voice);

    const Mix_Chunk& chunk_;
    PcmView sound_;
    bool loop_;
    std::atomic<float> rate_;
    std::atomic<bool> finished_ = false;
    Resampler resampler_;
};

}  // namespace rt
