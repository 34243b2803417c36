// World: one per run; owns every service and the live scene. Components reach the services through
// world(). The frame order lives in tick().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/describe.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/mesh_assets.h"
#include "platform/names.h"
#include "platform/physics.h"
#include "platform/picture_cache.h"
#include "platform/prefs.h"
#include "platform/quality.h"
#include "platform/random.h"
#include "platform/remote_settings.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/tweens.h"
#include "platform/web.h"

namespace rt {

class Scheduler;
class UiSystem;
class AdNetworks;

struct WorldOptions {
    std::unique_ptr<Prefs> prefs;             // in memory when not given
    std::unique_ptr<AudioBackend> audio;      // silent when not given
    std::unique_ptr<PhysicsBackend> physics;  // Bullet when not given
    uint64_t seed = 1;
    std::string dataDir;   // the persistent data folder; empty: none
    std::string assetDir;  // where assets/ is; when empty, found as findAssetDir says
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    Device& device() { return device_; }
    Prefs& prefs() { return *prefs_; }
    // For a store that reports to this world's log: set before the first scene reads it.
    void setPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
    Scenes& scenes() { return scenes_; }
    Tweens& tweens() { return tweens_; }
    Audio& audio() { return *audio_; }
    MeshAssets& meshAssets() { return meshAssets_; }
    PictureCache& pictures() { return pictures_; }
    Random& random() { return random_; }
    QualitySettings& quality() { return quality_; }
    RemoteSettings& remote() { return remote_; }
    Web& web() { return web_; }
    DataFiles& files() { return files_; }
    AdNetworks& ads() { return *ads_; }
    Application& application() { return application_; }
    PhysicsBackend& physics() { return *physics_; }
    void setPhysics(std::unique_ptr<PhysicsBackend> physics);
    ClassRegistry& classes() { return classes_; }
    // The tags and preference keys the game declares; a loaded scene's names are checked against them.
    NameRegistry& names() { return names_; }
    UiSystem& ui() { return *ui_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& assetDir() const { return assetDir_; }
    const HandleTable& handles() const { return handles_; }

    // A new live object of the current scene ("at creation" hooks of its components run as they attach).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Marked at once (references read as none from now); carried out at the end of the frame.
    void destroy(SceneObject& object);
    void destroy(Component& component);

    // Live objects in scene order; roots are those without a parent.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    // By path from a root: "Canvas/Pause/Resume" (active or not).
    SceneObject* find(std::string_view path) const;
    // The first active object with the tag.
    SceneObject* findWithTag(std::string_view tag) const;
    // The live objects that carry a tag other than "Untagged", in the order they went live (active or
    // not, destroyed ones until they go).
    const std::vector<SceneObject*>& objectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    // The first component of a described class in scene order, active or not.
    Component* findComponent(const ClassInfo& info) const;

    // One frame, in the documented order. `realSeconds` is the frame's real duration.
    void tick(float realSeconds);

    // Hands a step's events to the components, once the back end's step has returned; the only way
    // physics events reach a component, whatever the back end (a hook reached otherwise is a
    // programmer's error).
    void deliverPhysicsEvents(const std::vector<PhysicsEvent>& events);
    bool deliveringPhysicsEvents() const { return physicsPhase_ == PhysicsPhase::Delivery; }

    // Calls a described method by name on a component, reporting failures like the frame loop does.
    bool callMethod(Component& target, std::string_view method, const Value& argument = {});
    bool callMethod(Component& target, const MethodInfo& method, const Value& argument = {});
    // Runs `f` as component code: a CheckFailure or exception is logged with the component's name.
    template <class F>
    void guarded(Component& c, std::string_view what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFailure(c, what, e);
        }
    }
    void reportFailure(Component& c, std::string_view what, const std::exception& e);

    // Calls `hook` on every component whose class overrides the flagged hook and that has started and is
    // active and enabled, in scene order; for the hooks that come from outside the frame (the app's life).
    // Objects made during the pass are not called.
    template <class F>
    void notifyComponents(bool HookMask::*flag, std::string_view what, F&& hook);

    Scheduler& scheduler() { return *scheduler_; }

private:
    friend class SceneObject;
    friend class Scenes;
    friend class Component;
    friend class SceneBuilder;

    void registerObject(SceneObject& object);
    // The live objects by tag, in scene order, so that a look-up by tag does not walk the whole scene.
    void goLive(SceneObject& object);
    void retag(SceneObject& object, std::string tag);
    void unindexTag(SceneObject& object);
    void registerComponent(Component& c, const ClassInfo& info);
    // Makes staged objects live in scene order and runs their "at creation" hooks.
    void adopt(std::vector<std::unique_ptr<SceneObject>>& staged);
    void activateSubtree(SceneObject& root);
    void runAwakeAndEnable(SceneObject& object);
    void setComponentActive(Component& c, bool active);
    void markDestroyed(SceneObject& object);
    void flushDestroyed();
    void destroyScene();
    void runStarts();
    void physicsSteps();
    template <class Hook>
    void runHooks(std::vector<Component*>& list, Hook hook, const char* what);

    Log log_;
    Clock clock_;
    Input input_;
    Device device_;
    std::unique_ptr<Prefs> prefs_;
    HandleTable handles_;
    Scenes scenes_;
    Tweens tweens_;
    std::unique_ptr<Audio> audio_;
    Random random_;
    QualitySettings quality_;
    RemoteSettings remote_;
    std::unique_ptr<PhysicsBackend> physics_;
    ClassRegistry classes_;
    NameRegistry names_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<AdNetworks> ads_;
    Application application_{*this};
    std::string dataDir_;
    std::string assetDir_;
    MeshAssets meshAssets_;  // after assetDir_, which it reads
    PictureCache pictures_{log_};
    DataFiles files_;  // after dataDir_, which it keeps
    Web web_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // "Untagged" is not listed.
    std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagged_;
    uint64_t liveCount_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<const ClassInfo*> classesSeen_;
    std::vector<PhysicsEvent> physicsEvents_;  // one step's, kept to reuse its memory
    bool destroyPending_ = false;
    double physicsAccumulator_ = 0;
    enum class PhysicsPhase { None, BackEndStep, Delivery };
    // Sets the phase for a scope, and back to none however the scope ends.
    struct PhaseScope {
        PhaseScope(PhysicsPhase& phase, PhysicsPhase now) : phase_(phase) { phase_ = now; }
        ~PhaseScope() { phase_ = PhysicsPhase::None; }
        PhaseScope(const PhaseScope&) = delete;
        PhaseScope& operator=(const PhaseScope&) = delete;
        PhysicsPhase& phase_;
    };
    PhysicsPhase physicsPhase_ = PhysicsPhase::None;
};

template <class F>
void World::notifyComponents(bool HookMask::*flag, std::string_view what, F&& hook) {
    size_t objects = objects_.size();
    for (size_t i = 0; i < objects && i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        size_t components = o.components_.size();
        for (size_t j = 0; j < components && j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (!(c.classInfo().hooks().*flag) || !c.started_ || !c.isActiveAndEnabled()) continue;
            guarded(c, what, [&] { hook(c); });
        }
    }
}

}  // namespace rt
