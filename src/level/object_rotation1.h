// Spins its object about the chosen axes of its own, `speed` degrees per second, starting from no rotation
// each time it is switched on.
#pragma once

#include "platform/component.h"

namespace game {

class ObjectRotation1 final : public rt::Component {
    RT_CLASS(ObjectRotation1)
public:
    static void describe(rt::Describer<ObjectRotation1>& d);
    float speed = 0;
    bool x = false;
    bool y = false;
    bool z = false;
    void onEnable() override;
    void update() override;
};

}  // namespace game
