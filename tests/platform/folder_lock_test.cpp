// The data folder's lock: one holder at a time, across processes, gone with its holder, and a folder
// that cannot be written can still be locked.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace {

using State = rt::FolderLock::State;

// Whether a child process finds the folder held, as a second copy of the game would.
State stateInAnotherProcess(const std::string& folder) {
    pid_t pid = fork();
    if (pid == 0) _exit(static_cast<int>(rt::FolderLock(folder).state()));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? static_cast<State>(WEXITSTATUS(status)) : State::NotAvailable;
}

TEST(FolderLock, OneHolderAtATimeUntilItGoes) {
    test_support::TempFolder dir;
    const std::string folder = dir.path().string();
    {
        rt::FolderLock first(folder);
        EXPECT_EQ(first.state(), State::Held) << first.problem();
        EXPECT_EQ(stateInAnotherProcess(folder), State::HeldElsewhere);
        EXPECT_EQ(rt::FolderLock(folder).state(), State::HeldElsewhere) << "within one process too";
    }
    EXPECT_EQ(stateInAnotherProcess(folder), State::Held);
    EXPECT_EQ(rt::FolderLock(folder).state(), State::Held);
}

TEST(FolderLock, AReadOnlyFolderIsLockedAndAMissingOneIsNamed) {
    test_support::TempFolder dir;
    std::filesystem::permissions(dir.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(rt::FolderLock(dir.path().string()).state(), State::Held);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);

    rt::FolderLock missing(dir / "missing");
    EXPECT_EQ(missing.state(), State::NotAvailable);
    EXPECT_NE(missing.problem().find(dir / "missing"), std::string::npos) << missing.problem();
}

}  // namespace
