// Holds a trailer's rigid body on its authored centre of mass (in the trailer's local space).
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace game {

class Trailer final : public rt::Component {
    RT_CLASS(Trailer)
public:
    static void describe(rt::Describer<Trailer>& d);
    rt::Vec3 centerOfMass;
    void update() override;
};

}  // namespace game
