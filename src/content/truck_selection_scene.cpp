#include "content/truck_selection_scene.h"

#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "menus/scroll_rect_snap.h"
#include "menus/truck_selection_script.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/scroll_rect.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec2;
using rt::Vec3;
namespace pal = palette;

// The list: one card every kPitch canvas units, which the canvas counts as one world unit, so the
// card the snap window finds (0.8 to 1.2 units left of the marker) is the one standing in the middle
// of the view when the marker is one card to its right.
constexpr float kPitch = 300;
constexpr Vec2 kCard{260, 330};
constexpr Vec2 kView{900, 360};
constexpr float kViewY = -20;
// A dialog waits above the screen, far enough that its dimming leaves even a square or an upright
// screen alone (the canvas is 1280 units tall at 800 x 800, 2276 at 9:16) and stops no press there. It
// slides from just above the tallest canvas a screen from 4:3 to 21:9 gives (960 units on 4:3), so the
// slide looks the same whatever the waiting place.
constexpr float kOffScreen = -2400;
constexpr float kSlideFrom = -1200;

struct Truck {
    const char* name;
    const char* text;
    Color color;
    const char* handler;
};
const Truck kTrucks[] = {
    {"truckOrange", "truckOrangeText", Color::rgb(255, 140, 30), "OrangeAmbulanceFun"},
    {"truckRed", "truckRedText", Color::rgb(214, 48, 44), "RedAmbulanceFun"},
    {"truckWhite", "truckWhiteText", Color::rgb(236, 238, 242), "WhiteAmbulanceFun"},
};

std::string dollars(int amount) {
    return std::to_string(amount) + " $";
}

// An ambulance seen from the side, drawn from blocks in its colour.
void picture(rt::SceneBuilder& b, SceneObject& card, Color body) {
    SceneObject& art = uiObject(b, "Picture", card, anchor::kCentre, {0, 10}, {220, 120});
    fill(uiObject(b, "Box", art, anchor::kCentre, {-22, -8}, {150, 86}), body, false);
    fill(uiObject(b, "Cab", art, anchor::kCentre, {72, 8}, {60, 54}), body, false);
    fill(uiObject(b, "Window", art, anchor::kCentre, {80, -2}, {34, 22}), pal::kNight, false);
    fill(uiObject(b, "Stripe", art, anchor::kCentre, {10, 20}, {210, 10}), pal::kStop, false);
    fill(uiObject(b, "CrossV", art, anchor::kCentre, {-22, -14}, {12, 40}), pal::kStop, false);
    fill(uiObject(b, "CrossH", art, anchor::kCentre, {-22, -14}, {40, 12}), pal::kStop, false);
    fill(uiObject(b, "Light", art, anchor::kCentre, {-60, -58}, {28, 12}), pal::kLink, false);
    for (float x : {-60.0f, 62.0f}) {
        fill(uiObject(b, "Wheel", art, anchor::kCentre, {x, 42}, {36, 36}), pal::kNight, false);
        fill(uiObject(b, "Hub", art, anchor::kCentre, {x, 42}, {14, 14}), pal::kMist, false);
    }
}

// A card of the list. Children 0 to 2 are the details the snap shows on the card in the middle: its
// highlight, its name and its price; then the picture, and the lock of a locked one.
SceneObject& card(rt::SceneBuilder& b, SceneObject& content, rt::ScrollRect& scroll,
                  game::TruckSelectionScript& screen, const MenuData& data, int index, int price) {
    const Truck& t = kTrucks[index];
    SceneObject& o = uiObject(b, std::string("Truck") + std::to_string(index), content, anchor::kLeft,
                              {kView.x / 2 + kPitch * static_cast<float>(index), 0}, kCard);
    auto& press = o.addComponent<rt::Button>();
    press.targetGraphic = &fill(o, pal::kRow);
    press.addListener(screen, t.handler);
    // A card chosen off the middle glides there.
    press.addListener(scroll, &rt::ScrollRect::glideTo,
                      rt::Value::List{-kPitch * static_cast<float>(index), 0.0f});
    SceneObject& glow = fullScreen(b, "Glow", o);
    fill(glow, pal::kHighlight, false);
    fill(uiObject(b, "Underline", glow, anchor::kBottom, {0, -4}, {kCard.x, 8}), pal::kGold, false);
    label(uiObject(b, "Name", o, anchor::kTop, {0, 36}, {240, 48}), data.text(t.name), 34, Color::white(),
          true);
    label(uiObject(b, "Price", o, anchor::kBottom, {0, -40}, {240, 44}),
          price == kNotForSale ? data.text("notForSale")
          : price > 0          ? dollars(price)
                               : data.text("free"),
          30, pal::kGold, true);
    picture(b, o, t.color);
    return o;
}

// A dialog that waits above the screen and slides down onto it ("ExitDown") and back up ("ExitUp").
SceneObject& slidingDialog(rt::SceneBuilder& b, SceneObject& canvas, const std::string& name,
                           const std::string& title, const std::string& text) {
    SceneObject& root = edgeToEdge(b, name, canvas);
    fill(root, pal::kDim);
    root.getComponent<rt::RectTransform>()->anchoredPosition = {0, kOffScreen};
    SceneObject& box = uiObject(b, "Card", root, anchor::kCentre, {0, 0}, {640, 380});
    fill(box, pal::kCard);
    SceneObject& header = uiObject(b, "Header", box, anchor::kTop, {0, 42}, {640, 84});
    fill(header, pal::kRow, false);
    label(fullScreen(b, "Title", header), title, 36, pal::kGold, true);
    label(uiObject(b, "Text", box, anchor::kCentre, {0, -10}, {560, 120}), text, 27, pal::kMist);
    auto& slide = root.addComponent<rt::Animation>();
    slide.addClip(
        {.name = game::TruckSelectionScript::kOnScreen,
         .length = 0.4f,
         .tracks = {{.position = {{0, {0, kSlideFrom, 0}}, {0.3f, {0, 14, 0}}, {0.4f, {0, 0, 0}}}}}});
    slide.addClip({.name = game::TruckSelectionScript::kOffScreen,
                   .length = 0.3f,
                   .tracks = {{.position = {{0, {0, 0, 0}},
                                            {0.08f, {0, 14, 0}},
                                            {0.28f, {0, kSlideFrom, 0}},
                                            {0.3f, {0, kOffScreen, 0}}}}}});
    return root;
}

