/*
 * Drops a hidden picture's texture and reloads it from its source file on showing, with
 * `released_` carrying the path from onDisable to onEnable.
 */
#include "crosspromo/promo_picture.h"

#include "platform/image_decoder.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void PromoPicture::describe(rt::Describer<PromoPicture>& d) {
    d.base<rt::Component>().property("released", &PromoPicture::released);
}

void PromoPicture::onDisable() {
    rt::Image* image = object().getComponent<rt::Image>();
    // A use count above 1 means another holder keeps the texture alive, so letting go here would
    // free nothing.
    if (!image || !image->sprite.texture || image->sprite.texture.use_count() != 1) return;
    // The path is copied before the reset, which destroys the texture that holds it.
    released_ = image->sprite.texture->source;
    image->sprite.texture.reset();
}

void PromoPicture::onEnable() {
    rt::Image* image = object().getComponent<rt::Image>();
    if (released_.empty() || !image) return;
    // Unless the spot was given another picture meanwhile.
    if (!image->sprite.texture) image->sprite.texture = rt::loadImageFile(released_, log());
    released_.clear();
}

}  // namespace game
