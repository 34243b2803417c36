/*
 * Assembles the playable level scene in slices that share one Build record. The settings, tables
 * and stored choices are read first, and the city's road network is made at once because the level
 * routes need it. The queued slices then build the level groups, the cameras, the HUD and finally
 * the wiring between them. Each slice uses pointers left in Build by earlier ones, so the order in
 * which they are queued is part of the design.
 */
#include "content/gameplay_scene.h"

#include <memory>
#include <tuple>

#include "content/ads_rig.h"
#include "content/ambulances.h"
#include "content/city_builder.h"
#include "content/city_layout.h"
#include "content/level_groups.h"
#include "content/level_hud.h"
#include "content/level_table.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "content/world_kit.h"
#include "level/autopilot.h"
#include "level/full_map.h"
#include "level/game_manager.h"
#include "level/hud_camera_script.h"
#include "level/map_route.h"
#include "level/mini_map.h"
#include "level/ray_cast_controller.h"
#include "level/smooth_follow_arrow.h"
#include "level/smooth_follow_arrow1.h"
#include "level/tags.h"
#include "level/target_camer_config.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/road_network.h"
#include "platform/drive/speedometer.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "settings/check_quality_settings_on_game_play.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec3;

// The traffic density used when the stored level is not in the table.
constexpr float kFreeDriveTraffic = 0.35f;
// The golden hour itself: a low warm sun, a deep blue sky over an orange horizon; the fog is the
// horizon's colour, so that far streets melt into the sky.
constexpr Color kZenith = Color::rgb(52, 78, 140);
constexpr Color kHorizon = Color::rgb(246, 176, 122);
constexpr Color kSky = kHorizon;

void dusk(rt::SceneObject& camera) {
    auto& sky = camera.addComponent<rt::Sky>();
    sky.zenith = kZenith;
    sky.horizon = kHorizon;
}

// What the slices share while the scene builds.
struct Build {
    explicit Build(rt::SceneBuilder& b) : kit(b) {}
    WorldKit kit;
    MenuData data;
    LevelTable table;
    LevelObjects levels;
    City city;
    LevelHud hud;
    int level = 0;    // as stored
    int vehicle = 0;  // as the HUD will choose it
    // The pointers from here on stay null until the cameras slice fills them; the later slices use
    // them unchecked.
    SceneObject* cameras = nullptr;
    SceneObject* drivingCamera = nullptr;
    rt::Camera* mapCamera = nullptr;
    rt::Camera* cityCamera = nullptr;
    SceneObject* mapTarget = nullptr;
    rt::DirectionalLight* sun = nullptr;
};

// Creates the cameras and the sun and leaves in Build the ones that later slices wire up. Depth
// settles what covers what: driving at the default, intro 1, the levels' pick-up camera 2, the
// corner map 5 and the full map 6.
void cameras(Build& s) {
    rt::SceneBuilder& b = s.kit.builder();
    SceneObject& parent = b.object("Cameras");
    s.cameras = &parent;
    // Child 0 drives; child 1 shows the casualty's street from above for the first seconds, on top.
    SceneObject& driving = b.object("Driving Camera", &parent);
    driving.setTag(std::string(game::tag::kMainCamera));
    auto& cam = driving.addComponent<rt::Camera>();
    cam.backgroundColor = kSky;
    cam.keepWidthOfAspect = 16.0f / 9.0f;  // a tablet sees as much of the street across as a phone
    cam.farClipPlane = 400;
    // Leaves out the layer of the route lines and map marks, which would otherwise hang over the
    // streets in the driving view.
    cam.cullingMask = map::kEverythingElse;
    driving.addComponent<rt::PostProcessing>();
    dusk(driving);
    driving.addComponent<rt::ChaseCamera>();
    auto& hum = driving.addComponent<rt::AudioSource>();
    hum.clip = b.world().audio().clip("ambience");
    hum.loop = true;
    hum.volume = 0.3f;
    s.drivingCamera = &driving;

    SceneObject& intro = b.object("Intro Camera", &parent);
    // The middle of the grid, x 0 to 600 and z 0 to 500, as a starting place before the follow
    // script moves the camera.
    intro.transform().localPosition = {300, city::kRoadY + 220, 250};
    intro.transform().localRotation = rt::Quat::euler(80, 0, 0);
    auto& high = intro.addComponent<rt::Camera>();
    high.depth = 1;
    high.backgroundColor = kSky;
    high.keepWidthOfAspect = 16.0f / 9.0f;
    high.farClipPlane = 600;
    dusk(intro);
    high.cullingMask = map::kEverythingElse;
    intro.addComponent<game::SmoothFollowArrow>();
    auto& placing = b.object("Intro Camera Config").addComponent<game::TargetCamerConfig>();
    placing.distance = 45;
    placing.height = 60;

    // The map: high over the player, heading up, drawing into the HUD's corner.
    SceneObject& map = b.object("Map Camera");
    map.transform().localPosition = {300, city::kRoadY + 130, 250};
    auto& top = map.addComponent<rt::Camera>();
    top.depth = 5;
    top.backgroundColor = Color::rgb(30, 40, 56);
    top.farClipPlane = 400;
    // An empty rectangle, so the map takes up no screen until it is given a place.
    top.viewport = {0, 0, 0, 0};
    top.fog = false;
    top.staticPicture = true;
    top.staticPictureHeight = city::kRoadY;
    map.addComponent<game::SmoothFollowArrow1>();
    s.mapCamera = &top;
    // The player's mark on the map: a ball flattened to a disc 10 across, kept on the map layer so
    // that the street cameras skip it. It is unlit, so the warm sun does not tint its colour.
    SceneObject& target = s.kit.shape("Map Target", nullptr, s.kit.unitSphere(), Color::rgb(255, 214, 40), {},
                                      {10, 2, 10}, 0, false);
    auto* r = target.getComponent<rt::MeshRenderer>();
    r->layer = map::kLayer;
    r->castShadows = false;
    r->material.unlit = true;
    s.mapTarget = &target;

    // The whole city, drawn while the full map is open.
    auto& city = b.object("City Map Camera").addComponent<rt::Camera>();
    city.depth = 6;
    city.backgroundColor = Color::rgb(30, 40, 56);
    city.farClipPlane = 1200;
    city.viewport = {0, 0, 0, 0};
    city.fog = false;
    s.cityCamera = &city;

    SceneObject& sun = b.object("Sun");
    sun.transform().localRotation = rt::Quat::euler(34, -35, 0);
    auto& light = sun.addComponent<rt::DirectionalLight>();
    light.color = Color::rgb(255, 214, 170);
    light.intensity = 1.05f;
    light.ambient = Color::rgb(112, 116, 150);
    light.viewFill = 0.35f;
    // The same colour as the cameras' background and the sky's horizon; changing one alone would
    // leave a visible edge where distant streets fade out.
    light.fogColor = kSky;
    light.fogDensity = 0.0025f;
    s.sun = &light;
}

