// Web requests: GET over http and https on libcurl's multi interface, advanced from the frame loop
// (step 1 of World::tick), so game code never waits on a socket or a thread. A routine awaits one:
//
//     std::shared_ptr<const rt::WebRequest> r = co_await world().web().get(url, 1 << 20);
//     if (!r->error().empty()) log().error("download failed: " + r->error());
//
// Every request follows at most a few redirects, each checked like the first address (http and https
// only), verifies TLS against the system's certificates, gives up on a server that stalls or that is
// still sending at the request's deadline, and stops reading at its size cap. A body is held in memory,
// or streamed into a partial file as it arrives (large media). A run may be limited to loopback
// addresses (scripted and headless runs are, so that a test never reaches outside the machine).
//
// The rules (web.cpp) are kept apart from the transport that moves the bytes, libcurl on the desktop
// (web_curl.cpp) and the browser's fetch in a page (browser/web_fetch.cpp): refusal() checks an
// address, keep() holds a body under its cap in memory or in its file, finish() ends a request, and
// poll() drops abandoned requests and ends those past their deadline (on the clock's real time: the
// wall clock in a window, the fixed step in a headless run). A transport gives begin(), release(),
// moveTransfers(), splitAddress() and resolveAddress(); libcurl's also completed() and two callbacks.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine.h"

namespace rt {

class Clock;
class Device;
class PartialFile;

struct WebSettings {
    long connectTimeoutSeconds = 10;
    // A transfer slower than this many bytes a second for `lowSpeedSeconds` is given up.
    long lowSpeedBytesPerSecond = 1024;
    long lowSpeedSeconds = 15;
    int maxRedirects = 5;
    // Only 127.0.0.0/8, ::1 and localhost are reached; any other host fails at once.
    bool loopbackOnly = true;
    // While a transfer is pending, a frame waits up to this long for the network. A fixed-step run
    // plays frames far faster than real time; this keeps its game time in step with the network's.
    int waitForNetworkMs = 16;
};

struct WebRequestOptions {
    size_t maxBytes = 1u << 20;
    // The whole request, redirects included, fails once it has taken this many seconds of the clock's
    // real time; 0 leaves only the stall rule of WebSettings.
    double deadlineSeconds = 0;
    // When set, the body goes into this file as it arrives, and body() stays empty. On an error the
    // file is emptied; committing it is the caller's.
    std::shared_ptr<PartialFile> into;
};

class WebRequest {
public:
    const std::string& url() const { return url_; }
    // The address the body came from, after redirects and address maps; relative links resolve here.
    const std::string& finalUrl() const { return finalUrl_; }
    bool done() const { return done_; }
    // Empty when the request succeeded; otherwise what went wrong, in words.
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // The file the body was streamed into, when the request asked for one.
    const std::shared_ptr<PartialFile>& file() const { return file_; }

private:
    friend class Web;
    std::string url_, finalUrl_, error_, body_;
    std::shared_ptr<PartialFile> file_;
    long status_ = 0;
    bool done_ = false;
};

using WebRequestHandle = std::shared_ptr<const WebRequest>;

// `co_await` on a request: resumes on the first routine pass after it has finished.
struct WebAwaiter {
    WebRequestHandle request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(co::coroutine_handle<P> h) {
        h.promise().wait = WaitRequest{WaitRequest::Kind::Until, 0, [r = request] { return r->done(); }};
    }
    WebRequestHandle await_resume() { return std::move(request); }
};

class Web {
public:
    Web(Device& device, const Clock& clock);
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    WebSettings& settings() { return settings_; }

    // Starts a GET. A request nobody holds any more is dropped.
    WebRequestHandle start(std::string url, WebRequestOptions options);
    WebAwaiter get(std::string url, WebRequestOptions options) {
        return {start(std::move(url), std::move(options))};
    }
    // The same, of at most `maxBytes` of body held in memory, with no deadline.
    WebRequestHandle start(std::string url, size_t maxBytes);
    WebAwaiter get(std::string url, size_t maxBytes) { return {start(std::move(url), maxBytes)}; }

    // Requests for exactly `from` go to `to` instead: a served folder standing in for a server.
    void mapAddress(std::string from, std::string to);
    // The address a request for `url` really goes to.
    std::string mappedAddress(const std::string& url) const;

    // World::tick, step 1: moves transfers on and finishes those that are over.
    void poll();
    size_t pending() const;

private:
    struct Transfer;
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    void begin(Transfer& t);
    // The transport lets go of what it holds for the transfer (it has ended, or it starts over).
    void release(Transfer& t);
    // The transport's part of poll(): transfers move on, and those that are over finish.
    void moveTransfers();
    void finish(Transfer& t, std::string error);
    // The transfer's response is complete: done, or on to the address it redirects to.
    void completed(Transfer& t);
    std::string refusal(const std::string& url) const;
    // The body's bytes as they arrive, to memory or to the request's file, under its cap.
    static bool keep(Transfer& t, std::string_view bytes);

    Device& device_;
    const Clock& clock_;
    WebSettings settings_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::map<std::string, std::string> maps_;
};

// `reference` as a browser resolves a link found in the document at `base` (absolute links stay as
// they are); empty when either cannot be read as an address.
std::string resolveAddress(const std::string& base, const std::string& reference);

}  // namespace rt
