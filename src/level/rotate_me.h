// Turns its object about its own x axis by the stored "Rotatespeed" degrees every frame, whatever the
// frame's length or the time scale.
#pragma once

#include "platform/component.h"

namespace game {

class rotate_me final : public rt::Component {
    RT_CLASS(rotate_me)
public:
    static void describe(rt::Describer<rotate_me>& d);
    void update() override;
};

}  // namespace game
