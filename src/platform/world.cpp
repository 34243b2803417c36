#include "platform/world.h"

#include <algorithm>

#include "platform/ads/ad_networks.h"
#include "platform/asset_location.h"
#include "platform/physics/physics_events.h"
#include "platform/reference_names.h"
#include "platform/runtime_classes.h"
#include "platform/scheduler.h"
#include "platform/ui.h"

namespace rt {

const HandleTable& handleTableOf(const Object& object) {
    return object.world().handles();
}

World::World(WorldOptions options)
    : device_(log_),
      prefs_(options.prefs ? std::move(options.prefs) : makeMemoryPrefs()),
      scenes_(*this),
      random_(options.seed),
      remote_(log_),
      physics_(options.physics ? std::move(options.physics) : makeBulletPhysics()),
      ui_(std::make_unique<UiSystem>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      dataDir_(std::move(options.dataDir)),
      assetDir_(options.assetDir.empty() ? findAssetDir(buildAssetSearch()) : std::move(options.assetDir)),
      meshAssets_(assetDir_, log_),
      files_(dataDir_, log_),
      web_(device_, clock_) {
    audio_ = std::make_unique<Audio>(options.audio ? std::move(options.audio) : makeSilentAudio(), assetDir_);
    registerRuntimeClasses(classes_);
    ads_ = std::make_unique<AdNetworks>(*this);
    // What the data folder holds for this run: the remote settings and how the ad sandbox behaves.
    if (!dataDir_.empty()) {
        files_.removeLeftovers();
        remote_.loadFile(dataDir_ + "/" + RemoteSettings::kFile);
        ads_->loadSandboxSettings(dataDir_ + "/" + AdNetworks::kSandboxFile);
    }
}

World::~World() {
    // Components go before the services they use; then the game's static references are cleared so
    // that a later world does not see this one's objects.
    scenes_.pending_.reset();
    tagged_.clear();
    objects_.clear();
    for (const ClassInfo* info : classesSeen_) {
        for (RefBase* r : info->statics()) r->reset();
        for (const auto& reset : info->staticResets()) reset();
    }
}

void World::setPhysics(std::unique_ptr<PhysicsBackend> physics) {
    physics_ = std::move(physics);
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& object = *owned;
    registerObject(object);
    goLive(object);
    objects_.push_back(std::move(owned));
    if (parent) object.setParent(parent);
    return object;
}

void World::goLive(SceneObject& object) {
    object.live_ = true;
    object.order_ = ++liveCount_;
    if (object.tag_ != kUntaggedTag) tagged_[object.tag_].push_back(&object);
}

void World::unindexTag(SceneObject& object) {
    if (object.tag_ == kUntaggedTag) return;
    auto it = tagged_.find(object.tag_);
    if (it != tagged_.end()) std::erase(it->second, &object);
}

void World::retag(SceneObject& object, std::string tag) {
    if (tag == object.tag_) return;
    unindexTag(object);
    object.tag_ = std::move(tag);
    if (object.tag_ == kUntaggedTag) return;
    auto& list = tagged_[object.tag_];
    auto at = std::upper_bound(list.begin(), list.end(), object.order_,
                               [](uint64_t order, const SceneObject* o) { return order < o->order_; });
    list.insert(at, &object);
}

void World::registerObject(SceneObject& object) {
    object.world_ = this;
    object.handle_ = handles_.add(&object);
}

void World::registerComponent(Component& c, const ClassInfo& info) {
    c.world_ = this;
    c.handle_ = handles_.add(&c);
    if (std::find(classesSeen_.begin(), classesSeen_.end(), &info) == classesSeen_.end()) {
        classesSeen_.push_back(&info);
        for (const ClassInfo* b : info.bases()) classesSeen_.push_back(b);
    }
    if (!c.object_->live_) return;
    const HookMask& hooks = info.hooks();
    if (hooks.fixedUpdate) fixedUpdaters_.push_back(&c);
    if (hooks.update) updaters_.push_back(&c);
    if (hooks.lateUpdate) lateUpdaters_.push_back(&c);
}

void World::adopt(std::vector<std::unique_ptr<SceneObject>>& staged) {
    size_t first = objects_.size();
    for (auto& o : staged) {
        goLive(*o);
        // Built under an object that went while the load ran: it goes too.
        if (o->destroyed_) destroyPending_ = true;
        for (auto& c : o->components_) {
            // Registered for handles while staged; the hook lists take them now, in scene order.
            const HookMask& hooks = c->classInfo().hooks();
            if (hooks.fixedUpdate) fixedUpdaters_.push_back(c.get());
            if (hooks.update) updaters_.push_back(c.get());
            if (hooks.lateUpdate) lateUpdaters_.push_back(c.get());
        }
        objects_.push_back(std::move(o));
    }
    staged.clear();
    // "At creation" hooks in scene order, for the objects that are active.
    for (size_t i = first; i < objects_.size(); ++i) {
        SceneObject& o = *objects_[i];
        if (!o.destroyed() && o.activeInHierarchy()) runAwakeAndEnable(o);
    }
}

void World::runAwakeAndEnable(SceneObject& object) {
    // Components attached during these hooks run their own as they attach.
    size_t n = object.components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed()) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            if (c.classInfo().hooks().awake) guarded(c, "awake", [&] { c.awake(); });
        }
        if (c.enabled_ && !c.enabledHookRan_ && object.activeInHierarchy_ && !c.destroyed())
            setComponentActive(c, true);
    }
}

