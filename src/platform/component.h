// Component: a behaviour on a scene object. The world calls only the hooks a class overrides, in the
// frame order of World::tick(). Named methods (delayed calls, animation events, buttons) come from the
// class's describe().
#pragma once

#include <string_view>
#include <type_traits>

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

    // Delayed calls of described methods, on scaled game time. An undescribed name is an error in the log.
    void invoke(std::string_view method, double seconds);
    void invokeRepeating(std::string_view method, double first, double every);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    // Routines run eagerly up to their first wait. The first form makes the described routine `name`.
    void startRoutine(std::string_view name);
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

private:
    friend class World;
    friend class SceneObject;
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
