/*
 * Reacts to the pointer by swapping the sprite on the renderer of its own object. Without a camera
 * or renderer it logs once and does nothing more that frame.
 */
#include "level/hud_btn_script.h"

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

void HudBtnScript::describe(rt::Describer<HudBtnScript>& d) {
    d.base<rt::Component>()
        .field("hudCamera", &HudBtnScript::hudCamera)
        .field("normalBtnSprite", &HudBtnScript::normalBtnSprite)
        .field("pressBtnSprite", &HudBtnScript::pressBtnSprite)
        .field("hit", &HudBtnScript::hit);
}

void HudBtnScript::reportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    log().error("HudBtnScript: \"" + object().path() + "\" " + problem);
}

void HudBtnScript::update() {
    rt::Camera* camera = hudCamera.get();
    rt::SpriteRenderer* renderer = getComponent<rt::SpriteRenderer>();
    if (!camera || !renderer) {
        // The camera is tested first, so when both are missing the log names only hudCamera.
        reportOnce(camera ? "has no SpriteRenderer" : "has no hudCamera");
        return;
    }
    const rt::Input& input = world().input();
    world().physics().raycast(camera->screenPointToRay(input.pointerPosition()), rt::RayQuery{}, hit);
    const rt::Collider* struck = hit.collider.get();
    // The sprite changes only on a press, so a pointer already held that slides onto the button
    // leaves it as it is.
    if (struck && input.pointerDown() && &struck->object() == &object()) renderer->sprite = pressBtnSprite;
    if (input.pointerUp()) renderer->sprite = normalBtnSprite;
}

}  // namespace game
