// The browser's transport for rt::Web: emscripten's fetch (XMLHttpRequest) instead of libcurl, under
// the same rules (web.cpp). The browser follows redirects itself, only to http and https, keeps TLS to
// itself and holds a body until it is whole; the page's origin rules (CORS, no http from an https
// page) apply on top. A server that sends nothing for the stall time is given up here, as libcurl's
// low-speed limit does on the desktop.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/partial_file.h"
#include "platform/web.h"
#include "platform/web_transfer.h"

namespace rt {

struct Web::Transfer::Link {
    emscripten_fetch_t* fetch = nullptr;
    Web* web = nullptr;
    double heardAt = 0;  // the clock's real time of the last bytes (or of the start)
    bool heard = false;
};

Web::Transfer::Transfer() = default;
Web::Transfer::~Transfer() = default;

namespace {

// A part of an address as the browser reads it (0: scheme, 1: host, 2: the whole, resolved against
// `base` when given); none when it is no address.
// clang-format off
EM_JS(char*, gh_url_part, (const char* url, const char* base, int part), {
    var out;
    try {
        var u = base ? new URL(UTF8ToString(url), UTF8ToString(base)) : new URL(UTF8ToString(url));
        out = part === 0 ? u.protocol.slice(0, -1) : part === 1 ? u.hostname : u.href;
    } catch (e) {
        return 0;
    }
    var size = lengthBytesUTF8(out) + 1;
    var text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
});
// clang-format on

bool urlPart(const std::string& url, const char* base, int part, std::string& out) {
    char* text = gh_url_part(url.c_str(), base, part);
    if (!text) return false;
    out = text;
    std::free(text);
    return true;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string statusError(const emscripten_fetch_t* fetch) {
    std::string text = fetch->statusText;
    return "HTTP " + std::to_string(fetch->status) + (text.empty() ? "" : " " + text);
}

}  // namespace

bool splitAddress(const std::string& url, std::string& scheme, std::string& host) {
    if (!urlPart(url, nullptr, 0, scheme) || !urlPart(url, nullptr, 1, host)) return false;
    scheme = lower(scheme);
    host = lower(host);
    return true;
}

Web::Web(Device& device, const Clock& clock) : device_(device), clock_(clock) {}

Web::~Web() {
    for (auto& t : transfers_) release(*t);
}

void Web::begin(Transfer& t) {
    if (std::string why = refusal(t.address); !why.empty()) return finish(t, why);
    if (!t.link) t.link = std::make_unique<Transfer::Link>();
    t.link->web = this;
    t.link->heardAt = clock_.realTime();
    t.link->heard = false;
    t.request->body_.clear();
    if (t.request->file_) t.request->file_->clear();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.userData = &t;
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        Web& web = *t.link->web;
        t.request->status_ = fetch->status;
        if (fetch->status < 200 || fetch->status >= 300) return web.finish(t, statusError(fetch));
        if (!keep(t, std::string_view(fetch->data, static_cast<size_t>(fetch->numBytes)))) {
            return web.finish(t, t.writeFailed ? t.request->file_->error()
                                               : "the response is larger than the limit of " +
                                                     std::to_string(t.maxBytes) + " bytes");
        }
        t.request->finalUrl_ = t.address;
        web.finish(t, {});
    };
    attr.onerror = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        t.request->status_ = fetch->status;
        t.link->web->finish(t,
                            fetch->status ? statusError(fetch) : "the browser could not fetch " + t.address);
    };
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        Web& web = *t.link->web;
        t.link->heardAt = web.clock_.realTime();
        t.link->heard = true;
        // The length the server announced, or what has come so far, past the cap: no need to wait.
        if (fetch->totalBytes > t.maxBytes || fetch->dataOffset + fetch->numBytes > t.maxBytes)
            web.finish(t,
                       "the response is larger than the limit of " + std::to_string(t.maxBytes) + " bytes");
    };
    t.link->fetch = emscripten_fetch(&attr, t.address.c_str());
}

void Web::release(Transfer& t) {
    if (!t.link || !t.link->fetch) return;
    emscripten_fetch_t* fetch = t.link->fetch;
    t.link->fetch = nullptr;
    emscripten_fetch_close(fetch);  // aborts one still under way
}

void Web::moveTransfers() {
    // The browser moves the bytes and finishes transfers in its callbacks, between frames; what is left
    // here is the stall rule.
    for (auto& t : transfers_) {
        if (t->finished || !t->link) continue;
        double quiet = clock_.realTime() - t->link->heardAt;
        double allowed = static_cast<double>(settings_.lowSpeedSeconds) +
                         (t->link->heard ? 0.0 : static_cast<double>(settings_.connectTimeoutSeconds));
        if (quiet >= allowed)
            finish(*t, "the server sent nothing for " + std::to_string(static_cast<long>(allowed)) + " s");
    }
}

std::string resolveAddress(const std::string& base, const std::string& reference) {
    std::string out;
    return urlPart(reference, base.c_str(), 2, out) ? out : std::string();
}

}  // namespace rt