void World::setComponentActive(Component& c, bool active) {
    if (active == c.enabledHookRan_) return;
    c.enabledHookRan_ = active;
    // "When it starts" waits for the first frame at which the component is active and enabled; one
    // that never gets there costs the start pass nothing.
    if (active && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    const HookMask& hooks = c.classInfo().hooks();
    if (active && hooks.onEnable) guarded(c, "onEnable", [&] { c.onEnable(); });
    if (!active && hooks.onDisable) guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::destroy(SceneObject& object) {
    if (object.destroyed()) return;
    markDestroyed(object);
    destroyPending_ = true;
}

void World::markDestroyed(SceneObject& object) {
    object.destroyed_ = true;
    handles_.remove(object.handle_);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        handles_.remove(c->handle_);
    }
    for (Transform* child : object.transform_.children()) markDestroyed(child->object());
}

void World::destroy(Component& component) {
    if (component.destroyed()) return;
    component.destroyed_ = true;
    handles_.remove(component.handle_);
    destroyPending_ = true;
}

void World::flushDestroyed() {
    if (!destroyPending_) return;
    destroyPending_ = false;
    // Hooks first, while every object is still in place; then the memory. Hooks may create objects
    // and components, so both lists are walked by index.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component* c = o->components_[j].get();
            if (!c->destroyed_ || c->destroyHooksRan_) continue;
            c->destroyHooksRan_ = true;
            if (c->enabledHookRan_) {
                c->enabledHookRan_ = false;
                if (c->classInfo().hooks().onDisable) guarded(*c, "onDisable", [&] { c->onDisable(); });
            }
            if (c->awoken_ && c->classInfo().hooks().onDestroy)
                guarded(*c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(pendingStart_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    // Detach dead subtrees from live parents before freeing them.
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        if (o->parent() && !o->parent()->destroyed_) o->transform_.setParent(nullptr);
        // Children a background load is still building are not in the list; they must not point here.
        std::vector<Transform*> children = o->transform_.children();
        for (Transform* child : children)
            if (!child->object().live_) child->setParent(nullptr);
    }
    for (auto& o : objects_)
        if (o->destroyed_) {
            physics_->forget(*o);
            unindexTag(*o);
        }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
    // A hook above may have destroyed more.
    if (destroyPending_) flushDestroyed();
}

void World::destroyScene() {
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        SceneObject* root = o.get();
        while (root->parent()) root = root->parent();
        if (!root->persistent_) markDestroyed(*o);
    }
    destroyPending_ = true;
    flushDestroyed();
}

SceneObject* World::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed() || o->parent() || o->name() != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (SceneObject* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const std::vector<SceneObject*>& World::objectsWithTag(std::string_view tag) const {
    static const std::vector<SceneObject*> none;
    auto it = tagged_.find(tag);
    return it == tagged_.end() ? none : it->second;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    if (tag == kUntaggedTag) {
        for (const auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
        return nullptr;
    }
    for (SceneObject* o : objectsWithTag(tag))
        if (!o->destroyed() && o->activeInHierarchy()) return o;
    return nullptr;
}

Component* World::findComponent(const ClassInfo& info) const {
    for (const auto& o : objects_) {
        if (o->destroyed()) continue;
        for (const auto& c : o->components_)
            if (!c->destroyed() && c->classInfo().isA(info)) return c.get();
    }
    return nullptr;
}

bool World::callMethod(Component& target, std::string_view method, const Value& argument) {
    const MethodInfo* m = target.classInfo().method(method);
    if (!m) {
        log_.error(std::string(target.classInfo().name()) + ": no method \"" + std::string(method) + "\"");
        return false;
    }
    return callMethod(target, *m, argument);
}

bool World::callMethod(Component& target, const MethodInfo& method, const Value& argument) {
    try {
        method.call(target, argument);
    } catch (const std::exception& e) {
        reportFailure(target, method.name, e);
        return false;
    }
    return true;
}

void World::reportFailure(Component& c, std::string_view what, const std::exception& e) {
    std::string where = std::string(c.classInfo().name()) + "." + std::string(what);
    std::string message = e.what();
    if (auto* check = dynamic_cast<const CheckFailure*>(&e); check && check->emptyRef()) {
        std::string field = nameOfReference(c, check->emptyRef(), classesSeen_);
        if (!field.empty()) message = "reference " + field + " is none";
    }
    log_.error(where + ": " + message + " (on \"" + c.object().path() + "\")");
}

template <class Hook>
void World::runHooks(std::vector<Component*>& list, Hook hook, const char* what) {
    // A snapshot by count: components added during the pass start on the next one.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component's first hook of all is "when it starts".
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        try {
            (c->*hook)();
        } catch (const std::exception& e) {
            reportFailure(*c, what, e);
        }
    }
}

void World::runStarts() {
    // A snapshot by count: components enabled during the pass start on the next one.
    size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        c->startQueued_ = false;
        // Switched off again since it was queued: it is queued anew when it is switched on.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        if (c->classInfo().hooks().start) guarded(*c, "start", [&] { c->start(); });
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::deliverPhysicsEvents(const std::vector<PhysicsEvent>& events) {
    RT_CHECK(physicsPhase_ == PhysicsPhase::None,
             "physics events are delivered after the back end's step, not from inside it");
    PhaseScope delivering(physicsPhase_, PhysicsPhase::Delivery);
    rt::deliverPhysicsEvents(events);
}

void World::physicsSteps() {
    constexpr int kMaxStepsPerFrame = 10;  // a long frame does not make the next one longer
    physicsAccumulator_ += static_cast<double>(clock_.deltaTime_);
    int steps = 0;
    while (physicsAccumulator_ >= Clock::kPhysicsStep - 1e-7 && steps < kMaxStepsPerFrame) {
        physicsAccumulator_ -= Clock::kPhysicsStep;
        ++steps;
        clock_.inPhysicsStep_ = true;
        runHooks(fixedUpdaters_, &Component::fixedUpdate, "fixedUpdate");
        {
            PhaseScope stepping(physicsPhase_, PhysicsPhase::BackEndStep);
            physics_->step(Clock::kPhysicsStep);
        }
        physicsEvents_.clear();
        physics_->takeEvents(physicsEvents_);
        deliverPhysicsEvents(physicsEvents_);
        clock_.inPhysicsStep_ = false;
    }
    if (steps == kMaxStepsPerFrame)
        physicsAccumulator_ = std::min(physicsAccumulator_, double(Clock::kPhysicsStep));
}

void World::tick(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    ++clock_.frameCount_;
    clock_.unscaledDeltaTime_ = realSeconds;
    clock_.deltaTime_ = realSeconds * clock_.timeScale_;
    clock_.time_ += clock_.deltaTime_;
    clock_.realTime_ += realSeconds;

    // 1. Input; a scene load that is due replaces the scene, and its objects are created.
    input_.beginFrame();
    ui_->dispatchPointer();
    ads_->update(realSeconds);  // ad network events arrive with the device's input
    web_.poll();                // and so do finished downloads
    scenes_.replaceIfDue();
    // 2. "When it starts".
    runStarts();
    // 3. Physics steps for the scaled time that has accumulated.
    physicsSteps();
    // 4. "Once per frame" (animations sample here too; their events call named methods).
    runHooks(updaters_, &Component::update, "update");
    // 5. Delayed calls that are due, then routines that are due.
    scheduler_->runDue();
    // 6. "After each frame".
    runHooks(lateUpdaters_, &Component::lateUpdate, "lateUpdate");
    // 7. Tweens on real time; a slice of a background load; destroyed objects go; sound follows.
    tweens_.update(realSeconds);
    scenes_.buildSlice();
    flushDestroyed();
    audio_->backend().update();
}

}  // namespace rt
