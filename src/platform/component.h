// Component: a behaviour on a scene object. The world calls only the hooks a class overrides, in the
// frame order of World::tick(). Named methods (delayed calls, animation events, buttons) come from the
// class's describe().
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/describe.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace rt {

class Collider;
class Log;
class SceneObject;
class Transform;
struct Collision;

class Component : public Object {
public:
    static constexpr std::string_view kClassName = "Component";
    static void describe(Describer<Component>& d);
    const ClassInfo& classInfo() const override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    template <class T>
    T* getComponent() const;
    Log& log() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // At creation: once, when the object is first active in the hierarchy.
    virtual void awake() {}
    // When enabled: at once, each time the component or its object is switched on.
    virtual void onEnable() {}
    // When it starts: before its first frame, once, while active and enabled.
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Physics events, handed over after the physics step that produced them.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    // The app's life on a device, between two frames as the device's event arrives (world.application()):
    // `paused` true as it goes to the background, false once it is back.
    virtual void onApplicationPause(bool /*paused*/) {}
    // The system is short of memory: drop what can be made again (decoded images, caches); never files.
    virtual void onLowMemory() {}

    // Delayed calls and routines are named by member pointer in code (`invoke(&Door::Close, 3)`), so a
    // misspelt name does not compile; the pointer maps to the name the class describes it by. A member
    // the class does not describe is a programmer's error, reported as the call is made.
    template <class C, class R>
    requires std::is_base_of_v<Component, C>
    void invoke(R (C::*method)(), double seconds) {
        schedule(describedMethod(method, "invoke"), seconds, -1);
    }
    template <class C, class R>
    requires std::is_base_of_v<Component, C>
    void invokeRepeating(R (C::*method)(), double first, double every) {
        schedule(describedMethod(method, "invokeRepeating"), first, every);
    }
    template <class C, class R>
    requires std::is_base_of_v<Component, C>
    void cancelInvoke(R (C::*method)()) { cancelInvoke(describedMethod(method, "cancelInvoke").name); }
    template <class C, class R>
    requires std::is_base_of_v<Component, C>
    bool isInvoking(R (C::*method)()) const { return isInvoking(describedMethod(method, "isInvoking").name); }

    // Routines run eagerly up to their first wait; the arguments go to the routine.
    template <class C, class... P, class... A>
    requires std::is_base_of_v<Component, C>
    void startRoutine(Routine (C::*routine)(P...), A&&... args) {
        const RoutineInfo& info = describedRoutine(routine, "startRoutine");
        if (!mayStartRoutine(info.name)) return;
        startRoutine(info.name, (static_cast<C*>(this)->*routine)(std::forward<A>(args)...));
    }
    template <class C, class... P>
    requires std::is_base_of_v<Component, C>
    void stopRoutine(Routine (C::*routine)(P...)) {
        stopRoutine(describedRoutine(routine, "stopRoutine").name);
    }

    // By name, for data and scripts. An undescribed name is an error in the log and does nothing.
    void invoke(std::string_view method, double seconds);
    void invokeRepeating(std::string_view method, double first, double every);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    // The described routine `name`, one that takes no arguments.
    void startRoutine(std::string_view name);
    // A routine that is no member of the class (one a helper makes), under a name of the caller's choice.
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

private:
    friend class World;
    friend class SceneObject;
    template <class M>
    const MethodInfo& describedMethod(M member, const char* use) const {
        const MethodInfo* m = classInfo().method(member);
        if (!m) failUndescribed("method", use);
        return *m;
    }
    template <class M>
    const RoutineInfo& describedRoutine(M member, const char* use) const {
        const RoutineInfo* r = classInfo().routine(member);
        if (!r) failUndescribed("routine", use);
        return *r;
    }
    [[noreturn]] void failUndescribed(const char* what, const char* use) const;
    void schedule(const MethodInfo& method, double first, double every);
    // False, with a warning, while the object is inactive: a routine would stop at once.
    bool mayStartRoutine(std::string_view name) const;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // onEnable ran more recently than onDisable
    bool destroyHooksRan_ = false;
    bool startQueued_ = false;
};

template <class T>
HookMask hookMaskOf() {
    HookMask m;
    if constexpr (!std::is_base_of_v<Component, T>)
        return m;
    else {
        m.awake = !std::is_same_v<decltype(&T::awake), void (Component::*)()>;
        m.onEnable = !std::is_same_v<decltype(&T::onEnable), void (Component::*)()>;
        m.start = !std::is_same_v<decltype(&T::start), void (Component::*)()>;
        m.fixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        m.update = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        m.lateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        m.onDisable = !std::is_same_v<decltype(&T::onDisable), void (Component::*)()>;
        m.onDestroy = !std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>;
        m.onApplicationPause = !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
        m.onLowMemory = !std::is_same_v<decltype(&T::onLowMemory), void (Component::*)()>;
        return m;
    }
}

}  // namespace rt
