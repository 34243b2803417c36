/*
 * Plays a sound at a changeable rate by registering an effect on a looping carrier channel: for
 * each block the mixer needs, effect passes the stream to fill, which has the resampler overwrite
 * it. The rate and the finished flag cross between threads as atomics.
 */
#include "platform/window/pitched_voice.h"

#include <cstddef>
#include <cstdint>

namespace rt {

// The length is turned from bytes into frames: 4096 bytes of stereo are 4096 / (2 * 2) = 1024
// frames.
PitchedVoice::PitchedVoice(const Mix_Chunk& sound, int channels, bool loop, float rate)
    : chunk_(sound),
      sound_{reinterpret_cast<const int16_t*>(sound.abuf), sound.alen / (sizeof(int16_t) * size_t(channels)),
             channels},
      loop_(loop),
      rate_(Resampler::clampRate(rate)) {}

int PitchedVoice::start(Mix_Chunk& carrier) {
    int channel = Mix_PlayChannel(-1, &carrier, -1);
    if (channel < 0) return -1;
    if (Mix_RegisterEffect(channel, &PitchedVoice::effect, nullptr, this) == 0) {
        // Without its effect the endless carrier would hold the channel in silence for good.
        Mix_HaltChannel(channel);
        return -1;
    }
    return channel;
}

void PitchedVoice::fill(void* stream, int bytes) {
    size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * static_cast<size_t>(sound_.channels));
    resampler_.render(sound_, rate(), loop_, static_cast<int16_t*>(stream), frames);
    if (resampler_.finished()) finished_.store(true, std::memory_order_release);
}

void SDLCALL PitchedVoice::effect(int, void* stream, int bytes, void* voice) {
    static_cast<PitchedVoice*>(voice)->fill(stream, bytes);
}

}  // namespace rt