SceneObject& details(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, int index) {
    SceneObject& o = uiObject(b, std::string("Details") + std::to_string(index), canvas, anchor::kBottom,
                              {-110, -78}, {820, 92});
    fill(o, pal::kCard);
    fill(uiObject(b, "Swatch", o, anchor::kLeft, {46, 0}, {52, 52}), kTrucks[index].color, false);
    label(uiObject(b, "Text", o, anchor::kCentre, {40, 0}, {700, 80}), data.text(kTrucks[index].text), 24,
          pal::kMist, false, rt::TextAlign::Left);
    o.setActive(false);
    return o;
}

}  // namespace

void buildTruckSelectionScene(rt::SceneBuilder& b) {
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& camera = menuCamera(b, "HudCamera");
    auto& voice = camera.addComponent<rt::AudioSource>();
    voice.playOnAwake = false;

    auto& screen = b.object("TruckSelection").addComponent<game::TruckSelectionScript>();
    screen.HudCamera = camera.getComponent<rt::Camera>();
    screen.selectSound = b.world().audio().clip("siren");
    // The red and the white ambulance cost what the second and third cost on the vehicle selection.
    screen.Truck2Price = data.vehicles[1].price;
    screen.Truck3Price = data.vehicles.size() > 2 ? data.vehicles[2].price : data.vehicles[1].price;

    SceneObject& canvas = menuCanvas(b, true);
    canvas.getComponent<rt::Canvas>()->referencePixelsPerUnit = kPitch;
    captionButton(b, "Back", canvas, anchor::kTopLeft, {110, 56}, {180, 70}, pal::kRowLight,
                  "\u25C0 " + data.text("back"), 28, screen, "backbutton");
    screenTitle(b, canvas, data.text("truckTitle"));
    screen.totalEarningTxt = balanceBadge(b, canvas, 300, 0, "$", 26, " 0 $");

    SceneObject& view = uiObject(b, "List", canvas, anchor::kCentre, {0, kViewY}, kView);
    fill(view, rt::Color::rgb(0, 0, 0, 60));
    view.addComponent<rt::RectMask>();
    SceneObject& content =
        uiObject(b, "Content", view, anchor::kLeft, {0, 0}, {kView.x + 2 * kPitch, kCard.y});
    // Pinned at its left edge, so that every whole multiple of the pitch puts a card in the middle.
    content.getComponent<rt::RectTransform>()->pivot = {0, 0.5f};
    auto& scroll = view.addComponent<rt::ScrollRect>();
    scroll.content = content.getComponent<rt::RectTransform>();
    // The list opens on the ambulance chosen last, so the card that glows is the one in use.
    const rt::Prefs& prefs = b.world().prefs();
    int chosen = prefs.getInt(game::key::kRed) == 1 ? 1 : prefs.getInt(game::key::kWhite) == 1 ? 2 : 0;
    scroll.content->anchoredPosition = {-kPitch * static_cast<float>(chosen), 0};
    scroll.snapInterval = kPitch;
    SceneObject& marker = uiObject(b, "Centre", view, anchor::kCentre, {kPitch, 0}, {8, 8});
    auto& snap = view.addComponent<game::ScrollRectSnap>();
    snap.center = marker.getComponent<rt::RectTransform>();
    const int prices[] = {0, screen.Truck2Price, screen.Truck3Price};
    for (int i = 0; i < 3; ++i) {
        SceneObject& item = card(b, content, scroll, screen, data, i, prices[i]);
        snap.btn.push_back(item);
        if (i > 0) {
            SceneObject& lock = padlock(b, item, "Lock", {0, 10}, 90);
            lock.setActive(false);
            screen.lockedImage.push_back(lock);
        }
    }

    for (int i = 0; i < 3; ++i) screen.Details.push_back(details(b, canvas, data, i));
    screen.nextbutton = captionButton(b, "Next", canvas, anchor::kBottomRight, {-130, -78}, {220, 92},
                                      pal::kGo, data.text("next") + " \u25B6", 34, screen, "NextButton")
                            .object();
    screen.nextbutton->setActive(false);

    screen.cashDialog =
        slidingDialog(b, canvas, "CashDialog", data.text("insufficientTitle"), data.text("insufficientText"));
    captionButton(b, "OK", screen.cashDialog->child(0), anchor::kBottom, {0, -62}, {260, 84}, pal::kGo,
                  data.text("ok"), 36, screen, "CashOkbtnDlg");
    screen.unlockDialog =
        slidingDialog(b, canvas, "UnlockDialog", data.text("unlockTitle"), data.text("unlockText"));
    captionButton(b, "No", screen.unlockDialog->child(0), anchor::kBottom, {-140, -62}, {240, 84},
                  pal::kRowLight, data.text("no"), 34, screen, "UnlockNobtnDlg");
    captionButton(b, "Yes", screen.unlockDialog->child(0), anchor::kBottom, {140, -62}, {240, 84}, pal::kBuy,
                  data.text("yes"), 34, screen, "UnlockYesbtnDlg");
    addClickSounds(canvas, sound);
}

}  // namespace content
