// Spins its object about its own vertical axis, `speed` degrees per second of game time.
#pragma once

#include "platform/component.h"

namespace game {

class Rotate final : public rt::Component {
    RT_CLASS(Rotate)
public:
    static void describe(rt::Describer<Rotate>& d);
    float speed = 0;
    void update() override;
};

}  // namespace game
