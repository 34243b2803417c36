// One run at a time in a data folder. Two copies of the game on one folder would each play from what
// they read at their start and write over each other's progress. The lock is the kernel's, on the
// folder itself: it goes with the process however the process ends, and a folder that cannot be
// written can still be locked.
#pragma once

#include <string>

namespace rt {

class FolderLock {
public:
    enum class State {
        Held,           // this run holds it until the lock is destroyed
        HeldElsewhere,  // another process (or another lock of this one) holds it
        NotAvailable,   // the folder cannot be locked here (problem() says why): the run goes unguarded
    };

    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::NotAvailable;
    std::string problem_;
};

}  // namespace rt
