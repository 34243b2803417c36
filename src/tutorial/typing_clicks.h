// TypingClicks: the typewriter's sound. While the label on its object grows, a key click plays, at
// most one every `clickEvery` seconds of real time, so that a text typed a letter a frame rattles
// rather than buzzes. It plays through `source`, so the sound setting that mutes the screen mutes it.
#pragma once

#include <cstddef>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class TypingClicks final : public rt::Component {
    RT_CLASS(TypingClicks)
public:
    static void describe(rt::Describer<TypingClicks>& d);

    rt::Ref<rt::AudioSource> source;
    rt::AudioClip click;
    float clickEvery = 0.07f;

    void awake() override;
    void update() override;

private:
    rt::Ref<rt::Text> label_;
    size_t length_ = 0;
    double lastClick_ = -1;
};

}  // namespace game
