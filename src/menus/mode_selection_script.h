// ModeSelectionScript: career or free mode, chosen on 3D buttons that a ray from the main camera hits
// when the finger lifts over them. Both lead to "Truck Selection"; the held back key, or the back
// button, to the main menu.
#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
}

namespace game {

class ModeSelectionScript final : public rt::Component {
    RT_CLASS(ModeSelectionScript)
public:
    static void describe(rt::Describer<ModeSelectionScript>& d);

    rt::Ref<rt::SceneObject> carrerButton;
    rt::Ref<rt::SceneObject> freemodeButton;
    rt::Ref<rt::SceneObject> backButton;

    void update() override;

private:
    rt::RaycastHit hit;
};

}  // namespace game