// The marks the map draws over the level's own: the way found again when the ambulance strays, the pin
// on the destination and its pointer.
void mapMarks(Build& s) {
    rt::SceneBuilder& b = s.kit.builder();
    SceneObject& marks = b.object("Map Marks");
    auto& route = marks.addComponent<game::MapRoute>();
    // Already set here, since buildCity makes the network during the call and not in a slice.
    route.network = s.city.network;
    route.lineHeight = map::kHeight;
    route.lineWidth = map::kRouteWidth;
    // Moves a shape to the map layer and makes it flat-coloured and shadowless. It expects the
    // shape to carry a MeshRenderer.
    auto onMap = [](SceneObject& o) -> SceneObject& {
        auto* r = o.getComponent<rt::MeshRenderer>();
        r->layer = map::kLayer;
        r->castShadows = false;
        r->material.unlit = true;
        return o;
    };
    // Starts as an empty ribbon and hidden; the route component holds its mesh filter so that it
    // can put a found route there.
    SceneObject& line = onMap(s.kit.shape("Found Route", &marks, rt::meshes::ribbon({}, map::kRouteWidth),
                                          Color::rgb(80, 200, 255), {}, Vec3::one(), 0, false));
    line.setActive(false);
    route.line = line.getComponent<rt::MeshFilter>();
    SceneObject& pin =
        onMap(s.kit.shape("Map Pin", &marks, s.kit.unitSphere(), Color::white(), {}, {14, 2, 14}, 0, false));
    auto arrowhead = std::make_shared<rt::Mesh>();
    arrowhead->name = "arrowhead";
    // A flat triangle pointing along +z, 1 long and 1 wide, so the scale of 14 below makes it 14
    // metres each way.
    arrowhead->vertices = {{0, 0, 0.6f}, {0.5f, 0, -0.4f}, {-0.5f, 0, -0.4f}};
    arrowhead->normals = {Vec3::up(), Vec3::up(), Vec3::up()};
    arrowhead->uvs = {{0.5f, 1}, {1, 0}, {0, 0}};
    arrowhead->indices = {0, 1, 2};
    arrowhead->recalculateBounds();
    SceneObject& pointer = onMap(
        s.kit.shape("Map Pointer", &marks, arrowhead, Color::rgb(255, 255, 255), {}, {14, 1, 14}, 0, false));
    game::MiniMap& mini = *s.hud.map;
    mini.route = route;
    mini.pin = pin;
    mini.pointer = pointer;
    // Above the route line, so that the pin is not hidden under it.
    mini.pinHeight = map::kHeight + 3;

    game::FullMap& full = *s.hud.fullMap;
    full.mapCamera = s.cityCamera;
    constexpr float kMargin = 60;
    // With 7 columns and 6 rows a block of 100 apart the centre is x 300, z 250. The half size
    // becomes 360 by 310, which leaves 60 metres of margin round the outermost streets.
    full.centre = {(city::kColumns - 1) * city::kBlock / 2, city::kRoadY,
                   (city::kRows - 1) * city::kBlock / 2};
    full.halfSize = {full.centre.x + kMargin, full.centre.z + kMargin};
}

