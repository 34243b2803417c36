#include "content/car_change_scene.h"

#include <algorithm>
#include <cmath>

#include "content/ads_rig.h"
#include "content/ambulance_model.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "menus/cam_lerp.h"
#include "menus/car_change.h"
#include "menus/menu_actions.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::SceneObject;
using rt::Vec2;
using rt::Vec3;
namespace pal = palette;

// The screen sells the first three ambulances of the list, parked on an arc round the showroom's
// middle; the camera's stations stand further out on the same arc, so its glide swings round too.
constexpr int kShown = 3;
constexpr float kParkedRadius = 7;
constexpr float kCameraRadius = 18.5f;
constexpr float kCameraHeight = 3.4f;
constexpr float kArcDegrees = 48;
constexpr float kPlinthHeight = 0.3f;
constexpr float kArrowX = 340;  // canvas units from the middle: beside the ambulance on show

// Degrees round the middle of ambulance `index`: the next one stands to the right as the camera, outside
// the arc looking in, sees it, so the arrow to the right glides that way.
float arcDegrees(int index) {
    return (1 - static_cast<float>(index)) * kArcDegrees;
}

Vec3 onArc(int index, float radius, float height) {
    float a = arcDegrees(index) * rt::kDegToRad;
    return {radius * std::sin(a), height, radius * std::cos(a)};
}

void showroom(rt::SceneBuilder& b, const MenuData& data, int count, game::CarChange& screen) {
    SceneObject& sun = b.object("Light");
    sun.addComponent<rt::DirectionalLight>().viewFill = 0.4f;  // the paint shows on every side
    sun.transform().localRotation = rt::Quat::euler(52, 200, 0);

    SceneObject& floor = b.object("Floor");
    floor.addComponent<rt::MeshFilter>().mesh = rt::meshes::cylinder(24, 0.2f, 64);
    floor.addComponent<rt::MeshRenderer>().material.color = pal::kNight;
    floor.transform().localPosition = {0, -0.1f, 0};

    rt::MeshPtr plinth = rt::meshes::cylinder(3, kPlinthHeight, 48);
    for (int i = 0; i < count; ++i) {
        SceneObject& bay = b.object("Bay" + std::to_string(i));
        bay.transform().localPosition = onArc(i, kParkedRadius, 0);
        // Turned a little away from the camera, so the player sees the side and the front.
        bay.transform().localRotation = rt::Quat::euler(0, arcDegrees(i) + 40, 0);
        bay.addComponent<rt::MeshFilter>().mesh = plinth;
        bay.addComponent<rt::MeshRenderer>().material.color = pal::kRowLight;
        SceneObject& model = ambulanceModel(b, bay, data.vehicles[i], "Model");
        model.transform().localPosition = {0, kPlinthHeight / 2, 0};
        screen.carList.push_back(model);
    }
}

// The camera, placed on the first station, gliding to the station of the ambulance on show.
game::CamLerp& camera(rt::SceneBuilder& b, int count) {
    SceneObject& stations = b.object("Stations");
    for (int i = 0; i < count; ++i) {
        SceneObject& station = b.object("Station" + std::to_string(i), &stations);
        station.transform().localPosition = onArc(i, kCameraRadius, kCameraHeight);
        // Comes after the position, since lookAt turns the station from where it is. Each station
        // looks at the bay with its own index, 0.6 above the floor.
        station.transform().lookAt(onArc(i, kParkedRadius, 0.6f));
    }
    SceneObject& eye = b.object("Main Camera");
    eye.setTag("MainCamera");
    auto& lens = eye.addComponent<rt::Camera>();
    lens.backgroundColor = pal::kSky;
    lens.fieldOfView = 38;
    lens.keepWidthOfAspect = 16.0f / 9.0f;
    // The stations' parent is at the origin and unturned, so a station's local values also fit the
    // camera, which has no parent. This needs at least one station.
    eye.transform().localPosition = stations.child(0).transform().localPosition;
    eye.transform().localRotation = stations.child(0).transform().localRotation;
    auto& glide = eye.addComponent<game::CamLerp>();
    glide.parent = stations;
    return glide;
}

// The details of one ambulance: its name over its four stats.
SceneObject& specs(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data, const VehicleEntry& v,
                   int index) {
    // Low on the left, clear of the arrows at every width from a tablet's to a long phone's.
    SceneObject& card =
        uiObject(b, "Specs" + std::to_string(index), canvas, anchor::kBottomLeft, {165, -150}, {290, 260});
    fill(card, pal::kCard);
    label(uiObject(b, "Name", card, anchor::kTop, {0, 32}, {280, 44}), v.name, 26, pal::kGold, true);
    // The first string is both the key of the label's text and the name of the row's objects.
    const std::pair<const char*, std::string> rows[] = {
        {"speed", std::to_string(v.speed) + " km"},
        {"handling", std::to_string(v.handling) + " %"},
        {"acceleration", std::to_string(v.acceleration) + " m/s2"},
        {"grip", std::to_string(v.grip) + " watt"}};
    // The rows go down from the card's centre line in steps of 46, at -48, -2, 44 and 90, so the
    // last still fits the half height of 130.
    float y = -48;
    for (const auto& [name, value] : rows) {
        label(uiObject(b, name, card, anchor::kCentre, {-62, y}, {150, 40}), data.text(name), 21, pal::kMist,
              false, rt::TextAlign::Left);
        label(uiObject(b, std::string(name) + "Value", card, anchor::kCentre, {72, y}, {130, 40}), value, 24,
              rt::Color::white(), true, rt::TextAlign::Right);
        y += 46;
    }
    card.setActive(index == 0);
    return card;
}

