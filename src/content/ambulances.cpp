/*
 * Turns each vehicle entry of the menu data into a complete ambulance in the level. The vehicle
 * facility makes the car itself; the helpers then hang parts on it as children, such as doors,
 * lamps, crash sounds and the map mark, and put the scripts that drive them on the car or on those
 * parts. Parts reach their scripts by direct reference, so nothing has to be looked up by name
 * during play, except the door clips, which go by the names the mission controller defines. The
 * wiring passes in screen and camera objects made elsewhere, shared by all the cars. The returned
 * records only point at objects that belong to the scene.
 */
#include "content/ambulances.h"

#include <string>

#include "content/level_groups.h"
#include "content/menu_data.h"
#include "content/world_kit.h"
#include "level/arrow_script.h"
#include "level/light_script.h"
#include "level/ray_cast_controller.h"
#include "level/tags.h"
#include "level/vehicle_camera_config.h"
#include "level/vehicle_damage.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/world.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec3;

// The origin stands this high over the wheels' contact, so the mission's ray down from it meets the
// flat accident point before the road.
constexpr float kOriginHeight = 0.3f;
// Used both as the clip's length and as the time of its last key, so a door reaches its end pose
// just as the clip ends.
constexpr float kDoorSeconds = 0.8f;
constexpr float kDoorSwing = 110;
constexpr float kArrowTilt = -25;  // degrees about x: the tip up

// One turn about the vertical axis with a key at each end. The angles are relative to the car,
// since the hinge is the car's child.
rt::AnimationClip swing(const char* name, float from, float to, bool withSound) {
    rt::AnimationClip clip;
    clip.name = name;
    clip.length = kDoorSeconds;
    rt::TransformTrack track;
    track.rotation = {{0, rt::Quat::axisAngle(Vec3::up(), from)},
                      {kDoorSeconds, rt::Quat::axisAngle(Vec3::up(), to)}};
    clip.tracks.push_back(std::move(track));
    // At time 0, so the sound starts together with the door's movement.
    if (withSound) clip.events.push_back({0, "Play", {}});
    return clip;
}

// A rear door on its hinge; the left one also makes the doors' sound.
SceneObject& door(WorldKit& kit, SceneObject& car, const char* name, float side, const VehicleEntry& look,
                  const char* open, const char* close, bool withSound) {
    rt::SceneBuilder& b = kit.builder();
    SceneObject& hinge = b.object(name, &car);
    // The hinge sits at the outer edge and the parts are shifted back towards the middle. For the
    // left door, side -1 puts the hinge at x -1.1 and the panel's centre at -1.1 + 0.54 = -0.56;
    // the right door mirrors it. Turning the hinge therefore swings the whole door about its edge.
    hinge.transform().localPosition = {side * 1.1f, 1.42f, -2.53f};
    kit.box("Panel", &hinge, {1.06f, 1.6f, 0.06f}, look.color, {-side * 0.54f, 0, 0}, 0, false);
    // The body's belt goes on across the doors.
    kit.box("Belt", &hinge, {1.06f, 0.28f, 0.07f}, look.trim, {-side * 0.54f, -0.47f, 0}, 0, false);
    kit.box("Window", &hinge, {0.7f, 0.45f, 0.07f}, Color::rgb(40, 56, 74), {-side * 0.54f, 0.42f, 0}, 0,
            false);
    // The sound first: the clips' events are found on the components there as the clips are added.
    if (withSound) {
        auto& sound = hinge.addComponent<rt::AudioSource>();
        sound.clip = b.world().audio().clip("door");
        sound.playOnAwake = false;
    }
    auto& animation = hinge.addComponent<rt::Animation>();
    float swung = -side * kDoorSwing;  // both swing out and back
    // The left door opens from 0 to 110 degrees, the right one from 0 to -110. The closing clip
    // starts at the angle where the opening one stopped, so playing one after the other makes no
    // jump.
    animation.addClip(swing(open, 0, swung, withSound));
    animation.addClip(swing(close, swung, 0, withSound));
    return hinge;
}

