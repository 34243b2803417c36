/*
 * Assembles the shared pieces of a menu scene as trees of scene objects: canvas and backdrop,
 * camera, title, buttons, panels, balance, loading window and audio. Small builders feed larger
 * ones: captionButton makes the buttons of iconButton, cashBadge, freeCashPanel and loadingScreen,
 * and panel frames freeCashPanel. Callers get back what they need later, such as a label to update
 * or a root to show, while clicks go to a method of a target component given by name. Build order
 * matters: what is made later is drawn over what was made before, and addClickSounds reaches just
 * the buttons that exist when it runs.
 */
#include "content/menu_widgets.h"

#include "content/menu_data.h"
#include "content/promo_spots.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scenes.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "startup/loading_manager.h"

namespace content {

using rt::SceneObject;
using rt::Vec2;
namespace pal = palette;

namespace {
// The city at dusk behind the menus: a warm glow on the horizon, then the skyline against it.
constexpr int kGlowBands = 5;
struct Tower {
    float x, width, height;  // x as a fraction of the canvas width; canvas units
};
// The position scales with the canvas but the sizes do not, so the gaps change with its width. On
// a canvas 1000 units wide, {0.2f, 60, 260} stands from x 170 to 230 and reaches 260 units up.
constexpr Tower kSkyline[] = {{0.02f, 90, 150},  {0.08f, 70, 220},  {0.13f, 110, 120}, {0.2f, 60, 260},
                              {0.25f, 100, 180}, {0.32f, 80, 140},  {0.38f, 120, 230}, {0.45f, 70, 110},
                              {0.5f, 90, 200},   {0.57f, 110, 160}, {0.63f, 60, 280},  {0.69f, 100, 130},
                              {0.75f, 80, 210},  {0.81f, 120, 150}, {0.88f, 70, 240},  {0.94f, 110, 170},
                              {0.99f, 80, 120}};

// Glow and towers stand on the bottom edge: y grows downwards and an anchor y of 1 is the bottom,
// so an offset of minus half the height lifts a shape until its foot meets the edge.
void backdrop(rt::SceneBuilder& b, SceneObject& canvas) {
    fill(edgeToEdge(b, "Background", canvas), pal::kNight, false);
    SceneObject& sky = edgeToEdge(b, "Skyline", canvas);
    for (int i = 0; i < kGlowBands; ++i) {
        SceneObject& band = b.object("Glow" + std::to_string(i), &sky);
        auto& rect = band.addComponent<rt::RectTransform>();
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        // From 390 units for band 0 down to 110 for band 4. The faint layers overlap, five deep in
        // the lowest 110 units and one deep above 320, so the glow fades upwards.
        float height = 70.0f * (kGlowBands - i) + 40;
        rect.anchoredPosition = {0, -height / 2};
        // With the anchors at both sides, a width of 0 adds nothing to their span: the band is as
        // wide as the sky.
        rect.sizeDelta = {0, height};
        fill(band, rt::Color::rgb(255, 150, 60, 16), false);
    }
    int n = 0;
    for (const Tower& t : kSkyline)
        fill(uiObject(b, "Tower" + std::to_string(n++), sky, {t.x, 1.0f}, {0, -t.height / 2},
                      {t.width, t.height}),
             rt::Color::rgb(9, 13, 26), false);
}
}  // namespace

// The backdrop goes in before the caller adds anything, which keeps it behind the rest of the
// menu.
SceneObject& menuCanvas(rt::SceneBuilder& b, bool opaqueBackdrop) {
    SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    // Over a 3D stage the canvas stays clear.
    if (opaqueBackdrop) backdrop(b, canvas);
    return canvas;
}

SceneObject& menuCamera(rt::SceneBuilder& b, const std::string& name) {
    SceneObject& camera = b.object(name);
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>().backgroundColor = pal::kNight;
    return camera;
}

void screenTitle(rt::SceneBuilder& b, SceneObject& canvas, const std::string& words) {
    // Between the back button and the balance, one line: a long title takes a smaller size. Capitals
    // of the bold face run about 0.74 of the size each, spaces included.
    constexpr float kWidth = 2 * (topbar::kMiddleHalfWidth - 10), kLargest = 38, kEmPerCharacter = 0.74f;
    // The box is 460 wide, so up to 16 characters keep size 38; 20 give 460 / (0.74 * 20) = 31.08,
    // rounded down to 31 to stay within the estimate. The count is in bytes, so letters that take
    // several in UTF-8 shrink the title sooner. The minimum of 1 keeps an empty title from
    // dividing by zero.
    float size = std::min(kLargest,
                          kWidth / (kEmPerCharacter * static_cast<float>(std::max<size_t>(words.size(), 1))));
    rt::Text& title = label(uiObject(b, "Title", canvas, anchor::kTop, {0, topbar::kY}, {kWidth, 70}), words,
                            std::floor(size), pal::kGold, true);
    // The size rests on an average letter width; a title that comes out wider must still not break
    // into a second line.
    title.wrap = false;
}

// The method is named by a string, so the compiler does not catch a misspelt or renamed one:
// change the name here and in the target together.
rt::Button& captionButton(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, Vec2 at,
                          Vec2 pos, Vec2 size, rt::Color face, const std::string& caption, float fontSize,
                          rt::Component& target, const std::string& method, rt::Value argument) {
    SceneObject& o = uiObject(b, name, parent, at, pos, size);
    auto& button = o.addComponent<rt::Button>();
    // The face doubles as the graphic the button tints for its states, so it has to be on the same
    // object before the label is laid over it.
    button.targetGraphic = &fill(o, face);
    button.addListener(target, method, std::move(argument));
    label(fullScreen(b, "Label", o), caption, fontSize, rt::Color::white(), true);
    return button;
}

rt::Button& iconButton(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, Vec2 at, Vec2 pos,
                       const std::string& glyph, const std::string& caption, rt::Component& target,
                       const std::string& method) {
    rt::Button& button =
        captionButton(b, name, parent, at, pos, {104, 104}, pal::kRow, glyph, 54, target, method);
    // The caption is a child of the button, so it moves and hides with it. Its box is 34 high and
    // centred 22 below the lower edge, which leaves a gap of 5 units.
    label(uiObject(b, "Caption", button.object(), anchor::kBottom, {0, 22}, {160, 34}), caption, 22,
          pal::kMist);
    return button;
}

// Unlike captionButton this hands back the highlight, not the button, because the screen has to
// switch it when the choice changes.
SceneObject& choiceButton(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, Vec2 pos,
                          Vec2 size, const std::string& caption, rt::Component& target,
                          const std::string& method, rt::Value argument) {
    SceneObject& o = uiObject(b, name, parent, anchor::kCentre, pos, size);
    auto& button = o.addComponent<rt::Button>();
    button.targetGraphic = &fill(o, pal::kRow);
    button.addListener(target, method, std::move(argument));
    // The highlight is made before the label so that the caption stays readable on top of it.
    SceneObject& glow = fullScreen(b, "Glow", o);
    fill(glow, pal::kHighlight, false);
    // Hangs under the highlight rather than the button, so one setActive on the highlight shows or
    // hides both. At 6 high and 3 up from the edge it sits flush with the bottom.
    fill(uiObject(b, "Underline", glow, anchor::kBottom, {0, -3}, {size.x, 6}), pal::kGold, false);
    glow.setActive(false);
    label(fullScreen(b, "Label", o), caption, 28, rt::Color::white(), true);
    return glow;
}

SceneObject& padlock(rt::SceneBuilder& b, SceneObject& parent, const std::string& name, Vec2 pos,
                     float size) {
    SceneObject& lock = uiObject(b, name, parent, anchor::kCentre, pos, {size, size});
    // The lock is laid out on a grid of ten units a side, so it scales as a whole: at size 40 a
    // unit is 4 and the body is 28 by 20.
    const float u = size / 10;
    fill(uiObject(b, "Body", lock, anchor::kCentre, {0, 1.5f * u}, {7 * u, 5 * u}), pal::kGold, false);
    fill(uiObject(b, "ShackleTop", lock, anchor::kCentre, {0, -3.5f * u}, {5 * u, u}), pal::kGold, false);
    // The side bars run from -3.5 to -0.5 units, while the top bar ends at -3 and the body starts
    // at -1. The half unit of overlap at each end keeps gaps from showing at the joints.
    fill(uiObject(b, "ShackleLeft", lock, anchor::kCentre, {-2.5f * u, -2 * u}, {u, 3 * u}), pal::kGold,
         false);
    fill(uiObject(b, "ShackleRight", lock, anchor::kCentre, {2.5f * u, -2 * u}, {u, 3 * u}), pal::kGold,
         false);
    return lock;
}

Panel panel(rt::SceneBuilder& b, const std::string& name, SceneObject& canvas, Vec2 cardSize,
            const std::string& title) {
    SceneObject& root = edgeToEdge(b, name, canvas);
    fill(root, pal::kDim);
    SceneObject& card = uiObject(b, "Card", root, anchor::kCentre, {0, 0}, cardSize);
    fill(card, pal::kCard);
    // Centred 42 below the card's top edge and 84 high, the header fills the top of the card
    // exactly; contents should start below it.
    SceneObject& header = uiObject(b, "Header", card, anchor::kTop, {0, 42}, {cardSize.x, 84});
    fill(header, pal::kRow, false);
    label(fullScreen(b, "Title", header), title, 40, pal::kGold, true);
    // Hidden once its frame is complete; callers go on adding to the card while it is inactive.
    root.setActive(false);
    return {&root, &card};
}

rt::Text& balanceBadge(rt::SceneBuilder& b, SceneObject& canvas, float width, float kept,
                       const std::string& mark, float markSize, const std::string& zero) {
    // Offset by half its width plus 20, so the badge keeps a margin of 20 from the right edge
    // whatever its width.
    SceneObject& badge =
        uiObject(b, "Cash", canvas, anchor::kTopRight, {-20 - width / 2, topbar::kY}, {width, 70});
    fill(badge, pal::kCard);
    SceneObject& coin = uiObject(b, "Coin", badge, anchor::kLeft, {36, 0}, {48, 48});
    fill(coin, pal::kGold, false);
    label(fullScreen(b, "Mark", coin), mark, markSize, pal::kNight, true);
    // From the coin to what the badge keeps at its end.
    constexpr float kStart = 70, kGap = 10;
    // For the cash badge this is 380 - 70 - 10 - 70 = 230: the label runs from 70 to 300. The
    // width must exceed 80 plus the kept part, or no room is left for the number.
    float room = width - kStart - kGap - kept;
    rt::Text& amount = label(uiObject(b, "Amount", badge, anchor::kLeft, {kStart + room / 2, 0}, {room, 60}),
                             zero, 32, rt::Color::white(), true, rt::TextAlign::Left);
    amount.wrap = false;
    // Seven digits fit at full size; a longer balance is drawn smaller rather than past its box.
    amount.bestFit = true;
    amount.minFontSize = 14;
    return amount;
}

// Reserves the button's 52 units plus 18 of spacing. The button spans 320 to 372 of the badge's
// 380, clear of the label, which ends at 300.
rt::Text& cashBadge(rt::SceneBuilder& b, SceneObject& canvas, rt::Component& target,
                    const std::string& openFreeCash) {
    constexpr float kMore = 52, kMoreGap = 16;
    rt::Text& amount = balanceBadge(b, canvas, topbar::kBadgeWidth, kMore + kMoreGap + 2, "xp", 20, "0 xp");
    // The badge itself is not returned, so it is reached as the label's parent. Putting another
    // object between the two in balanceBadge would move this button.
    captionButton(b, "More", *amount.object().parent(), anchor::kRight, {-34, 0}, {kMore, kMore}, pal::kGo,
                  "+", 40, target, openFreeCash);
    return amount;
}

SceneObject& freeCashPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                           rt::Component& target, const std::string& watch, const std::string& close) {
    Panel p = panel(b, "FreeCashPanel", canvas, {620, 400}, data.text("freeCashTitle"));
    SceneObject& badge = uiObject(b, "Reward", *p.card, anchor::kCentre, {0, -50}, {220, 70});
    fill(badge, pal::kGold, false);
    // The amount is plain text here and nothing in this function pays it out; a change of the
    // reward has to be made in both places.
    label(fullScreen(b, "Amount", badge), "+100 xp", 38, pal::kNight, true);
    label(uiObject(b, "Offer", *p.card, anchor::kCentre, {0, 40}, {540, 80}), data.text("freeCashOffer"), 26,
          pal::kMist);
    captionButton(b, "NoThanks", *p.card, anchor::kBottom, {-140, -60}, {240, 76}, pal::kRowLight,
                  data.text("noThanks"), 28, target, close);
    captionButton(b, "Watch", *p.card, anchor::kBottom, {140, -60}, {240, 76}, pal::kGo,
                  "\u25B6 " + data.text("watch"), 30, target, watch);
    return *p.root;
}

