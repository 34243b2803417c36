/*
 * Builds an object without a parent that carries a looping engine source and a one-shot crash
 * source, and moves it to the vehicle's position in each late update. Engine sound is pulled:
 * lateUpdate reads the vehicle's revolutions, gear and input and writes pitch and volume. Crash
 * sound is pushed: crashed is called with an impact speed and plays once.
 */
#include "platform/drive/vehicle_sounds.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/drive/vehicle_controller.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {
constexpr float kHardCrash = 20;  // m/s of impact for a crash at full volume
}

void VehicleSounds::describe(Describer<VehicleSounds>& d) {
    d.base<Component>()
        .field("vehicle", &VehicleSounds::vehicle)
        .field("engine", &VehicleSounds::engine)
        .field("crash", &VehicleSounds::crash)
        .field("idlePitch", &VehicleSounds::idlePitch)
        .field("topPitch", &VehicleSounds::topPitch)
        .field("idleVolume", &VehicleSounds::idleVolume)
        .field("topVolume", &VehicleSounds::topVolume)
        .field("coastVolume", &VehicleSounds::coastVolume);
}

VehicleSounds& VehicleSounds::create(VehicleController& owner) {
    World& w = owner.world();
    SceneObject& root = w.createObject(kObjectName);
    root.transform().localPosition = owner.transform().position();
    auto source = [&](const char* name, const char* clip, bool loop, bool active) -> AudioSource& {
        SceneObject& o = w.createObject(name, &root);
        o.setActive(active);
        auto& s = o.addComponent<AudioSource>();
        s.clip = w.audio().clip(clip);
        s.loop = loop;
        s.playOnAwake = loop;
        if (loop && active) s.play();
        return s;
    };
    auto& sounds = root.addComponent<VehicleSounds>();
    sounds.vehicle = Ref<VehicleController>(owner);
    sounds.engine = Ref<AudioSource>(source("Engine Sound", "engine", true, true));
    sounds.crash = Ref<AudioSource>(source("Crash Sound", "crash", false, true));
    return sounds;
}

void VehicleSounds::crashed(float impactSpeed) {
    AudioSource* s = crash.get();
    if (!s || !s->isActiveAndEnabled()) return;
    // Volume grows linearly with the impact and stops at full: 5 m/s gives 5 / 20 = 0.25, and
    // anything from 20 m/s up gives 1.
    s->playOneShot(s->clip, clamp01(impactSpeed / kHardCrash));
}

void VehicleSounds::lateUpdate() {
    VehicleController* v = vehicle.get();
    if (!v) return;
    transform().setPosition(v->transform().position());
    if (AudioSource* e = engine.get()) {
        float revs = v->rpmShare();
        const DrivingInput& in = v->input();
        float load = std::max(in.throttle, v->gear() == 0 ? in.brake : 0.0f);  // the brake pedal reverses
        e->pitch = lerp(idlePitch, topPitch, revs);
        // The two factors multiply, so coasting lowers the volume by the same share at any
        // revolutions. With the default values at half revolutions the first factor is 0.75: full
        // throttle plays at 0.75, no throttle at 0.75 * 0.75 = 0.5625.
        e->volume = lerp(idleVolume, topVolume, revs) * lerp(coastVolume, 1.0f, load);
    }
}

}  // namespace rt
