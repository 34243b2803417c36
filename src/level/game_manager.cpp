/*
 * Sets a level up from its stored number and then moves it through its stages. awake builds the
 * lists from the children of the scene's parent objects and picks the group of mission objects;
 * start uses those lists to place the vehicle and sets a timer for the change of camera. From then
 * on update waits for the parked flag on the ray cast controller, switches the mission objects
 * over and sets a second timer to clear the pick-up away. Mission objects and cameras are found by
 * position in their lists, and a missing entry is passed over.
 */
#include "level/game_manager.h"

#include "level/hud_camera_script.h"
#include "level/ray_cast_controller.h"
#include "level/smooth_follow_arrow.h"
#include "level/tags.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/world.h"
#include "progress/keys.h"

namespace game {

rt::Ref<GameManager> GameManager::instance;

void GameManager::describe(rt::Describer<GameManager>& d) {
    d.base<rt::Component>()
        .field("instance", &GameManager::instance)
        .field("m_CameraParent", &GameManager::m_CameraParent)
        .field("m_ControlHurdles", &GameManager::m_ControlHurdles)
        .field("controlsGroup", &GameManager::controlsGroup)
        .field("raycastObject", &GameManager::raycastObject)
        .field("parkingPoint", &GameManager::parkingPoint)
        .field("spawnPoint", &GameManager::spawnPoint)
        .field("Vehicle", &GameManager::Vehicle)
        .field("levelpref", &GameManager::levelpref)
        .field("m_targetThingParent", &GameManager::m_targetThingParent)
        .field("smoothFollowObj", &GameManager::smoothFollowObj)
        .field("parkingPoints", &GameManager::parkingPoints)
        .field("spawnPoints", &GameManager::spawnPoints)
        .field("m_targetThings", &GameManager::m_targetThings)
        .field("m_Cameras", &GameManager::m_Cameras)
        .property("followTarget", &GameManager::followTarget)
        .property("accidentMarker", &GameManager::accidentMarker)
        .property("pickUpScene", &GameManager::pickUpScene)
        .property("pickUpCamera", &GameManager::pickUpCamera)
        .property("wayToHospital", &GameManager::wayToHospital)
        .property("guidance", &GameManager::guidance)
        .method("ONCameraFar", &GameManager::ONCameraFar)
        .method("WaitforMainCamera", &GameManager::WaitforMainCamera)
        .method("WaitforPickDone", &GameManager::WaitforPickDone);
}

// Differs from groupIndex only in a free drive: level 0 takes spawn entry 0 yet has no group. Any
// other number shares one index for both, so level 3 gives 2.
int GameManager::spawnIndex() const {
    if (freeDrive()) return spawnPoints.empty() ? -1 : 0;
    return groupIndex();
}

// Stored levels count from 1 and the lists from 0. Both lists are checked, so an index other than
// -1 is valid in either; the lists must be filled before this is called.
int GameManager::groupIndex() const {
    bool known = levelpref >= 1 && levelpref <= static_cast<int>(parkingPoints.size()) &&
                 levelpref <= static_cast<int>(spawnPoints.size());
    return known ? levelpref - 1 : -1;
}

// The order counts: the level number and both lists have to be there before groupIndex can judge
// them.
void GameManager::awake() {
    instance = this;
    levelpref = world().prefs().getInt(key::kLevel);
    ONCameraFar();
    // Spawn and parking points are paired by child order, and the spawn points set the count, so
    // parkingPoint needs at least as many children as spawnPoint.
    for (int i = 0; i < spawnPoint->childCount(); ++i) {
        spawnPoints.emplace_back(spawnPoint->child(i));
        parkingPoints.emplace_back(parkingPoint->child(i));
    }
    // All groups go off first, so whatever was left active in the scene, only the chosen one ends
    // up on.
    for (auto& group : parkingPoints) group->setActive(false);
    // A stored level this scene does not have would index past the lists: it plays nothing instead.
    int group = groupIndex();
    if (group < 0 && !freeDrive())
        log().error("GameManager: the stored level " + std::to_string(levelpref) +
                    " is not a level of this scene (1 to " + std::to_string(parkingPoints.size()) +
                    "); no spawn point and no mission");
    if (group >= 0) parkingPoints[group]->setActive(true);
    for (int i = 0; i < m_CameraParent->childCount(); ++i) m_Cameras.emplace_back(m_CameraParent->child(i));
    // Comes after the cameras are listed, because the change from intro to driving camera happens
    // without a mission too. m_targetThings gains nothing here, and thing() then returns an empty
    // reference.
    if (group < 0) return;
    m_targetThingParent = parkingPoints[group];
    for (int i = 0; i < m_targetThingParent->childCount(); ++i)
        m_targetThings.emplace_back(m_targetThingParent->child(i));
}

// Graphics levels 0, 1 and 2 draw 250, 300 and 400 far. Any other value returns early and leaves
// both the distance and the post-processing untouched.
void GameManager::ONCameraFar() {
    rt::Prefs& prefs = world().prefs();
    float far = 0;
    if (prefs.getInt(key::kGraphics) == 0)
        far = 250;
    else if (prefs.getInt(key::kGraphics) == 1)
        far = 300;
    else if (prefs.getInt(key::kGraphics) == 2)
        far = 400;
    else
        return;
    rt::Camera* main = rt::Camera::main(world());
    if (!main) {
        log().warning("GameManager: no main camera to set the drawing distance of");
        return;
    }
    main->farClipPlane = far;
    if (auto* effect = main->getComponent<rt::PostProcessing>()) effect->setEnabled(false);
}

// Relies on the lists made in awake. With no valid spawn index the vehicle stays where the scene
// put it.
void GameManager::start() {
    rt::SceneObject* vehicle = world().findWithTag(tag::kPlayer);
    Vehicle = vehicle;
    if (int spawn = spawnIndex(); spawn >= 0 && vehicle) {
        rt::Transform& t = vehicle->transform();
        t.setPosition(spawnPoints[spawn]->transform().position());
        t.setRotation(spawnPoints[spawn]->transform().rotation());
    }
    raycastObject = world().findObjectOfType<RayCastController>();
    smoothFollowObj = world().findObjectOfType<SmoothFollowArrow>();
    if (!raycastObject) log().error("GameManager: the level has no RayCastController on an active vehicle");
    // Without a mission there is no follow target, and the arrow keeps the tempObj it has.
    if (smoothFollowObj && followTarget()) smoothFollowObj->tempObj = followTarget();
    invoke(&GameManager::WaitforMainCamera, kIntroSeconds);
}

// The enum's value is the index, so the children of a mission group must stand in the order of
// MissionThing. A group with too few children yields an empty reference instead of reading past
// the list.
rt::Ref<rt::SceneObject> GameManager::thing(MissionThing which) const {
    auto index = static_cast<size_t>(which);
    return index < m_targetThings.size() ? m_targetThings[index] : rt::Ref<rt::SceneObject>();
}

// Null when the list is too short, the holder is gone or it carries no Camera; callers have to
// check.
rt::Camera* GameManager::camera(LevelCamera which) const {
    auto index = static_cast<size_t>(which);
    rt::SceneObject* holder = index < m_Cameras.size() ? m_Cameras[index].get() : nullptr;
    return holder ? holder->getComponent<rt::Camera>() : nullptr;
}

void GameManager::setThing(MissionThing which, bool active) {
    if (rt::SceneObject* t = thing(which).get()) t->setActive(active);
}

// Polls the flag each frame. The marker gives way to the pick-up scene, its camera and the way to
// the hospital in the same frame.
void GameManager::update() {
    RayCastController* controller = raycastObject.get();
    if (!controller || !controller->isParked) return;
    setThing(MissionThing::AccidentMarker, false);
    setThing(MissionThing::PickUpScene, true);
    setThing(MissionThing::PickUpCamera, true);
    setThing(MissionThing::WayToHospital, true);
    invoke(&GameManager::WaitforPickDone, kPickUpSceneSeconds);
    // Clearing the flag makes each parking count once; left set, the next frame would show the
    // scene again and set another timer.
    controller->isParked = false;
}

// Runs kIntroSeconds after start. Each camera is optional, but m_ControlHurdles, controlsGroup and
// the HUD instance are used unchecked and must exist by then.
void GameManager::WaitforMainCamera() {
    if (rt::Camera* driving = camera(LevelCamera::Driving)) driving->setEnabled(true);
    if (rt::Camera* intro = camera(LevelCamera::Intro)) intro->setEnabled(false);
    setThing(MissionThing::Guidance, true);
    m_ControlHurdles->setActive(false);
    controlsGroup->alpha = 1;
    HudCameraScript& hud = *HudCameraScript::instance;
    if (hud.isSiren) hud.source->object().setActive(true);
}

// Ends the pick-up view only: the way to the hospital, switched on by update, stays active for the
// rest of the drive.
void GameManager::WaitforPickDone() {
    setThing(MissionThing::PickUpCamera, false);
    setThing(MissionThing::PickUpScene, false);
}

}  // namespace game
