// Opens web and store addresses with the desktop's handler (xdg-open), started directly, never
// through a shell. Finished openers are reaped as the window pumps its events.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

namespace rt {

class UrlOpener {
public:
    UrlOpener() = default;
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;
    ~UrlOpener();

    // Only addresses that isOpenableUrl() accepts are handed on.
    bool open(const std::string& url);
    void reap();

private:
    std::vector<pid_t> children_;
};

}  // namespace rt
