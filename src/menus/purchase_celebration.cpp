/*
 * Compares the vehicle on show and its stored ownership with what the last frame saw, and starts a
 * celebration when the same vehicle has become owned in between. The celebration then runs on
 * elapsed_, which is negative while idle and counts real seconds while running, so starting again
 * just sets it back to 0.
 */
#include "menus/purchase_celebration.h"

#include <cmath>

#include "menus/vehicle_selection.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace game {

namespace {
constexpr float kGoldenAngle = 137.5f;  // degrees between pieces: an even burst with no pattern
constexpr float kGravity = 900;         // canvas units per second per second, downwards
constexpr rt::Vec2 kPop{1.5f, 1.5f};
}  // namespace

void PurchaseCelebration::describe(rt::Describer<PurchaseCelebration>& d) {
    d.base<rt::Component>()
        .field("selection", &PurchaseCelebration::selection)
        .field("sound", &PurchaseCelebration::sound)
        .field("effect", &PurchaseCelebration::effect)
        .field("badge", &PurchaseCelebration::badge)
        .field("confetti", &PurchaseCelebration::confetti)
        .field("seconds", &PurchaseCelebration::seconds)
        .property("celebrating", &PurchaseCelebration::celebrating);
}

void PurchaseCelebration::update() {
    int index = selection->activeObjectIdx;
    std::string_view key = key::vehicleOwnedKey(index);
    bool owned = !key.empty() && world().prefs().getInt(key) != 0;
    // Bought: the same vehicle still on show, and owned now where it was not.
    if (index == shownIndex_ && owned && !shownOwned_) celebrate();
    // Recorded after the comparison, on every frame. Browsing from a locked vehicle 1 to an owned
    // vehicle 2 changes the index, so it starts nothing; the initial -1 does the same for a
    // vehicle already owned on entry.
    shownIndex_ = index;
    shownOwned_ = owned;
    if (celebrating()) animate(world().clock().unscaledDeltaTime());
}

void PurchaseCelebration::celebrate() {
    if (rt::AudioSource* s = sound.get(); s && s->isActiveAndEnabled()) s->play();
    effect->setActive(true);
    badge->transform().localScale = rt::Vec3::one();
    world().tweens().punchScale(*badge, kPop);
    elapsed_ = 0;
    animate(0);
}

void PurchaseCelebration::animate(float dt) {
    elapsed_ += dt;
    // Tested before the division below, so a duration of zero ends at once instead of dividing by
    // it.
    if (elapsed_ >= seconds) {
        elapsed_ = -1;
        effect->setActive(false);
        return;
    }
    float t = elapsed_;
    float fade = 1 - t / seconds;
    for (size_t k = 0; k < confetti.size(); ++k) {
        rt::SceneObject& piece = *confetti[k];
        float angle = static_cast<float>(k) * kGoldenAngle * rt::kDegToRad;
        float speed = 360 + 140 * static_cast<float>(k % 3);
        // Positions come from the time since the start, not from the last position, so the frame
        // rate does not bend the paths. Piece 0 leaves at (360, -260); after 0.8 of 1.6 seconds it
        // is at (288, 80), at half opacity.
        rt::Vec2 velocity{std::cos(angle) * speed, std::sin(angle) * speed - 260};
        if (auto* rect = piece.getComponent<rt::RectTransform>())
            rect->anchoredPosition = {velocity.x * t, velocity.y * t + 0.5f * kGravity * t * t};
        if (auto* image = piece.getComponent<rt::Image>()) image->color.a = fade;
    }
}

}  // namespace game
