/*
 * Keeps an object's place in the hierarchy, its components and its active state in step. The
 * hierarchy lives in the transforms, and parent, child, find and path read it through them. An
 * object is active in the hierarchy when its own switch is on and its parent, if it has one, is
 * active there too. setParent and setActive push that result down the tree, through refreshStaged
 * while the object is not live and through refreshActive, which runs hooks, once it is.
 */
#include "platform/scene_object.h"

#include "platform/world.h"

namespace rt {

void SceneObject::describe(Describer<SceneObject>& d) {
    d.property("name", &SceneObject::name)
        .property("tag", &SceneObject::tag)
        .property("active", &SceneObject::activeInHierarchy)
        .property("activeSelf", &SceneObject::activeSelf)
        .property("childCount", &SceneObject::childCount)
        .property("position", &SceneObject::position)
        .property("localPosition", &SceneObject::localPosition)
        .property("rotation", &SceneObject::eulerAngles)
        .property("localScale", &SceneObject::localScale);
}

// The transform is given its owner, which is how a walk over transforms gets back to objects
// through object().
SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::parent() const {
    return transform_.parent() ? &transform_.parent()->object() : nullptr;
}

SceneObject& SceneObject::child(int index) const {
    return transform_.child(index).object();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    // The link changes first, then the active state is worked out from the new parent. An object
    // without a parent counts as having an active one.
    transform_.setParent(parent ? &parent->transform_ : nullptr, keepWorld);
    bool parentActive = !parent || parent->activeInHierarchy_;
    if (!live_) {
        refreshStaged(parentActive);
        return;
    }
    refreshActive(parentActive);
}

// Follows one name per turn: "Panel/Accept" looks for Panel, then for Accept under it. The first
// child with the name that is not destroyed is taken, with no return to a later namesake if the
// rest of the path fails. An empty path gives this object.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (Transform* c : at->transform_.children())
            if (c->object().name_ == part && !c->object().destroyed()) {
                next = &c->object();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

// Starts with the root's own name, while find expects names below the object it is called on.
std::string SceneObject::path() const {
    return parent() ? parent()->path() + "/" + name_ : name_;
}

Component* SceneObject::getComponent(std::string_view className) const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        const ClassInfo& info = c->classInfo();
        if (info.name() == className) return c.get();
        for (const ClassInfo* b : info.bases())
            if (b->name() == className) return c.get();
    }
    return nullptr;
}

void SceneObject::setTag(std::string tag) {
    // A live object's tag is changed through the world; a staged or destroyed one has only its own
    // field written.
    if (live_ && !destroyed()) {
        world().retag(*this, std::move(tag));
        return;
    }
    tag_ = std::move(tag);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = !parent() || parent()->activeInHierarchy_;
    if (!live_) {
        refreshStaged(parentActive);
        return;
    }
    refreshActive(parentActive);
}

void SceneObject::refreshStaged(bool parentActive) {
    // Nothing runs for a scene still being built, but its children must know they are switched off
    // with it, or they would wake when the scene takes over.
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (Transform* c : transform_.children())
        if (!c->object().live_) c->object().refreshStaged(activeInHierarchy_);
}

void SceneObject::refreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // This also stops the walk at a child that is switched off itself: its result is false
    // whichever way the parent goes, so nothing below it is visited.
    if (now == activeInHierarchy_) {
        // Children may still differ if they were parented while staged; nothing to announce here.
        return;
    }
    // Set before any hook runs, so hooks already read the new state.
    activeInHierarchy_ = now;
    World& w = world();
    if (now) {
        w.runAwakeAndEnable(*this);
    } else {
        for (auto& c : components_) {
            if (c->destroyed()) continue;
            if (c->enabled_) w.setComponentActive(*c, false);
            // An inactive object's routines end, as they would with the object gone.
            c->stopAllRoutines();
        }
    }
    // Children are visited from a copy: hooks may reparent them.
    std::vector<Transform*> children = transform_.children();
    for (Transform* c : children) c->object().refreshActive(now);
}

void SceneObject::attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    // The reference stays good after the move below, since only ownership of the component changes
    // hands.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->registerComponent(c, info);
    // On a staged or inactive object the component just waits; refreshActive calls
    // runAwakeAndEnable when the object turns active.
    if (live_ && activeInHierarchy_) {
        World& w = world();
        if (!c.awoken_) {
            // Set before the call and even for a class without the hook, so awake is not run a
            // second time from here.
            c.awoken_ = true;
            if (info.hooks().awake) w.guarded(c, "awake", [&] { c.awake(); });
        }
        // Tested after awake, which may have disabled or destroyed the component.
        if (c.enabled_ && !c.destroyed()) w.setComponentActive(c, true);
    }
}

}  // namespace rt
