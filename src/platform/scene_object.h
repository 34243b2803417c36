// SceneObject: a named, tagged object of the scene with a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace rt {

// A final class that is described as itself (not only through a base): no object can be a subclass.
template <class T>
concept FinalDescribed = std::is_final_v<T> && std::is_same_v<typename T::DescribedClass, T>;

// A component as T, or null. A final class described as itself has no subclasses, so comparing the class
// is enough; look-ups run every frame, and a dynamic_cast that misses walks the hierarchy.
template <class T>
T* componentCast(Component* c) {
    if constexpr (FinalDescribed<T>)
        return &c->classInfo() == &classInfoOf<T>() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

class SceneObject final : public Object {
    RT_CLASS(SceneObject)
public:
    static void describe(Describer<SceneObject>& d);

    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs "when enabled" / "when disabled" at once on every component whose state changes.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    int childCount() const { return transform_.childCount(); }
    SceneObject& child(int index) const;
    void setParent(SceneObject* parent, bool keepWorld = false);
    // A child by a path of names relative to this object: "Panel/Accept".
    SceneObject* find(std::string_view path) const;
    std::string path() const;
    Vec3 position() const { return transform_.position(); }
    Vec3 localPosition() const { return transform_.localPosition; }
    Vec3 eulerAngles() const { return transform_.eulerAngles(); }
    Vec3 localScale() const { return transform_.localScale; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component), classInfoOf<T>());
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !t->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !t->destroyed()) out.push_back(t);
        for (Transform* c : transform_.children()) c->object().getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // The first component of the described class `className` (or of a class derived from it).
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Objects that are part of a scene being built in the background are not live yet: no hooks run.
    bool live() const { return live_; }
    bool persistent() const { return persistent_; }

private:
    friend class World;
    friend class Scenes;
    void attach(std::unique_ptr<Component> component, const ClassInfo& info);
    void refreshActive(bool parentActive);
    void refreshStaged(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool persistent_ = false;
    uint64_t order_ = 0;  // when it became live: scene order
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace rt
