// The browser's transport for rt::Web: emscripten's fetch (XMLHttpRequest) instead of libcurl. The
// browser follows redirects itself, only to http and https, and keeps TLS to itself; the page's own
// origin rules (CORS, no http from an https page) apply on top of the checks here.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/device.h"
#include "platform/web.h"

namespace rt {

struct Web::Transfer {
    std::shared_ptr<WebRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    size_t maxBytes = 0;
    std::string address;
    bool finished = false;
    Web* web = nullptr;
};

namespace {

// The parts of an address as the browser reads it; the host is empty when it is none.
EM_JS(char*, gh_url_part, (const char* url, const char* base, int part), {
    var out;
    try {
        var u = base ? new URL(UTF8ToString(url), UTF8ToString(base)) : new URL(UTF8ToString(url));
        out = part == = 0 ? u.protocol.replace(/ : $ /, "") : part == = 1 ? u.hostname : u.href;
    } catch (e) {
        return 0;
    }
    var size = lengthBytesUTF8(out) + 1;
    var text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
});

std::string urlPart(const std::string& url, const char* base, int part, bool& ok) {
    char* text = gh_url_part(url.c_str(), base, part);
    ok = text != nullptr;
    std::string out = text ? text : "";
    free(text);
    return out;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    return host.rfind("127.", 0) == 0 &&
           std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || std::isdigit(c); });
}

}  // namespace

Web::Web(Device& device) : device_(device) {}

Web::~Web() {
    for (auto& t : transfers_)
        if (t->fetch) emscripten_fetch_close(t->fetch);
}

void Web::mapAddress(std::string from, std::string to) {
    maps_[std::move(from)] = std::move(to);
}

std::string Web::mappedAddress(const std::string& url) const {
    auto it = maps_.find(url);
    return it == maps_.end() ? url : it->second;
}

size_t Web::pending() const {
    return static_cast<size_t>(
        std::count_if(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->finished; }));
}

std::string Web::refusal(const std::string& url) const {
    bool ok = false;
    std::string scheme = lower(urlPart(url, nullptr, 0, ok));
    std::string host = lower(urlPart(url, nullptr, 1, ok));
    if (!ok) return "not a web address: " + url;
    if (scheme != "http" && scheme != "https") return "only http and https addresses are fetched, not " + url;
    if (!device_.online()) return "no network connection";
    if (settings_.loopbackOnly && !isLoopbackHost(host))
        return "this run reaches loopback addresses only (127.0.0.1, localhost), not " + host;
    return {};
}

WebRequestHandle Web::start(std::string url, size_t maxBytes) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = maxBytes;
    t->address = mappedAddress(url);
    t->web = this;
    transfers_.push_back(std::move(t));
    begin(*transfers_.back());
    return request;
}

void Web::begin(Transfer& t) {
    if (std::string why = refusal(t.address); !why.empty()) return finish(t, why);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser gives no stall detection of its own: the whole transfer gets the time a slow but
    // moving one would need.
    attr.timeoutMSecs =
        static_cast<unsigned long>((settings_.connectTimeoutSeconds + settings_.lowSpeedSeconds) * 1000);
    attr.userData = &t;
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        t.request->status_ = fetch->status;
        if (fetch->status < 200 || fetch->status >= 300) {
            std::string text = fetch->statusText;
            return t.web->finish(t,
                                 "HTTP " + std::to_string(fetch->status) + (text.empty() ? "" : " " + text));
        }
        if (fetch->numBytes > t.maxBytes)
            return t.web->finish(
                t, "the response is larger than the limit of " + std::to_string(t.maxBytes) + " bytes");
        t.request->body_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        t.request->finalUrl_ = t.address;
        t.web->finish(t, {});
    };
    attr.onerror = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        t.request->status_ = fetch->status;
        std::string text = fetch->statusText;
        t.web->finish(t, fetch->status
                             ? "HTTP " + std::to_string(fetch->status) + (text.empty() ? "" : " " + text)
                             : "the browser could not fetch " + t.address);
    };
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        Transfer& t = *static_cast<Transfer*>(fetch->userData);
        if (fetch->totalBytes > t.maxBytes || fetch->dataOffset + fetch->numBytes > t.maxBytes)
            t.web->finish(
                t, "the response is larger than the limit of " + std::to_string(t.maxBytes) + " bytes");
    };
    t.request->body_.clear();
    t.fetch = emscripten_fetch(&attr, t.address.c_str());
}

void Web::finish(Transfer& t, std::string error) {
    if (t.finished) return;
    if (t.fetch) {
        emscripten_fetch_t* fetch = t.fetch;
        t.fetch = nullptr;
        emscripten_fetch_close(fetch);
    }
    WebRequest& r = *t.request;
    r.error_ = std::move(error);
    if (!r.error_.empty()) r.body_.clear();
    r.done_ = true;
    t.finished = true;
}

void Web::poll() {
    // A request that nobody awaits any more (its routine has gone with its scene) is dropped.
    for (auto& t : transfers_)
        if (!t->finished && t->request.use_count() == 1) finish(*t, "abandoned");
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
}

std::string resolveAddress(const std::string& base, const std::string& reference) {
    bool ok = false;
    std::string out = urlPart(reference, base.c_str(), 2, ok);
    return ok ? out : std::string();
}

}  // namespace rt