// The sign of a lamp's x picks its list: the blue one at -0.45 goes to LightArray, the red one at
// 0.45 to RedLightArray. A lamp added here must keep to its colour's side.
void lightBar(WorldKit& kit, SceneObject& car) {
    auto& bar = car.addComponent<game::LightScript>();
    const struct {
        const char* name;
        Color color;
        float x;
    } lamps[] = {{"Blue Lamp", Color::rgb(40, 90, 255), -0.45f},
                 {"Red Lamp", Color::rgb(255, 30, 30), 0.45f}};
    for (const auto& l : lamps) {
        // Heights are given from the road and the car's origin is 0.3 above it, so the lamp's
        // local height is 2.35 - 0.3 = 2.05.
        SceneObject& lamp = kit.box(l.name, &car, {0.55f, 0.14f, 0.32f}, l.color,
                                    {l.x, 2.35f - kOriginHeight, 1.6f}, 0, false);
        lamp.getComponent<rt::MeshRenderer>()->material.emission = 1;
        (l.x < 0 ? bar.LightArray : bar.RedLightArray).emplace_back(lamp);
    }
}

// The arrow over the roof: its own kinematic body, so that the gates it counts do not reach the
// vehicle's mission controller too.
void guideArrow(WorldKit& kit, SceneObject& car, SceneObject& targets) {
    rt::SceneBuilder& b = kit.builder();
    SceneObject& arrow = b.object("Guide Arrow", &car);
    arrow.transform().localPosition = {0, 3.4f, 0};
    auto& body = arrow.addComponent<rt::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    // A trigger, so the arrow senses the gates without bumping into them.
    auto& sensor = arrow.addComponent<rt::SphereCollider>();
    sensor.radius = 1.5f;
    sensor.isTrigger = true;
    SceneObject& pointer = kit.model("Arrow", &arrow, "arrow", Color::rgb(255, 214, 40), {}, 0, false);
    pointer.getComponent<rt::MeshRenderer>()->material.emission = 0.45f;
    // Its tip raised, so that the chase camera behind and above sees its face, not its edge.
    pointer.transform().localRotation = rt::Quat::euler(kArrowTilt, 0, 0);
    pointer.transform().localScale = {1.3f, 1.3f, 1.3f};
    arrow.addComponent<game::ArrowScript>().targetObjects = targets;
}

// An arrow made of three flat boxes: a shaft along the car and two shorter pieces ahead of it,
// turned 35 degrees opposite ways to form the head. Being children of the car, they turn with it.
// Unlit, so the white stays the same in any light.
void mapMark(WorldKit& kit, SceneObject& car) {
    for (auto [name, size, at, yaw] :
         {std::tuple{"Map Mark", Vec3{2.2f, 1, 6}, Vec3{0, 0, -0.5f}, 0.0f},
          std::tuple{"Map Mark Tip", Vec3{2, 1, 4}, Vec3{-1.2f, 0, 2.2f}, 35.0f},
          std::tuple{"Map Mark Tip", Vec3{2, 1, 4}, Vec3{1.2f, 0, 2.2f}, -35.0f}}) {
        SceneObject& o = kit.box(name, &car, size, Color::rgb(255, 255, 255),
                                 at + Vec3{0, map::kHeight + 2, 0}, yaw, false);
        auto* r = o.getComponent<rt::MeshRenderer>();
        r->layer = map::kLayer;
        r->castShadows = false;
        r->material.unlit = true;
    }
}

// Two sources with the same clip on one object. Each is handed to the damage script as it is made,
// because a lookup by type could not tell them apart.
void crashSounds(rt::SceneBuilder& b, SceneObject& car, game::VehicleDamage& damage) {
    SceneObject& holder = b.object("Crash Sounds", &car);
    for (bool hard : {true, false}) {
        auto& s = holder.addComponent<rt::AudioSource>();
        s.clip = b.world().audio().clip("crash");
        s.playOnAwake = false;
        (hard ? damage.hardCrashSound : damage.lowCrashSound) = s;
    }
}

}  // namespace