// Hands the level's manager what the earlier slices made: the cameras, the HUD's groups and the
// parents of the spawn points and level groups. It needs both the cameras and the HUD, so it
// cannot run before either.
void levelSetup(Build& s) {
    rt::SceneBuilder& b = s.kit.builder();
    SceneObject& game = b.object("Game Manager");
    auto& manager = game.addComponent<game::GameManager>();
    manager.m_CameraParent = s.cameras;
    manager.m_ControlHurdles = s.hud.hurdles;
    manager.controlsGroup = s.hud.controlsGroup;
    manager.parkingPoint = s.levels.parkingPoint;
    manager.spawnPoint = s.levels.spawnPoint;
    auto& quality = game.addComponent<game::CheckQualitySettingsOnGamePlay>();
    quality.directionalLight = s.sun;
    quality.soundSource = s.hud.levelSounds;
    quality.musicSource = s.hud.music;
    // Present but switched off, so the player drives unless something enables it.
    b.object("Autopilot").addComponent<game::Autopilot>().setEnabled(false);
    s.hud.map->mapCamera = s.mapCamera;
    s.hud.map->marker = s.mapTarget;
    mapMarks(s);
}

// Builds all the ambulances, then ties the HUD to the chosen one: its siren, its speaker, its
// speed and the siren buttons.
void ambulances(Build& s) {
    AmbulanceWiring wiring;
    wiring.drivingCamera = s.drivingCamera;
    wiring.loadingBar = s.hud.bayBar;
    wiring.loadingImage = s.hud.bayFill;
    wiring.killText = s.hud.killText;
    wiring.controls = s.hud.controls;
    // Stored levels count from 1 and the guidance list from 0: with twenty levels, 20 takes entry
    // 19, while 0 or 21 leaves the arrow without targets. The list is filled by the level slices,
    // so this must run after the last of them.
    bool level = s.level >= 1 && s.level <= static_cast<int>(s.levels.guidance.size());
    wiring.arrowTargets = level ? s.levels.guidance[s.level - 1] : nullptr;
    std::vector<Ambulance> all = buildAmbulances(s.kit, s.data, wiring);

    game::HudCameraScript& hud = *s.hud.hud;
    // Added in the order they were built, so a stored vehicle number means the same ambulance here
    // and in the HUD.
    for (const Ambulance& a : all) hud.vehicles.emplace_back(a.root);
    // The index was checked against the menu data's vehicles, so buildAmbulances has to return at
    // least one ambulance for each of those.
    const Ambulance& chosen = all[s.vehicle];
    hud.source = chosen.siren;
    hud.ambAlarm = chosen.speaker;
    s.hud.speed->vehicle = chosen.root->getComponent<rt::VehicleController>();
    rt::SceneBuilder& b = s.kit.builder();
    // The first string names the button and looks up its caption; the second is the method called
    // on the chosen ambulance's mission, so its spelling must match the name known there.
    for (auto [name, method, face] : {std::tuple{"sirenOn", "SierenON", palette::kGo},
                                      std::tuple{"sirenOff", "SierenMute", palette::kRowLight}}) {
        bool on = std::string(method) == "SierenON";
        captionButton(b, name, *s.hud.sirenButtons, on ? anchor::kTop : anchor::kBottom,
                      {0, on ? 26.0f : -26.0f}, {110, 50}, face, s.data.text(name), 20, *chosen.mission,
                      method);
    }
}

}  // namespace

void buildGamePlayScene(rt::SceneBuilder& b) {
    addAdsRig(b);
    // Shared because the slices run after this function has returned; each lambda below holds a
    // reference that keeps the record alive.
    auto s = std::make_shared<Build>(b);
    rt::World& world = b.world();
    s->data = loadMenuData(world.assetDir(), world.log());
    s->table = loadLevelTable(world.assetDir(), world.log());
    s->level = world.prefs().getInt(game::key::kLevel);
    int vehicle = world.prefs().getInt(game::key::kVehicle);
    // A stored number outside the list falls back to the first ambulance: with six vehicles, 5 is
    // kept, while 6 or -1 becomes 0.
    s->vehicle = vehicle >= 0 && vehicle < static_cast<int>(s->data.vehicles.size()) ? vehicle : 0;
    bool known = s->table.has(s->level);
    float traffic = known ? s->table.levels[s->level - 1].traffic : kFreeDriveTraffic;

    // The places come from routes along the network, which exists only once buildCity returns. The
    // city therefore gets a shared list that is still empty and is filled straight afterwards,
    // before its slices read it.
    auto keepClear = std::make_shared<std::vector<Vec3>>();
    s->city = buildCity(s->kit, traffic, keepClear);
    *keepClear = levelPlaces(s->table, *s->city.network);
    // Its slices hold plain references to the kit, the table and the level objects inside the
    // record. The steps queued below own the record, so they must stay queued after this call to
    // keep it alive that long.
    buildLevels(s->kit, s->table, *s->city.network, s->levels);
    b.step([s] { cameras(*s); });
    b.step([s] { s->hud = buildLevelHud(s->kit, s->data, s->table); });
    // Goes last: the wiring dereferences the HUD's parts, the cameras and the levels' guidance.
    b.step([s] {
        levelSetup(*s);
        ambulances(*s);
    });
}

}  // namespace content
