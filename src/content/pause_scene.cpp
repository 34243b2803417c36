/*
 * Fills the pause screen in dependency order: the texts are loaded first because the labels need
 * them, then come camera, music and sound source, then one canvas with a card, its header and two
 * buttons. Both buttons reach the same PauseMenu component by handler name. Click sounds are added
 * last, once the canvas holds its buttons.
 */
#include "content/pause_scene.h"

#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "menus/pause_menu.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

using rt::SceneObject;
namespace pal = palette;

void buildPauseScene(rt::SceneBuilder& b) {
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());

    menuCamera(b);
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    auto& screen = b.object("PauseMenu").addComponent<game::PauseMenu>();
    SceneObject& canvas = menuCanvas(b, true);
    SceneObject& card = uiObject(b, "Card", canvas, anchor::kCentre, {0, -30}, {700, 420});
    fill(card, pal::kCard);
    SceneObject& header = uiObject(b, "Header", card, anchor::kTop, {0, 50}, {700, 100});
    fill(header, pal::kRow, false);
    label(fullScreen(b, "Title", header), data.text("pauseTitle"), 52, pal::kGold, true);
    label(uiObject(b, "Text", card, anchor::kCentre, {0, -20}, {600, 100}), data.text("pauseText"), 28,
          pal::kMist);
    // The two 290-wide buttons stand 165 either side of the middle, which leaves 40 between them
    // and 40 to each edge of the card.
    captionButton(b, "Home", card, anchor::kBottom, {-165, -70}, {290, 96}, pal::kRowLight,
                  data.text("mainMenu"), 30, screen, "OnHome");
    captionButton(b, "Continue", card, anchor::kBottom, {165, -70}, {290, 96}, pal::kGo,
                  data.text("continue"), 34, screen, "OnContinue");
    addClickSounds(canvas, sound);
}

}  // namespace content
