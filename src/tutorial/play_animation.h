// Once the casualty is on board ("Take 001" is 1), the object drives sideways and plays its
// animation at one and a half times the normal speed.
#pragma once

#include <string>

#include "platform/component.h"
#include "progress/keys.h"

namespace game {

class Play_animation final : public rt::Component {
    RT_CLASS(Play_animation)
public:
    static void describe(rt::Describer<Play_animation>& d);
    // The clip it plays on its own object; it shares its name with the key that starts it.
    static constexpr std::string_view kClip = key::kTake001;
    void update() override;

private:
    void reportOnce(const std::string& problem);
    bool reported_ = false;  // a missing animation is said once, not every frame
};

}  // namespace game