// A plain notice with no progress or logic of its own; whoever changes the scene activates it
// first.
SceneObject& loadingOverlay(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data) {
    SceneObject& overlay = edgeToEdge(b, "Loading", canvas);
    fill(overlay, pal::kDim);
    label(uiObject(b, "Label", overlay, anchor::kCentre, {0, 0}, {600, 80}), data.text("loading"), 40,
          rt::Color::white(), true);
    overlay.setActive(false);
    return overlay;
}

game::LoadingManager& loadingScreen(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data) {
    SceneObject& screen = fullScreen(b, "LoadingScreen", canvas);
    // The manager sits on the outer object, which stays active, and not on the window, which is
    // hidden at the end. On the window it would be inactive until something else opened it.
    auto& manager = screen.addComponent<game::LoadingManager>();

    SceneObject& window = edgeToEdge(b, "Window", screen);
    fill(window, pal::kNight);
    label(uiObject(b, "Title", window, anchor::kCentre, {0, -290}, {900, 80}), data.text("title"), 60,
          pal::kGold, true);
    label(uiObject(b, "Tagline", window, anchor::kCentre, {0, -235}, {900, 40}), data.text("tagline"), 26,
          pal::kMist);
    // The promotion component goes on the outer object too, for the same reason; its visible spot
    // goes inside the window.
    loadingPromotion(b, screen, window, data);

    SceneObject& bar = uiObject(b, "Bar", window, anchor::kCentre, {0, 190}, {640, 34});
    fill(bar, pal::kRow, false);
    SceneObject& fillObject = uiObject(b, "Fill", bar, anchor::kCentre, {0, 0}, {628, 24});
    rt::Image& progress = fill(fillObject, pal::kGold, false);
    // Filled mode makes fillAmount the visible share from 0 to 1, so progress needs no resizing.
    // It starts empty, inset by 6 units at the sides and 5 above and below.
    progress.type = rt::ImageType::Filled;
    progress.fillMethod = rt::FillMethod::Horizontal;
    progress.fillAmount = 0;

    rt::Button& go = captionButton(b, "LoadButton", window, anchor::kCentre, {0, 282}, {420, 90}, pal::kGo,
                                   data.text("tapToContinue"), 34, manager, "SwitchScene");
    // The button starts both hidden and unpressable, so it takes both switches to offer it.
    go.interactable = false;
    go.object().setActive(false);
    window.setActive(false);

    // The manager reaches its bar, button and window through these references alone, so a rebuilt
    // widget must be assigned again.
    manager.loadingBar = progress;
    manager.LoadButton = go;
    manager.LoadingWindow = window;
    return manager;
}

