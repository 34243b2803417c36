/*
 * Builds the vehicle selection screen: a stage with a turntable, and a canvas of buttons, labels
 * and panels over it. The VehicleSelection component is the hub: the loaded menu data fills its
 * lists, and the models, labels, buttons and panels built afterwards are stored in its fields or
 * call its handlers. Vehicles are matched by index, so prices, stats, models and price tags must
 * be added in the order of the data. The ad objects come first and the click sounds last, once the
 * buttons exist.
 */
#include "content/ambulance_selection_scene.h"

#include "content/ads_rig.h"
#include "content/ambulance_model.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "menus/menu_actions.h"
#include "menus/purchase_celebration.h"
#include "menus/turntable.h"
#include "menus/vehicle_selection.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::SceneObject;
namespace pal = palette;

constexpr float kTableHeight = 0.3f;
// The table's mesh is centred on its object, so its surface is half its height up: 0.3 / 2 = 0.15.
// The models are set down at that height.
constexpr float kTableTop = kTableHeight / 2;

// A row of the stats card: the stat's name and its value label.
rt::Text& statRow(rt::SceneBuilder& b, SceneObject& card, const std::string& name, float y) {
    label(uiObject(b, name, card, anchor::kCentre, {-70, y}, {170, 44}), name, 24, pal::kMist, false,
          rt::TextAlign::Left);
    return label(uiObject(b, name + "Value", card, anchor::kCentre, {85, y}, {150, 44}), "", 28,
                 rt::Color::white(), true, rt::TextAlign::Right);
}

// The turntable with one model per ambulance; only the one on show is active.
game::Turntable& buildStage(rt::SceneBuilder& b, const MenuData& data, game::VehicleSelection& screen) {
    SceneObject& camera = b.object("Main Camera");
    camera.setTag("MainCamera");
    auto& lens = camera.addComponent<rt::Camera>();
    lens.backgroundColor = pal::kSky;
    lens.fieldOfView = 40;
    camera.transform().localPosition = {0, 4.2f, -12.5f};
    // The position has to be set first, since lookAt turns the camera from where it stands. From
    // 4.2 up and 12.5 back, aiming at 0.9 gives a downward tilt of about 15 degrees.
    camera.transform().lookAt({0, 0.9f, 0});

    SceneObject& sun = b.object("Light");
    // Whichever side the turntable brings round, the camera's light shows its paint and its cross.
    sun.addComponent<rt::DirectionalLight>().viewFill = 0.4f;
    sun.transform().localRotation = rt::Quat::euler(50, 30, 0);

    SceneObject& floor = b.object("Floor");
    floor.addComponent<rt::MeshFilter>().mesh = rt::meshes::plane(60, 60);
    floor.addComponent<rt::MeshRenderer>().material.color = pal::kNight;

    SceneObject& table = b.object("Turntable");
    table.addComponent<rt::MeshFilter>().mesh = rt::meshes::cylinder(3.4f, kTableHeight, 48);
    table.addComponent<rt::MeshRenderer>().material.color = pal::kRowLight;
    auto& turntable = table.addComponent<game::Turntable>();
    turntable.selection = screen;
    // One pass fills the turntable's models and names and the screen's carSelect, so index i is
    // the same vehicle in all three.
    for (size_t i = 0; i < data.vehicles.size(); ++i) {
        SceneObject& model = ambulanceModel(b, table, data.vehicles[i], "Model" + std::to_string(i));
        model.transform().localPosition = {0, kTableTop, 0};
        // Only vehicle 0 starts visible; the models stand on the same spot, so two active ones
        // would overlap.
        model.setActive(i == 0);
        turntable.models.push_back(model);
        turntable.names.push_back(data.vehicles[i].name);
        screen.carSelect.push_back(model);
    }
    return turntable;
}

// The badge and the confetti of a purchase, over the stage and under the panels.
void purchaseCelebration(rt::SceneBuilder& b, SceneObject& canvas, const MenuData& data,
                         game::VehicleSelection& screen, rt::AudioSource& sound) {
    SceneObject& effect = fullScreen(b, "Unlocked", canvas);
    // The component has an object of its own, outside the effect it shows, so switching the effect
    // off does not switch the component off.
    auto& celebration = b.object("PurchaseCelebration").addComponent<game::PurchaseCelebration>();
    celebration.selection = screen;
    // Under the screen's sound, so the sound setting that silences it silences the chime too.
    auto& chime = b.object("Chime", &sound.object()).addComponent<rt::AudioSource>();
    chime.clip = b.world().audio().clip("purchase");
    chime.playOnAwake = false;
    celebration.sound = chime;
    celebration.effect = effect;
    constexpr rt::Vec2 kAt{0, -150};
    SceneObject& burst = uiObject(b, "Burst", effect, anchor::kCentre, kAt, {0, 0});
    const rt::Color colours[] = {pal::kGold, pal::kGo, pal::kStop, pal::kLink, rt::Color::white()};
    // Widths repeat every three pieces (12, 16, 20) and colours every five, so the two do not run
    // in step: piece 7 is 16 wide in the third colour.
    for (int k = 0; k < 28; ++k) {
        SceneObject& piece = uiObject(b, "Piece", burst, anchor::kCentre, {0, 0}, {12.0f + k % 3 * 4, 20});
        fill(piece, colours[k % 5], false);
        celebration.confetti.emplace_back(piece);
    }
    SceneObject& badge = uiObject(b, "Badge", effect, anchor::kCentre, kAt, {420, 92});
    fill(badge, pal::kGold, false);
    label(badge, data.text("unlocked"), 50, pal::kNight, true);
    celebration.badge = badge;
    effect.setActive(false);
}

}  // namespace

void buildAmbulanceSelectionScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    const MenuData data = loadMenuData(b.world().assetDir(), b.world().log());
    menuMusic(b);
    rt::AudioSource& sound = menuSound(b);

    SceneObject& logic = b.object("VehicleSelection");
    auto& screen = logic.addComponent<game::VehicleSelection>();
    for (const VehicleEntry& v : data.vehicles) {
        screen.vehiclesPrices.push_back(v.price);
        screen._speed.push_back(v.speed);
        screen._handling.push_back(v.handling);
        screen._acce.push_back(v.acceleration);
        screen._grip.push_back(v.grip);
    }

    game::Turntable& turntable = buildStage(b, data, screen);

    SceneObject& canvas = menuCanvas(b, false);
    captionButton(b, "Back", canvas, anchor::kTopLeft, {110, 56}, {180, 70}, pal::kRowLight,
                  "\u25C0 " + data.text("back"), 28, screen, "BackButton");
    screenTitle(b, canvas, data.text("vehicleTitle"));
    screen.totalEarningTxt = cashBadge(b, canvas, screen, "OnFreeCashPanel");

    SceneObject& stats = uiObject(b, "Stats", canvas, anchor::kLeft, {190, 20}, {340, 330});
    fill(stats, pal::kCard);
    // Rows count down the card from its centre, 55 apart, with 65 before the price. The price row
    // ends at 120 + 22 = 142, inside the card's half height of 165.
    screen.speed = statRow(b, stats, data.text("speed"), -110);
    screen.handling = statRow(b, stats, data.text("handling"), -55);
    screen.acce = statRow(b, stats, data.text("acceleration"), 0);
    screen.grip = statRow(b, stats, data.text("grip"), 55);
    screen.price = statRow(b, stats, data.text("price"), 120);
    // The data must hold at least one vehicle, as front() needs one.
    screen.price->text = game::menu::cashText(data.vehicles.front().price);  // the first one is free

    turntable.nameLabel = label(uiObject(b, "VehicleName", canvas, anchor::kBottom, {0, -210}, {700, 60}), "",
                                42, rt::Color::white(), true);
    // Shares its place with the price tags, 160 up from the bottom edge, so the two are not meant
    // to show together.
    screen.owned = uiObject(b, "Owned", canvas, anchor::kBottom, {0, -160}, {260, 40});
    label(*screen.owned, "\u2714 " + data.text("owned"), 28, pal::kGo, true);
    screen.vehicleLockImage = padlock(b, canvas, "Lock", {0, -200}, 80);

    screen.leftButton = captionButton(b, "Left", canvas, anchor::kCentre, {-225, 0}, {90, 120},
                                      pal::kRowLight, "\u25C0", 52, screen, "LeftFun");
    screen.rightButton = captionButton(b, "Right", canvas, anchor::kCentre, {225, 0}, {90, 120},
                                       pal::kRowLight, "\u25B6", 52, screen, "RightFun");

    for (size_t i = 0; i < data.vehicles.size(); ++i) {
        SceneObject& tag =
            uiObject(b, "Price" + std::to_string(i), canvas, anchor::kBottom, {0, -160}, {300, 44});
        const int price = data.vehicles[i].price;
        // kNotForSale is a marker, not an amount, so it is caught before cashText could print it
        // as one.
        label(tag, price == kNotForSale ? data.text("notForSale") : game::menu::cashText(price), 32,
              pal::kGold, true);
        tag.setActive(false);
        screen.car_Price.push_back(tag);
    }

    screen.buyBtn = captionButton(b, "Buy", canvas, anchor::kBottom, {0, -80}, {320, 100}, pal::kBuy,
                                  data.text("buy"), 46, screen, "UnlockVehicle");
    // Buy and play take the same place on the canvas, so they are alternatives. The buy field is
    // given the button itself, the play field the button's object.
    screen.playButton = captionButton(b, "Play", canvas, anchor::kBottom, {0, -80}, {320, 100}, pal::kGo,
                                      data.text("play"), 50, screen, "Play")
                            .object();
    // Called before the panels are made, which leaves the effect under them.
    purchaseCelebration(b, canvas, data, screen, sound);

    Panel poor = panel(b, "InsufficientCash", canvas, {620, 380}, data.text("insufficientTitle"));
    label(uiObject(b, "Text", *poor.card, anchor::kCentre, {0, -10}, {540, 120}),
          data.text("insufficientText"), 27, pal::kMist);
    captionButton(b, "OK", *poor.card, anchor::kBottom, {0, -62}, {260, 84}, pal::kGo, data.text("ok"), 36,
                  screen, "OKFun");
    screen.insuficientCash = *poor.root;
    screen.freeCashPanel = freeCashPanel(b, canvas, data, screen, "OnWatchVideo", "OnFreeCashBack");
    screen.loading = loadingOverlay(b, canvas, data);
    loadingScreen(b, canvas, data);
    // Takes the canvas, not single buttons, so it is called after the last button has been added.
    addClickSounds(canvas, sound);
}

}  // namespace content
