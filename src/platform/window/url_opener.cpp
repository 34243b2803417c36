#include "platform/window/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/device.h"

extern char** environ;

namespace rt {

UrlOpener::~UrlOpener() {
    // Openers hand the address to a browser and end; anything left is not waited for.
    reap();
}

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void UrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace rt