// The result keeps the order of the menu data, so the entry at index 0 becomes "Ambulance 1" and
// the first record. Wiring pointers are passed on as they are; only the arrow's targets are tested
// here.
std::vector<Ambulance> buildAmbulances(WorldKit& kit, const MenuData& data, const AmbulanceWiring& wiring) {
    rt::SceneBuilder& b = kit.builder();
    std::vector<Ambulance> out;
    int n = 0;
    for (const VehicleEntry& entry : data.vehicles) {
        rt::VehicleLook look;
        look.body = entry.color;
        look.originHeight = kOriginHeight;
        look.model = b.world().meshAssets().get(entry.model);
        rt::VehicleController& vehicle = rt::makeVehicle(b, "Ambulance " + std::to_string(++n), look);
        // The selection's figures, as the feel of the drive: faster, quicker, grippier up the range.
        vehicle.maxSpeed = static_cast<float>(entry.speed) * 0.85f;
        // An acceleration of 10 gives a force of 6000 + 4500 = 10500, a grip of 100 gives 0.9 +
        // 0.1 = 1.0, and a handling of 50 gives 30 + 5 = 35 degrees of steering. The casts come
        // before the divisions, so fractions are kept.
        vehicle.engineForce = 6000 + 450 * static_cast<float>(entry.acceleration);
        vehicle.tyreGrip = 0.9f + static_cast<float>(entry.grip) / 1000;
        vehicle.maxSteerAngle = 30 + static_cast<float>(entry.handling) / 10;
        SceneObject& car = vehicle.object();
        car.setTag(std::string(game::tag::kPlayer));

        Ambulance a;
        a.root = &car;
        auto& mission = car.addComponent<game::RayCastController>();
        // The clip names come from the controller's own constants, so the names it plays and the
        // names added to the doors cannot drift apart.
        mission.LeftDoor = door(kit, car, "LeftDoor", -1, entry, game::RayCastController::kLeftDoorOpen,
                                game::RayCastController::kLeftDoorClose, true);
        mission.RightDoor = door(kit, car, "RightDoor", 1, entry, game::RayCastController::kRightDoorOpen,
                                 game::RayCastController::kRightDoorClose, false);
        mission.LoadingBar = wiring.loadingBar;
        mission.LoadingImage = wiring.loadingImage;
        mission.killtxt = wiring.killText;
        mission.controller = wiring.controls;
        a.mission = &mission;

        auto& camera = car.addComponent<game::VehicleCameraConfig>();
        camera.camFollow = wiring.drivingCamera;
        // High enough over the roof to see the road ahead past the ambulance's tall box.
        camera.distance = 9;
        camera.height = 5;
        auto& damage = car.addComponent<game::VehicleDamage>();
        // Relies on the built vehicle having a child named "Body" with a mesh filter. The doors
        // and lamps are not put on this list.
        damage.optionalMeshList.emplace_back(car.find("Body")->getComponent<rt::MeshFilter>());
        crashSounds(b, car, damage);
        lightBar(kit, car);

        // Two nested objects make two separate switches: turning the speaker off silences the
        // siren without changing the siren's own state, so it comes back as it was.
        SceneObject& speaker = b.object("Roof Speaker", &car);
        SceneObject& siren = b.object("Siren", &speaker);
        auto& source = siren.addComponent<rt::AudioSource>();
        source.clip = b.world().audio().clip("siren");
        source.loop = true;
        source.volume = 0.45f;
        siren.setActive(false);
        a.speaker = &speaker;
        a.siren = &source;

        if (wiring.arrowTargets) guideArrow(kit, car, *wiring.arrowTargets);
        mapMark(kit, car);
        // Switched off last, once all the parts and scripts are in place.
        car.setActive(false);
        out.push_back(a);
    }
    return out;
}

}  // namespace content
