// Plays a sound faster or slower than it was recorded, as a tape does: at a rate of 2 it reads two of
// the sound's frames for each frame it writes, an octave up and over in half the time. SDL2_mixer has
// no pitch of its own, so every voice the game plays is read through one of these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rt {

// Interleaved signed 16-bit samples, `channels` to a frame.
struct PcmView {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int channels = 1;
};

class Resampler {
public:
    // Rates outside this range are held at its ends: slower is inaudible rumble, faster is aliasing.
    static constexpr float kSlowest = 0.05f;
    static constexpr float kFastest = 4.0f;
    static float clampRate(float rate);

    // Writes `frames` frames of `sound`'s channel layout to `out`, from where the last call stopped,
    // reading `rate` of the sound's frames per frame written and blending neighbouring frames. A loop
    // wraps to its start; a sound that does not loop ends in silence. The frames written before the end.
    size_t render(const PcmView& sound, float rate, bool loop, int16_t* out, size_t frames);
    double position() const { return position_; }
    bool finished() const { return finished_; }

private:
    double position_ = 0;  // in the sound's frames
    bool finished_ = false;
};

}  // namespace rt
