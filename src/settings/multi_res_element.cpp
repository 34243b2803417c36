/*
 * Scales a fixed pixel size by the ratio of the current screen to a reference screen and writes it
 * to the ScreenTexture on the same object. The texture is looked up in awake and sized in start,
 * so a later change of resolution or of the fields does not resize it.
 */
#include "settings/multi_res_element.h"

#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void MultiResElement::describe(rt::Describer<MultiResElement>& d) {
    d.base<rt::Component>()
        .field("pixelWidth", &MultiResElement::pixelWidth)
        .field("pixelHeight", &MultiResElement::pixelHeight)
        .field("stdResWidth", &MultiResElement::stdResWidth)
        .field("stdResHeight", &MultiResElement::stdResHeight)
        .field("SelfTexture", &MultiResElement::SelfTexture);
}

void MultiResElement::awake() {
    SelfTexture = getComponent<rt::ScreenTexture>();
}

void MultiResElement::start() {
    rt::ScreenTexture* texture = SelfTexture.get();
    if (!texture) {
        log().warning("MultiResElement: no screen texture (ScreenTexture) on \"" + object().path() +
                      "\" to size");
        return;
    }
    // Both reference sides must be positive even though only one of them becomes the divisor
    // below.
    if (stdResWidth <= 0 || stdResHeight <= 0) {
        log().error("MultiResElement: the reference screen of \"" + object().path() + "\" is " +
                    std::to_string(stdResWidth) + " x " + std::to_string(stdResHeight) +
                    " pixels; the texture keeps its size");
        return;
    }
    const int w = world().device().screenWidth();
    const int h = world().device().screenHeight();
    // One factor serves both sides, so the proportions are kept. With the defaults, a 960 x 640
    // screen gives 960 / 480 = 2 and a size of 310 x 380; a square screen goes by its width.
    const float scale = h > w ? static_cast<float>(h) / static_cast<float>(stdResHeight)
                              : static_cast<float>(w) / static_cast<float>(stdResWidth);
    texture->pixelInset = {0, 0, scale * static_cast<float>(pixelWidth),
                           scale * static_cast<float>(pixelHeight)};
}

}  // namespace game