rt::AudioSource& menuMusic(rt::SceneBuilder& b) {
    SceneObject& music = b.object("Music");
    auto& source = music.addComponent<rt::AudioSource>();
    source.clip = b.world().audio().clip("menu_music");
    source.loop = true;
    source.volume = 0.6f;
    // A stored 0 means on; other values build the object inactive, so the music does not start.
    music.setActive(b.world().prefs().getInt(game::key::kMusic) == 0);
    return source;
}

}  // namespace content

namespace content {

rt::AudioSource& menuSound(rt::SceneBuilder& b) {
    SceneObject& sound = b.object("Sound");
    auto& source = sound.addComponent<rt::AudioSource>();
    source.clip = b.world().audio().clip("click");
    // Otherwise the click would sound once by itself when the object becomes active.
    source.playOnAwake = false;
    sound.setActive(b.world().prefs().getInt(game::key::kSound) == 0);
    return source;
}

void addClickSounds(SceneObject& root, rt::AudioSource& sound) {
    std::vector<rt::Button*> buttons;
    // The true includes inactive objects, which matters because panels are built hidden. Call this
    // once, after the last button is made: later buttons stay silent, and a second call over the
    // same root doubles the listeners.
    root.getComponentsInChildren(buttons, true);
    // The listeners hold a checked reference, so a click after the source is gone does nothing.
    // The active test at click time lets the sound setting take effect without touching the
    // buttons.
    rt::Ref<rt::AudioSource> source(sound);
    for (rt::Button* button : buttons)
        button->addListener([source] {
            if (rt::AudioSource* s = source.get(); s && s->isActiveAndEnabled()) s->playOneShot(s->clip);
        });
}

}  // namespace content
