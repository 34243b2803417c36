/*
 * Holds the list of scenes and carries a load from request to takeover. At most one load is
 * pending, and a new request drops the one before it. An immediate load is built whole inside
 * replaceIfDue; a background load is built by buildSlice over several frames, and replaceIfDue
 * only swaps it in once it is built and allowed. Both run the builder through buildSome, and the
 * objects made wait in the builder's staged_ until the world adopts them.
 */
#include "platform/scenes.h"

#include <chrono>

#include "platform/check.h"
#include "platform/world.h"

namespace rt {

SceneObject& SceneBuilder::object(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *owned;
    // Registered before it is parented. setParent then takes the staged path, so an object made
    // under a switched-off parent starts inactive without running hooks.
    world_.registerObject(o);
    staged_.push_back(std::move(owned));
    if (parent) o.setParent(parent);
    return o;
}

void Scenes::add(std::string name, SceneBuildFn build) {
    catalogue_.push_back({std::move(name), std::move(build)});
}

void Scenes::addAlias(std::string alias, std::string_view target) {
    // The target may itself be an alias: indexOf resolves it to a position, and that position is
    // what is stored.
    int i = indexOf(target);
    RT_CHECK(i >= 0, "the alias \"" + alias + "\" names \"" + std::string(target) +
                         "\", which is not in the scene list");
    RT_CHECK(indexOf(alias) < 0, "the alias \"" + alias + "\" is a scene name already");
    aliases_.emplace_back(std::move(alias), static_cast<size_t>(i));
}

// Scene names are searched before aliases, and an alias gives the position of its scene.
int Scenes::indexOf(std::string_view name) const {
    for (size_t i = 0; i < catalogue_.size(); ++i)
        if (catalogue_[i].name == name) return static_cast<int>(i);
    for (const auto& [alias, index] : aliases_)
        if (alias == name) return static_cast<int>(index);
    return -1;
}

const std::string& Scenes::nameAt(int index) const {
    // The result is a reference, so a bad index needs a string that outlives the call.
    static const std::string kNone;
    return index >= 0 && index < count() ? catalogue_[index].name : kNone;
}

const Scenes::Entry* Scenes::find(std::string_view name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &catalogue_[i];
}

void Scenes::drop(std::string_view reason) {
    if (!pending_) return;
    if (pending_->operation) pending_->operation->failed_ = true;
    world_.log().warning("Scene load of \"" + pending_->name + "\" dropped: " + std::string(reason));
    // What was built never joins the world: references to it read as none, and nothing live keeps
    // a child that is about to go.
    if (pending_->builder) {
        auto& staged = pending_->builder->staged_;
        // All are marked before any is detached. The second loop then finds only objects hanging
        // under a parent outside this build; in a single pass, a staged parent later in the list
        // would still look alive.
        for (auto& o : staged) world_.markDestroyed(*o);
        for (auto& o : staged)
            if (o->parent() && !o->parent()->destroyed()) o->transform().setParent(nullptr);
    }
    pending_.reset();
}

void Scenes::request(const Entry& entry, std::shared_ptr<LoadOperation> operation) {
    // pending_ is still set while a builder runs, because replaceIfDue takes it only after
    // buildSome returns; the message can therefore name it.
    if (building_) {
        // Dropping the load under way would free the builder that is running this very call.
        world_.log().error("Scene \"" + entry.name + "\" was asked for while \"" + pending_->name +
                           "\" is being built; the request is ignored");
        if (operation) operation->failed_ = true;
        return;
    }
    if (pending_) drop("\"" + entry.name + "\" was asked for");
    pending_ = std::make_unique<Pending>();
    pending_->name = entry.name;
    pending_->entry = &entry;
    pending_->operation = std::move(operation);
}

void Scenes::load(std::string_view name) {
    const Entry* e = find(name);
    if (!e) {
        world_.log().error("Scene \"" + std::string(name) + "\" is not in the scene list; staying in \"" +
                           current_ + "\"");
        return;
    }
    request(*e, nullptr);
}

void Scenes::load(int index) {
    if (index < 0 || index >= count()) {
        world_.log().error("There is no scene at position " + std::to_string(index) +
                           " of the scene list; staying in \"" + current_ + "\"");
        return;
    }
    request(catalogue_[index], nullptr);
}

// The caller gets a handle in every case. For an unknown name, or a request refused during a
// build, it already reads as failed.
std::shared_ptr<LoadOperation> Scenes::loadInBackground(std::string_view name) {
    auto op = std::make_shared<LoadOperation>();
    op->sceneName_ = std::string(name);
    const Entry* e = find(name);
    if (!e) {
        world_.log().error("Scene \"" + std::string(name) + "\" is not in the scene list; staying in \"" +
                           current_ + "\"");
        op->failed_ = true;
        return op;
    }
    request(*e, op);
    return op;
}

void Scenes::cancel(const LoadOperation& operation) {
    // Matched by identity, so a handle whose load has finished or been replaced does not touch the
    // current one.
    if (pending_ && pending_->operation.get() == &operation) drop("cancelled");
}

void Scenes::keepAlive(SceneObject& object) {
    // Only the topmost ancestor carries the flag, so keeping a child keeps its whole tree.
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

bool Scenes::buildSome(Pending& p, double budgetMs, int maxSteps) {
    auto now = [this] {
        if (wallClock_) return wallClock_();
        using WallClock = std::chrono::steady_clock;
        return std::chrono::duration<double, std::milli>(WallClock::now().time_since_epoch()).count();
    };
    // Read only under a time budget, and before the builder's first pass, so that pass uses up
    // budget too.
    const double start = budgetMs >= 0 ? now() : 0;
    building_ = true;
    // Clears the flag on every way out, including an exception from a builder or step; left set,
    // it would make request refuse every later load.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{building_};
    if (!p.started) {
        p.started = true;
        p.builder = std::make_unique<SceneBuilder>(world_, p.name);
        p.entry->build(*p.builder);
    }
    SceneBuilder& b = *p.builder;
    for (int ran = 0; !b.steps_.empty(); ++ran) {
        // The ran > 0 tests let one step through whatever the limits. With 10 queued steps and a
        // limit of 4, three calls run 4, 4 and 2, and the third returns true.
        if (ran > 0 && maxSteps > 0 && ran >= maxSteps) return false;
        if (ran > 0 && budgetMs >= 0 && now() - start >= budgetMs) return false;
        // Taken off the queue before it runs, since a step may queue more work; that goes to the
        // back.
        auto work = std::move(b.steps_.front());
        b.steps_.pop_front();
        work();
        ++b.stepsDone_;
    }
    return true;
}

void Scenes::buildSlice() {
    if (!pending_ || !pending_->operation) return;
    Pending& p = *pending_;
    LoadOperation& op = *p.operation;
    // Exactly 0.9 marks a finished build, and replaceIfDue tests for the same value.
    if (op.progress_ >= 0.9f) return;
    bool finished = buildSome(p, sliceBudgetMs_, sliceSteps_);
    if (finished) {
        op.progress_ = 0.9f;
        return;
    }
    // Progress from the work done so far; the builder's first pass counts as one piece of work.
    const SceneBuilder& b = *p.builder;
    float done = static_cast<float>(b.stepsDone_ + 1);
    float total = done + static_cast<float>(b.steps_.size());
    // With 10 steps at 4 a frame, the first slice gives 0.9 * 5 / 11, about 0.41, and the second
    // 0.9 * 9 / 11, about 0.74. The max keeps progress from falling when steps queue more steps.
    op.progress_ = std::max(op.progress_, 0.9f * done / total);
}

bool Scenes::replaceIfDue() {
    if (!pending_) return false;
    Pending& p = *pending_;
    if (p.operation && !(p.operation->progress_ >= 0.9f && p.operation->allowActivation_)) return false;
    // An immediate load builds everything now; a background one has built it already.
    buildSome(p, -1, 0);
    // pending_ is empty from here on, so a load asked for during the change becomes the next one
    // and does not drop this one.
    std::unique_ptr<Pending> taking = std::move(pending_);
    world_.destroyScene();
    // Everything the old scene saved goes to the disk while the loading screen is up.
    world_.prefs().sync();
    // Set before adopt, so whatever that call runs reads the new scene's name.
    current_ = taking->name;
    world_.log().info("Scene \"" + current_ + "\" takes over");
    checkSceneNames(world_, current_, taking->builder->staged_);
    world_.adopt(taking->builder->staged_);
    if (taking->operation) {
        taking->operation->progress_ = 1.0f;
        taking->operation->done_ = true;
    }
    return true;
}

}  // namespace rt
