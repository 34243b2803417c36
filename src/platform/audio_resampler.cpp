/*
 * Reads a sound at a variable rate by stepping a fractional position through its frames and
 * blending the two around it. The position carries over between calls, so consecutive buffers join
 * up; the finished flag is not cleared, so another play needs a new Resampler.
 */
#include "platform/audio_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

float Resampler::clampRate(float rate) {
    if (!(rate > kSlowest)) return kSlowest;  // also a rate that is not a number
    return std::min(rate, kFastest);
}

size_t Resampler::render(const PcmView& sound, float rate, bool loop, int16_t* out, size_t frames) {
    const size_t width = static_cast<size_t>(sound.channels);
    const double step = clampRate(rate);
    const double length = static_cast<double>(sound.frames);
    size_t written = 0;
    if (sound.frames == 0) finished_ = true;  // nothing to play, looping or not
    if (!finished_) {
        for (; written < frames; ++written) {
            if (position_ >= length) {
                if (!loop) {
                    finished_ = true;
                    break;
                }
                // Keeps the overshoot, even past a whole loop: with 3 frames at rate 4, position
                // 2.5 steps to 6.5 and wraps to 0.5.
                position_ = std::fmod(position_, length);
            }
            size_t at = static_cast<size_t>(position_);
            size_t next = at + 1 < sound.frames ? at + 1 : (loop ? 0 : at);
            // At position 2.25, samples 100 and 200 give 125; the result lies between the two, so
            // it fits 16 bits.
            float blend = static_cast<float>(position_ - static_cast<double>(at));
            const int16_t* a = sound.samples + at * width;
            const int16_t* b = sound.samples + next * width;
            for (size_t c = 0; c < width; ++c) {
                float s =
                    static_cast<float>(a[c]) + (static_cast<float>(b[c]) - static_cast<float>(a[c])) * blend;
                out[written * width + c] = static_cast<int16_t>(std::lround(s));
            }
            position_ += step;
        }
    }
    // Ten frames at rate 2 into a buffer of 8 leave 5 written and 3 silent.
    std::memset(out + written * width, 0, (frames - written) * width * sizeof(int16_t));
    return written;
}

}  // namespace rt
