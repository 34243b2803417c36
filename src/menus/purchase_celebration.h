// PurchaseCelebration: what the player sees and hears when an ambulance is bought on the vehicle
// selection. The moment the vehicle on show turns from locked to owned, a till's chime plays, an
// "UNLOCKED" badge pops up and confetti bursts from it, all gone again after `seconds` of real time.
// It only watches the stored ownership, so the screen's own rules of buying stay as they are.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class AudioSource;
class SceneObject;
}  // namespace rt

namespace game {

class VehicleSelection;

class PurchaseCelebration final : public rt::Component {
    RT_CLASS(PurchaseCelebration)
public:
    static void describe(rt::Describer<PurchaseCelebration>& d);

    rt::Ref<VehicleSelection> selection;
    rt::Ref<rt::AudioSource> sound;   // the chime
    rt::Ref<rt::SceneObject> effect;  // the badge and the confetti under it; off between celebrations
    rt::Ref<rt::SceneObject> badge;
    std::vector<rt::Ref<rt::SceneObject>> confetti;
    float seconds = 1.6f;

    bool celebrating() const { return elapsed_ >= 0; }
    void update() override;

private:
    void celebrate();
    void animate(float dt);

    int shownIndex_ = -1;
    bool shownOwned_ = false;
    float elapsed_ = -1;
};

}  // namespace game
