/*
 * Runs the mission from two sides: the ray cast on each update handles the pick-up and the bins,
 * and the physics callbacks handle the bay and collisions. A pick-up parks the vehicle and hands
 * over to a chain of delayed calls, pickUp to wait1 to wait, which ends with the body released and
 * the controls shown again. Both endings go through the HudCameraScript found in start: a full bar
 * raises its endPosition flag, while a crash records its outcome there before the result scene
 * loads.
 */
#include "level/ray_cast_controller.h"

#include <cmath>

#include "level/game_manager.h"
#include "level/hud_camera_script.h"
#include "level/tags.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"

namespace game {

namespace {
// The ambulance's own siren: a child of this name carries its audio source.
constexpr std::string_view kSirenObject = "Siren";

// Looks two levels deep, children first and then each child's own children. A matching name
// without an audio source does not end the search. Null means the vehicle has no siren, so callers
// must test the result.
rt::AudioSource* sirenOf(rt::SceneObject& vehicle) {
    for (rt::Transform* child : vehicle.transform().children()) {
        rt::SceneObject& o = child->object();
        if (o.name() == kSirenObject)
            if (auto* s = o.getComponent<rt::AudioSource>()) return s;
        for (rt::Transform* inner : o.transform().children())
            if (inner->object().name() == kSirenObject)
                if (auto* s = inner->object().getComponent<rt::AudioSource>()) return s;
    }
    return nullptr;
}
}  // namespace

void RayCastController::describe(rt::Describer<RayCastController>& d) {
    d.base<rt::Component>()
        .field("hit", &RayCastController::hit)
        .field("hudScript", &RayCastController::hudScript)
        .field("isParked", &RayCastController::isParked)
        .field("LeftDoor", &RayCastController::LeftDoor)
        .clips({kLeftDoorOpen, kLeftDoorClose})
        .field("RightDoor", &RayCastController::RightDoor)
        .clips({kRightDoorOpen, kRightDoorClose})
        .field("LoadingBar", &RayCastController::LoadingBar)
        .field("controller", &RayCastController::controller)
        .field("LoadingImage", &RayCastController::LoadingImage)
        .field("killtxt", &RayCastController::killtxt)
        .method("OnLoading", &RayCastController::OnLoading)
        .method("endPosittion", &RayCastController::endPosittion)
        .method("gameOver", &RayCastController::gameOver)
        .method("wait1", &RayCastController::wait1)
        .method("wait", &RayCastController::wait)
        .method("SierenMute", &RayCastController::SierenMute)
        .method("SierenON", &RayCastController::SierenON);
}

// Replaces any reference the scene gave. endPosittion and gameOver use it unchecked, so a
// HudCameraScript must exist by now.
void RayCastController::start() {
    hudScript = world().findObjectOfType<HudCameraScript>();
}

void RayCastController::update() {
    const rt::Transform& t = transform();
    // The ray follows the vehicle's own down axis, so it tilts with the vehicle on a slope.
    rt::Ray down{t.position(), -t.up()};
    if (!world().physics().raycast(down, rt::RayQuery{}, hit)) {
        // A miss clears the hit, so no object from an earlier frame lingers in it.
        hit = {};
        return;
    }
    rt::SceneObject* met = hit.object.get();
    if (!met) return;
    if (met->compareTag(tag::kAccidentPoint)) pickUp(*met);
    // The tagged object is a part of the can, so its parent is what gets switched off; without a
    // parent nothing happens.
    if (met->compareTag(tag::kTrashCan))
        if (rt::SceneObject* can = met->parent()) can->setActive(false);
}

// Both doors must be set and carry an Animation holding the named clip.
void RayCastController::playDoors(const char* left, const char* right) {
    auto play = [](rt::SceneObject& door, const char* clip) {
        auto* animation = door.getComponent<rt::Animation>();
        RT_CHECK(animation, "the door \"" + door.path() + "\" has no Animation");
        animation->play(clip);
    };
    play(*LeftDoor, left);
    play(*RightDoor, right);
}

// Starts the parked sequence: doors open at 0 s, begin to close at 5 s, and the vehicle is
// released at 6.5 s.
void RayCastController::pickUp(rt::SceneObject& accidentPoint) {
    playDoors(kLeftDoorOpen, kRightDoorOpen);
    // Switched off at once so that later rays do not start the pick-up again; its transform is
    // still read below for the parking pose.
    accidentPoint.setActive(false);
    // Only the opacity changes here; the group stays active, and wait restores it.
    GameManager::instance->controlsGroup->alpha = 0;
    world().prefs().setInt(key::kTake001, 1);
    rt::Transform& t = transform();
    t.setPosition(accidentPoint.transform().position());
    t.setRotation(accidentPoint.transform().rotation());
    auto* body = getComponent<rt::Rigidbody>();
    RT_CHECK(body, "the vehicle \"" + object().path() + "\" has no Rigidbody");
    // A kinematic body ignores forces and gravity, which holds the vehicle in the parking pose
    // until wait releases it.
    body->isKinematic = true;
    rt::Vec3 p = t.position();
    // Only x and z come from the accident point. A point at height -30 still parks the vehicle at
    // -34.32.
    t.setPosition({p.x, kParkedHeight, p.z});
    isParked = true;
    invoke(&RayCastController::wait1, kDoorsOpenSeconds);
}

// The body stays kinematic while the doors close, so the vehicle cannot be driven off with them
// open.
void RayCastController::wait1() {
    playDoors(kLeftDoorClose, kRightDoorClose);
    invoke(&RayCastController::wait, kDoorsClosingSeconds);
}

// Undoes the freeze and the hidden controls, but leaves isParked set. The body needs no check
// because pickUp has already made it.
void RayCastController::wait() {
    getComponent<rt::Rigidbody>()->isKinematic = false;
    GameManager::instance->controlsGroup->alpha = 1;
}

// Repeats on each physics step spent in the bay: the keys are rewritten with the same values and
// the bar grows by one step.
void RayCastController::onTriggerStay(rt::Collider& other) {
    if (!other.object().compareTag(tag::kEndPosition)) return;
    rt::Prefs& prefs = world().prefs();
    prefs.setInt(key::kPosition1, 1);
    prefs.setInt(key::kPosition2, 0);
    LoadingBar->setActive(true);
    OnLoading();
}

// Leaving early loses all progress: a bar at 0.6 after two seconds starts from zero on the next
// entry.
void RayCastController::onTriggerExit(rt::Collider& other) {
    if (!other.object().compareTag(tag::kEndPosition)) return;
    LoadingImage->fillAmount = 0;
    LoadingBar->setActive(false);
}

// Uses the fixed step because onTriggerStay calls it at the physics rate. At 0.3 per second a bar
// fills in about 3.3 s; a step of 0.02 s adds 0.006.
void RayCastController::OnLoading() {
    rt::Image& bar = *LoadingImage;
    // Compared before adding: the level completes on the first step that finds the bar already full.
    if (bar.fillAmount < 1)
        bar.fillAmount += kBarPerSecond * world().clock().fixedDeltaTime();
    else
        endPosittion();
}

// May run on many steps while the bar stays full; raising the flag again changes nothing.
void RayCastController::endPosittion() {
    hudScript->endPosition = true;
}

void RayCastController::onCollisionEnter(const rt::Collision& collision) {
    rt::SceneObject* other = collision.object;
    if (!other) return;
    if (other->compareTag(tag::kHardle) || other->compareTag(tag::kWater)) {
        world().device().vibrate();
    } else if (other->compareTag(tag::kMen)) {
        controller->setActive(false);
        killtxt->object().setActive(true);
        // The person disappears at once, while the result waits kCrashSeconds so the message can
        // be seen.
        other->setActive(false);
        invoke(&RayCastController::gameOver, kCrashSeconds);
    }
}

// Truncation keeps whole seconds: a mytime of 42.9 is recorded as 42.
void RayCastController::gameOver() {
    HudCameraScript& hud = *hudScript;
    hud.gameOver = true;
    // The first outcome of a level stands: after a completed level or an earlier crash, nothing is
    // written again and the result screen is not asked for twice.
    int left = static_cast<int>(std::trunc(hud.mytime));
    if (hud.recordOutcome({outcome::kCrash, left, 0})) world().scenes().load(scene::kGameOver);
    // Hitting a second person during the delay queues another call; the first to run drops it.
    cancelInvoke(&RayCastController::gameOver);
}

// Disables only the audio source, leaving its object active for SierenON to find.
void RayCastController::SierenMute() {
    if (rt::AudioSource* siren = sirenOf(object())) siren->setEnabled(false);
}

void RayCastController::SierenON() {
    if (rt::AudioSource* siren = sirenOf(object())) siren->setEnabled(true);
}

}  // namespace game
