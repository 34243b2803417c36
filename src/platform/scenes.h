// The scene catalogue and scene changes. A scene is built by a builder function; a load replaces the
// current scene at the next frame boundary. A background load builds the new scene a slice at a time
// across frames and reports progress from that work (0 to 0.9; held there until activation is allowed).
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/describe.h"

namespace rt {

class SceneObject;
class World;

// What a scene builder works with: objects it makes are not live until the scene takes over.
class SceneBuilder {
public:
    SceneBuilder(World& world, std::string sceneName) : world_(world), sceneName_(std::move(sceneName)) {}

    World& world() const { return world_; }
    const std::string& sceneName() const { return sceneName_; }
    SceneObject& object(std::string name, SceneObject* parent = nullptr);
    // Further work, done in later slices of a background load (in order, after what is queued now).
    void step(std::function<void()> work) { steps_.push_back(std::move(work)); }

private:
    friend class Scenes;
    World& world_;
    std::string sceneName_;
    std::vector<std::unique_ptr<SceneObject>> staged_;
    std::deque<std::function<void()>> steps_;
    size_t stepsDone_ = 0;
};

using SceneBuildFn = std::function<void(SceneBuilder&)>;

// The handle of a background load.
class LoadOperation {
public:
    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // The named scene is not in the catalogue, or the load was dropped for another: it never completes.
    bool failed() const { return failed_; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class Scenes;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
};

class Scenes {
public:
    explicit Scenes(World& world) : world_(world) {}

    void add(std::string name, SceneBuildFn build);
    // A second name for a scene of the list: loading it loads that scene, which then reads as current
    // under its own name. The alias takes no position of its own. The target must be in the list.
    void addAlias(std::string alias, std::string_view target);
    int count() const { return static_cast<int>(catalogue_.size()); }
    // The position of the scene with that name or alias; -1 when absent.
    int indexOf(std::string_view name) const;
    const std::string& nameAt(int index) const;
    const std::string& current() const { return current_; }

    // Immediately: the scene replaces the current one at the next frame boundary. An unknown name or
    // index is an error in the log and the current scene stays.
    void load(std::string_view name);
    void load(int index);
    // In the background; the old scene keeps running until the new one is built and allowed in.
    std::shared_ptr<LoadOperation> loadInBackground(std::string_view name);
    bool loading() const { return pending_ != nullptr; }
    // Drops a background load that has not taken over yet; its handle reads as failed from now on.
    void cancel(const LoadOperation& operation);

    // The object (its root) survives scene changes.
    void keepAlive(SceneObject& object);

    // How much of a background load is built a frame. Paced by work (a number of queued steps), a run
    // is the same on any machine, as headless runs must be; paced by a budget of wall-clock milliseconds,
    // a window keeps its frame rate whatever the builder costs. At least one step runs each frame, so a
    // load always moves on (a budget of 0 gives one step a frame). Work pacing is the default.
    void setSliceSteps(int steps) { sliceSteps_ = std::max(steps, 1), sliceBudgetMs_ = -1; }
    void setSliceBudgetMs(double ms) { sliceBudgetMs_ = std::max(ms, 0.0), sliceSteps_ = 0; }
    // The clock a budget is measured on, in milliseconds: the machine's own unless a test makes the
    // machine look slow. Paced by work, a load never reads it.
    void setWallClock(std::function<double()> nowMs) { wallClock_ = std::move(nowMs); }

private:
    friend class World;
    struct Entry {
        std::string name;
        SceneBuildFn build;
    };
    struct Pending {
        std::string name;
        const Entry* entry = nullptr;
        std::shared_ptr<LoadOperation> operation;  // null for an immediate load
        std::unique_ptr<SceneBuilder> builder;
        bool started = false;
    };
    const Entry* find(std::string_view name) const;
    void drop(std::string_view reason);
    void request(const Entry& entry, std::shared_ptr<LoadOperation> operation);
    // World::tick, step 1: replace the scene if one is due. Returns true if it did.
    bool replaceIfDue();
    // World::tick, end of frame: build a slice of a background load.
    void buildSlice();
    // Runs the builder (once) and queued steps: all of them when both limits are negative.
    bool buildSome(Pending& p, double budgetMs, int maxSteps);

    World& world_;
    std::vector<Entry> catalogue_;
    std::vector<std::pair<std::string, size_t>> aliases_;  // an alias and its scene's position
    std::string current_;
    std::unique_ptr<Pending> pending_;
    static constexpr int kDefaultSliceSteps = 4;
    int sliceSteps_ = kDefaultSliceSteps;
    double sliceBudgetMs_ = -1;
    std::function<double()> wallClock_;
    bool building_ = false;  // a builder or one of its steps is running
};

// A load handle as scripts and the inspector read it: its progress, or none when there is no load.
template <>
struct ValueTraits<std::shared_ptr<LoadOperation>> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value get(const std::shared_ptr<LoadOperation>& op) {
        return op ? Value(op->progress()) : Value();
    }
    static bool set(std::shared_ptr<LoadOperation>&, const Value&) { return false; }
};

}  // namespace rt
