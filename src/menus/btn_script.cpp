/*
 * Swaps a sprite renderer's picture in response to the pointer, polling the input on every update.
 * The ray result is kept in `hit`, and a press counts only when the ray struck this very object.
 */
#include "menus/btn_script.h"

#include "menus/pointer_ray.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace game {

void BtnScript::describe(rt::Describer<BtnScript>& d) {
    d.base<rt::Component>()
        .field("normalBtnSprite", &BtnScript::normalBtnSprite)
        .field("pressBtnSprite", &BtnScript::pressBtnSprite)
        .field("hit", &BtnScript::hit);
}

void BtnScript::start() {
    if (!getComponent<rt::SpriteRenderer>())
        log().error("BtnScript: \"" + object().path() + "\" has no sprite renderer to show");
}

void BtnScript::update() {
    const rt::Input& in = world().input();
    bool struck = menu::castPointerRay(world(), hit);
    rt::SpriteRenderer* renderer = getComponent<rt::SpriteRenderer>();
    if (!renderer) return;
    if (struck && in.pointerDown() && hit.object.get() == &object()) renderer->sprite = pressBtnSprite;
    // Tested after the press, so a press and release within one frame end on the normal sprite.
    if (in.pointerUp()) renderer->sprite = normalBtnSprite;
}

}  // namespace game
