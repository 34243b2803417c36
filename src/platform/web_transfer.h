// What the web's rules (web.cpp) and its transports (web_curl.cpp, browser/web_fetch.cpp) share of a
// request under way. Not for game code: it reaches requests through web.h alone.
#pragma once

#include <memory>
#include <string>

#include "platform/web.h"

namespace rt {

struct Web::Transfer {
    struct Link;  // the transport's own handle of the transfer, defined by each transport
    Transfer();
    ~Transfer();

    std::shared_ptr<WebRequest> request;
    std::unique_ptr<Link> link;
    size_t maxBytes = 0;
    double deadlineSeconds = 0;
    double startedAt = 0;  // the clock's real time
    int redirects = 0;
    std::string address;  // of the current hop
    std::string reason;   // the reason phrase of the last status line
    bool tooLarge = false;
    bool writeFailed = false;
    bool finished = false;
};

// A URL's scheme and host, lower-cased, as the transport reads addresses; false when it is none.
bool splitAddress(const std::string& url, std::string& scheme, std::string& host);

}  // namespace rt
