// The browser's UrlOpener: addresses open in a new tab (a phone hands store links to its store), with
// no handle back to the game's page.
#include "platform/window/url_opener.h"

#include <emscripten.h>

#include "platform/device.h"

namespace rt {

namespace {

// clang-format off
EM_JS(int, gh_open_address, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});
// clang-format on

}  // namespace

UrlOpener::~UrlOpener() = default;

bool UrlOpener::open(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    // With "noopener" browsers return no window even when one opened: asking was all that could be done.
    gh_open_address(url.c_str());
    return true;
}

void UrlOpener::reap() {
    // No process is started here, so none is left to wait for.
}

}  // namespace rt
