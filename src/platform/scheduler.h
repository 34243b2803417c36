// Delayed calls and waiting routines, owned by the world and run at step 5 of the frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ref.h"
#include "platform/routine.h"

namespace rt {

class Component;
class World;
struct MethodInfo;

class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}

    // `repeat` below 0: once. A name that is not a described method without arguments is an error in the log.
    void invoke(Component& owner, std::string_view method, double delay, double repeat);
    void invoke(Component& owner, const MethodInfo& method, double delay, double repeat);
    void cancelInvoke(const Component& owner, std::string_view method);  // empty name: every call
    bool isInvoking(const Component& owner, std::string_view method) const;

    void startRoutine(Component& owner, std::string_view name, Routine routine);
    void stopRoutine(const Component& owner, std::string_view name);  // empty name: every routine
    size_t routineCount() const;

    // Step 5 of the frame: delayed calls that are due, then routines that are due.
    void runDue();

private:
    struct Call {
        Ref<Component> owner;
        const MethodInfo* method;
        double due;
        double repeat;  // < 0: once
        uint64_t order;
        bool cancelled;
    };
    struct Running {
        Ref<Component> owner;
        std::string name;
        Routine routine;
        bool stopped;
    };
    void arm(WaitRequest& wait);
    bool due(WaitRequest& wait);
    // Resumes the routine (or the routine it waits for) if its wait is over; true when it has finished.
    bool drive(Routine::Handle handle);
    void finish(Running& r);

    World& world_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    uint64_t nextOrder_ = 0;
};

}  // namespace rt
