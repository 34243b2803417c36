/*
 * Compares the label's length with the previous frame's and clicks on growth.
 */
#include "tutorial/typing_clicks.h"

#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void TypingClicks::describe(rt::Describer<TypingClicks>& d) {
    d.base<rt::Component>()
        .field("source", &TypingClicks::source)
        .field("clickEvery", &TypingClicks::clickEvery);
}

void TypingClicks::awake() {
    label_ = getComponent<rt::Text>();
}

void TypingClicks::update() {
    const rt::Text* label = label_.get();
    if (!label) return;
    size_t length = label->text.size();
    bool grew = length > length_;
    // Stored on shrinking too, so a cleared label clicks again when retyped.
    length_ = length;
    if (!grew) return;
    double now = world().clock().realTime();
    // At 60 frames a second, steady growth clicks every fifth frame: four last 0.067 s, five 0.083
    // s.
    if (lastClick_ >= 0 && now - lastClick_ < clickEvery) return;
    lastClick_ = now;
    if (rt::AudioSource* s = source.get(); s && s->isActiveAndEnabled()) s->playOneShot(click);
}

}  // namespace game
