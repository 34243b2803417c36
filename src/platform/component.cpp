/*
 * Connects a component to its world: switching it on or off, delayed calls and routines. Requests
 * go to the world's scheduler with the component itself as the first argument, so calls and
 * routines are addressed by component and name. The object pointer must be set before the methods
 * that reach through it are used.
 */
#include "platform/component.h"

#include "platform/scene_object.h"
#include "platform/scheduler.h"
#include "platform/world.h"

namespace rt {

void Component::describe(Describer<Component>& d) {
    d.property("enabled", &Component::enabled);
}

const ClassInfo& Component::classInfo() const {
    return classInfoOf<Component>();
}

Transform& Component::transform() const {
    return object_->transform();
}

Log& Component::log() const {
    return world().log();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && object_->activeInHierarchy() && object_->live();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the early return, so a switch made while the object is inactive is remembered
    // even though the world is not told of it.
    enabled_ = enabled;
    if (!object_->live() || !object_->activeInHierarchy() || destroyed()) return;
    world().setComponentActive(*this, enabled);
}

void Component::failUndescribed(const char* what, const char* use) const {
    // For a class Door this reads "Door: the method handed to invoke is not in Door::describe".
    std::string name(classInfo().name());
    fail(name + ": the " + what + " handed to " + use + " is not in " + name + "::describe");
}

void Component::schedule(const MethodInfo& method, double first, double every) {
    world().scheduler().invoke(*this, method, first, every);
}

void Component::invoke(std::string_view method, double seconds) {
    // An interval of -1 marks a call that does not repeat; the member-pointer invoke() passes the
    // same.
    world().scheduler().invoke(*this, method, seconds, -1);
}

void Component::invokeRepeating(std::string_view method, double first, double every) {
    world().scheduler().invoke(*this, method, first, every);
}

void Component::cancelInvoke(std::string_view method) {
    world().scheduler().cancelInvoke(*this, method);
}

void Component::cancelInvoke() {
    world().scheduler().cancelInvoke(*this, {});
}

bool Component::isInvoking(std::string_view method) const {
    return world().scheduler().isInvoking(*this, method);
}

bool Component::mayStartRoutine(std::string_view name) const {
    if (object_->activeInHierarchy()) return true;
    log().warning(std::string(classInfo().name()) + ": routine \"" + std::string(name) +
                  "\" not started, the object is inactive");
    return false;
}

void Component::startRoutine(std::string_view name) {
    const RoutineInfo* info = classInfo().routine(name);
    if (!info) {
        log().error(std::string(classInfo().name()) + ": no routine \"" + std::string(name) + "\" to start");
        return;
    }
    // Describer::routine() fills in `make` only for routines without parameters, as a name alone
    // brings no arguments.
    if (!info->make) {
        log().error(std::string(classInfo().name()) + ": the routine \"" + std::string(name) +
                    "\" takes arguments; only the game's code starts it");
        return;
    }
    // Asked before make() calls the routine, so none is created for an inactive object.
    if (!mayStartRoutine(name)) return;
    world().guarded(*this, name, [&] { world().scheduler().startRoutine(*this, name, info->make(*this)); });
}

// Does not ask mayStartRoutine(), since the routine is already made; the member-pointer template
// asks before it makes one.
void Component::startRoutine(std::string_view name, Routine routine) {
    world().scheduler().startRoutine(*this, name, std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
    world().scheduler().stopRoutine(*this, name);
}

void Component::stopAllRoutines() {
    world().scheduler().stopRoutine(*this, {});
}

}  // namespace rt