// The insufficient-cash panel punches itself, not a card inside it: its dim layer reaches far past
// the screen's edges, so that it still covers the screen, and takes the presses, at the punch's
// smallest.
SceneObject& insufficientPanel(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                               game::CarChange& screen) {
    constexpr Vec2 kCard{620, 400};
    // The dim layer is eight times the canvas each way, so it still covers the screen with the
    // panel scaled down to 1/8, but no smaller.
    constexpr float kReach = 8;
    SceneObject& root = uiObject(b, "InsufficientCash", canvas, anchor::kCentre, {0, 0}, kCard);
    fill(uiObject(b, "Dim", root, anchor::kCentre, {0, 0},
                  {rt::kCanvasWidth * kReach, rt::kCanvasHeight * kReach}),
         pal::kDim);
    SceneObject& card = fullScreen(b, "Card", root);
    fill(card, pal::kCard);
    SceneObject& header = uiObject(b, "Header", card, anchor::kTop, {0, 42}, {kCard.x, 84});
    fill(header, pal::kRow, false);
    label(fullScreen(b, "Title", header), data.text("insufficientTitle"), 40, pal::kGold, true);
    label(uiObject(b, "Text", card, anchor::kCentre, {0, -10}, {540, 120}), data.text("insufficientText"), 27,
          pal::kMist);
    captionButton(b, "OK", card, anchor::kBottom, {-140, -62}, {240, 84}, pal::kRowLight, data.text("ok"), 34,
                  screen, "InsufficientBack");
    rt::Button& more = captionButton(b, "FreeCash", card, anchor::kBottom, {140, -62}, {240, 84}, pal::kBuy,
                                     data.text("freeCash"), 28, screen, "InsufficientBack");
    // A second handler on the same button: besides closing through InsufficientBack, the press
    // also calls OnFreeCashPanel.
    more.addListener(screen, &game::CarChange::OnFreeCashPanel);
    root.setActive(false);
    return root;
}

}  // namespace

void buildCarChangeScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);
    // A shorter list gives fewer bays, but the second price is read in any case, so the data needs
    // at least two vehicles.
    const int count = std::min(kShown, static_cast<int>(data.vehicles.size()));

    SceneObject& logic = b.object("CarChange");
    auto& screen = logic.addComponent<game::CarChange>();
    // The same ambulances cost what they cost on the main vehicle selection.
    screen.Vehicle2Price = data.vehicles[1].price;
    // With only two vehicles there is no third price to read, and the field is set to 0.
    screen.Vehicle3Price = count > 2 ? data.vehicles[2].price : 0;
    showroom(b, data, count, screen);
    game::CamLerp& glide = camera(b, count);

    SceneObject& canvas = menuCanvas(b, false);
    captionButton(b, "Back", canvas, anchor::kTopLeft, {110, 56}, {180, 70}, pal::kRowLight,
                  "\u25C0 " + data.text("back"), 28, screen, "BackButton");
    screenTitle(b, canvas, data.text("showroomTitle"));
    screen.totalEarningTxt = cashBadge(b, canvas, screen, "OnFreeCashPanel");

    for (int i = 0; i < count; ++i) screen.car_Specs.push_back(specs(b, canvas, data, data.vehicles[i], i));

    // Beside the ambulance on show, not on it.
    screen.leftButton = captionButton(b, "Left", canvas, anchor::kCentre, {-kArrowX, 0}, {90, 120},
                                      pal::kRowLight, "\u25C0", 52, screen, "LeftFun");
    // The screen is not given the camera, so this second handler is how the press reaches it, next
    // to the screen's own LeftFun.
    screen.leftButton->addListener(glide, &game::CamLerp::OnPrevious);
    screen.rightButton = captionButton(b, "Right", canvas, anchor::kCentre, {kArrowX, 0}, {90, 120},
                                       pal::kRowLight, "\u25B6", 52, screen, "RightFun");
    screen.rightButton->addListener(glide, &game::CamLerp::OnNext);

    for (int i = 0; i < count; ++i) {
        SceneObject& tag =
            uiObject(b, "Price" + std::to_string(i), canvas, anchor::kBottom, {0, -160}, {300, 44});
        const int price = data.vehicles[i].price;
        // The not-for-sale marker is tested first, so it cannot be taken for an amount. A price
        // above 0 is shown as cash, and a price of 0 as the text stored under "free".
        label(tag,
              price == kNotForSale ? data.text("notForSale")
              : price > 0          ? game::menu::cashText(price)
                                   : data.text("free"),
              32, pal::kGold, true);
        // Only the first ambulance's tag is shown at the start, like its detail card.
        tag.setActive(i == 0);
        screen.car_Price.push_back(tag);
    }
    screen.lockButton = padlock(b, canvas, "Lock", {0, 150}, 60);
    // The lock and the buy button start hidden and play is left as built, so the screen opens
    // ready to play the first ambulance.
    screen.lockButton->setActive(false);
    screen.buyBtn = captionButton(b, "Buy", canvas, anchor::kBottom, {0, -80}, {320, 100}, pal::kBuy,
                                  data.text("buy"), 46, screen, "UnlockVehicle")
                        .object();
    screen.buyBtn->setActive(false);
    // Takes the same spot as the buy button, so the two are alternatives; here both fields are
    // given the button's object.
    screen.playbtnl = captionButton(b, "Play", canvas, anchor::kBottom, {0, -80}, {320, 100}, pal::kGo,
                                    data.text("play"), 50, screen, "NextBtnFun")
                          .object();

    screen.insuficientCash = insufficientPanel(b, canvas, data, screen);
    screen.freeCashPanel = freeCashPanel(b, canvas, data, screen, "WatchAdShow", "OnFreeCashBack");
    screen.loading = loadingOverlay(b, canvas, data);
    loadingScreen(b, canvas, data);
    addClickSounds(canvas, sound);
}

}  // namespace content
