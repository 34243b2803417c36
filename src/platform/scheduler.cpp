/*
 * Keeps two lists, delayed method calls and suspended routines, and works through both in
 * runDue(). Calls are picked by due time. A routine is advanced by drive(), which asks due()
 * whether its wait is over, resumes it and has arm() fix the start of the next wait. Cancelling
 * and stopping only set a flag on the entry, because the code that asks for it may itself be
 * running from that list; runDue() erases flagged entries once each loop is over.
 */
#include "platform/scheduler.h"

#include <algorithm>

#include "platform/check.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

void Scheduler::invoke(Component& owner, std::string_view method, double delay, double repeat) {
    const MethodInfo* m = owner.classInfo().method(method);
    // A name that cannot be called this way is logged and nothing is scheduled, whereas the
    // overload below treats a method with an argument as a failed check.
    if (!m || m->argument != ValueKind::None) {
        world_.log().error(std::string(owner.classInfo().name()) + ": no method \"" + std::string(method) +
                           "\" to call by name");
        return;
    }
    invoke(owner, *m, delay, repeat);
}

void Scheduler::invoke(Component& owner, const MethodInfo& method, double delay, double repeat) {
    RT_CHECK(method.argument == ValueKind::None, std::string(owner.classInfo().name()) + ": \"" +
                                                     method.name +
                                                     "\" takes an argument; a delayed call passes none");
    // A negative delay counts as 0. The order number breaks ties between equal due times and also
    // identifies the entry to runDue() while the list changes under it.
    calls_.push_back({Ref<Component>(owner), &method, world_.clock().time() + std::max(delay, 0.0), repeat,
                      nextOrder_++, false});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view method) {
    for (Call& c : calls_)
        if (c.owner.get() == &owner && (method.empty() || c.method->name == method)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view method) const {
    for (const Call& c : calls_)
        if (!c.cancelled && c.owner.get() == &owner && (method.empty() || c.method->name == method))
            return true;
    return false;
}

void Scheduler::startRoutine(Component& owner, std::string_view name, Routine routine) {
    if (!routine.valid()) return;
    // Tested before done(), so that a routine that failed before its first wait is reported and
    // not just dropped as finished.
    if (routine.promise().error) {
        world_.guarded(owner, name, [&] { std::rethrow_exception(routine.promise().error); });
        return;
    }
    if (routine.done()) return;
    arm(routine.promise().wait);
    routines_.push_back({Ref<Component>(owner), std::string(name), std::move(routine), false});
}

void Scheduler::stopRoutine(const Component& owner, std::string_view name) {
    for (Running& r : routines_)
        if (r.owner.get() == &owner && (name.empty() || r.name == name)) r.stopped = true;
}

size_t Scheduler::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.stopped; });
}

void Scheduler::arm(WaitRequest& wait) {
    // A second call leaves the start frame and deadline as they were: a wait of 2 armed at time 10
    // keeps its deadline of 12.
    if (wait.armed) return;
    wait.armed = true;
    wait.frame = world_.clock().frameCount();
    switch (wait.kind) {
        case WaitRequest::Kind::ScaledSeconds:
            wait.deadline = world_.clock().time() + wait.amount;
            break;
        case WaitRequest::Kind::RealSeconds:
            wait.deadline = world_.clock().realTime() + wait.amount;
            break;
        case WaitRequest::Kind::Routine:
            if (wait.child) arm(Routine::Handle::from_address(wait.child.address()).promise().wait);
            break;
        default:
            break;
    }
}

// Waiting for a child skips the frame test because the child's own wait applies it, so a parent
// can resume in the very pass in which its child finishes. Asking about such a wait also drives
// the child, so this is more than a query.
bool Scheduler::due(WaitRequest& wait) {
    // A wait never ends in the frame it began.
    if (wait.kind != WaitRequest::Kind::Routine && world_.clock().frameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case WaitRequest::Kind::None:
        case WaitRequest::Kind::NextFrame:
            return true;
        case WaitRequest::Kind::ScaledSeconds:
            return world_.clock().time() >= wait.deadline - 1e-9;
        case WaitRequest::Kind::RealSeconds:
            return world_.clock().realTime() >= wait.deadline - 1e-9;
        case WaitRequest::Kind::Until:
            return !wait.until || wait.until();
        case WaitRequest::Kind::Routine:
            return !wait.child || drive(Routine::Handle::from_address(wait.child.address()));
    }
    return true;
}

bool Scheduler::drive(Routine::Handle handle) {
    if (handle.done()) return true;
    auto& promise = handle.promise();
    if (!due(promise.wait)) return false;
    // Cleared before the resume, so that the next wait starts unarmed; clearing it afterwards
    // would wipe out what the routine has just asked for.
    promise.wait = {};
    handle.resume();
    if (handle.done()) return true;
    arm(promise.wait);
    return false;
}

void Scheduler::runDue() {
    double now = world_.clock().time();
    // Delayed calls: those due now, in order of due time, then of scheduling.
    std::vector<size_t> dueCalls;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].due <= now + 1e-9) dueCalls.push_back(i);
    std::sort(dueCalls.begin(), dueCalls.end(), [&](size_t a, size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due
                                              : calls_[a].order < calls_[b].order;
    });
    std::vector<uint64_t> orders;
    for (size_t i : dueCalls) orders.push_back(calls_[i].order);
    for (uint64_t order : orders) {
        // Calls can schedule and cancel others, so the entry is looked up again each time.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order == order; });
        if (it == calls_.end() || it->cancelled) continue;
        Component* owner = it->owner.get();
        if (!owner) {
            it->cancelled = true;
            continue;
        }
        // The entry is brought up to date before the call, since the method may schedule more and
        // invalidate `it`. A repeat counts from the old due time: due 1.0, repeat 0.5 and now 2.2
        // give one call in this pass and a new due time of 1.5, so missed calls are made up one
        // per pass. The 1e-6 floor lets a repeat of 0 move forward.
        const MethodInfo* m = it->method;
        if (it->repeat >= 0)
            it->due += std::max(it->repeat, 1e-6);
        else
            it->cancelled = true;
        world_.guarded(*owner, m->name, [&] { m->call(*owner, {}); });
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });

    // Routines started during this pass wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = routines_[i];
        Component* owner = r.owner.get();
        // An inactive owner ends its routines for good; activating it again does not resume them.
        if (r.stopped || !owner || !owner->object().activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        Routine::Handle h = r.routine.handle();
        bool finished = false;
        world_.guarded(*owner, r.name, [&] { finished = drive(h); });
        // An exception kept in the promise is taken out and rethrown inside guarded(), the same
        // route an error takes in startRoutine(), and the routine counts as finished.
        if (h.promise().error) {
            auto error = h.promise().error;
            h.promise().error = nullptr;
            world_.guarded(*owner, routines_[i].name, [&] { std::rethrow_exception(error); });
            finished = true;
        }
        // Indexed afresh, because a routine that started another may have made the vector move its
        // elements.
        if (finished) routines_[i].stopped = true;
    }
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

}  // namespace rt
