// Runs a piece of a test in a child process, whose one line comes back through a pipe: to change what
// only a process of its own may (its mounts), or to run as another user.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace test_support {

inline constexpr uid_t kNobody = 65534;

inline std::string inChildProcess(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string line = body();
        ssize_t n = write(fds[1], line.data(), line.size());
        _exit(n == static_cast<ssize_t>(line.size()) ? 0 : 3);
    }
    close(fds[1]);
    std::string line;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? line : "the child failed: " + line;
}

// A folder or a file made one the game may read and not write: as the user nobody when the tests run as
// root (root may write any file), otherwise as this user, which the test has kept out by the
// permissions it set.
inline std::string asAnotherUser(const std::function<std::string()>& body) {
    return inChildProcess([&]() -> std::string {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return "cannot become nobody";
        return body();
    });
}

// Every folder from the root down to `dir` lets others pass, so that another user can reach a file in it.
inline bool othersCanReach(std::filesystem::path dir) {
    namespace fs = std::filesystem;
    for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
        if ((fs::status(dir).permissions() & fs::perms::others_exec) == fs::perms::none) return false;
    return true;
}

}  // namespace test_support
