// The desktop's transport for rt::Web: libcurl's multi interface, moved on from the frame loop. The
// rules every transport keeps are in web.cpp.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/partial_file.h"
#include "platform/web.h"
#include "platform/web_transfer.h"

namespace rt {

// The easy handle is reused for each redirect hop. begin hands errorText to libcurl as its error
// buffer, so a Link must stay at its address for as long as its easy handle lives.
struct Web::Transfer::Link {
    CURL* easy = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Defined here because destroying the unique_ptr to Link needs the complete type, which the header
// only declares.
Web::Transfer::Transfer() = default;
Web::Transfer::~Transfer() = default;

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

}  // namespace

bool splitAddress(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = part;
        curl_free(part);
    }
    part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return ok;
}

size_t Web::onBody(char* data, size_t size, size_t count, void* user) {
    size_t n = size * count;
    // Refusing the bytes makes libcurl end the transfer with a write error.
    return keep(*static_cast<Transfer*>(user), std::string_view(data, n)) ? n : 0;
}

// libcurl calls this once for each header line. Every status line starts the reason afresh, so
// after an interim response the final one's words remain.
size_t Web::onHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        // "HTTP/1.1 404 Not Found": the words after the code.
        size_t code = line.find(' ');
        // For "HTTP/1.1 404 Not Found", code is 8 and words is 12, so the reason starts at 13. A
        // missing first space is passed on as npos, since npos + 1 would wrap to 0 and search from
        // the start.
        size_t words = code == std::string_view::npos ? code : line.find(' ', code + 1);
        t.reason.clear();
        if (words != std::string_view::npos) {
            std::string_view reason = line.substr(words + 1);
            while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n'))
                reason.remove_suffix(1);
            for (char c : reason)
                if (std::isprint(static_cast<unsigned char>(c))) t.reason += c;
        }
    }
    return n;
}

// libcurl is opened and set up at the first download: a run without one never loads it.
Web::Web(Device& device, const Clock& clock) : device_(device), clock_(clock) {}

Web::~Web() {
    // The easy handles must leave the multi handle before it is cleaned up.
    for (auto& t : transfers_) release(*t);
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

// Starts the first hop and, called again from completed, every redirect after it. It only queues
// the transfer; moveTransfers does the network work and collects the result.
void Web::begin(Transfer& t) {
    if (std::string why = refusal(t.address); !why.empty()) return finish(t, why);
    if (!multi_) {
        static std::once_flag once;
        // libcurl's global state belongs to the process, so it is set up once however many Web
        // objects there are.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    if (!t.link) t.link = std::make_unique<Transfer::Link>();
    if (!t.link->easy && multi_) t.link->easy = curl_easy_init();
    // A libcurl that could not be loaded says so in its reason.
    if (!t.link->easy) return finish(t, curl_easy_strerror(CURLE_FAILED_INIT));
    CURL* e = t.link->easy;
    curl_easy_setopt(e, CURLOPT_URL, t.address.c_str());
    // moveTransfers gets the Transfer back through this pointer, and both callbacks receive the
    // same address, so the object must not move while the handle is in use.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, hop by hop, so that each address passes the same checks.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    // Together with the next option this ends a stalled transfer: one that stays below this speed
    // for lowSpeedSeconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, settings_.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.link->errorText);
    t.link->errorText[0] = 0;
    // Whatever the previous hop's response stored must go, or a redirect's own body would precede
    // the real one.
    t.request->body_.clear();
    if (t.request->file_) t.request->file_->clear();
    t.reason.clear();
    curl_multi_add_handle(multiOf(multi_), e);
}

// Does nothing when there is no handle, so a second call is harmless.
void Web::release(Transfer& t) {
    if (!t.link || !t.link->easy) return;
    curl_multi_remove_handle(multiOf(multi_), t.link->easy);
    curl_easy_cleanup(t.link->easy);
    t.link->easy = nullptr;
}

void Web::completed(Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.link->easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->status_ = status;
    char* location = nullptr;
    // With following switched off, libcurl still reports where it would have gone, already
    // resolved to an absolute address.
    curl_easy_getinfo(t.link->easy, CURLINFO_REDIRECT_URL, &location);
    if (status >= 300 && status < 400 && location && *location) {
        // Copied because the text belongs to the easy handle, which begin sets up again.
        std::string next = location;
        // With a limit of 5, the fifth redirect is followed and the sixth ends the transfer.
        if (++t.redirects > settings_.maxRedirects)
            return finish(
                t, "stopped after " + std::to_string(settings_.maxRedirects) + " redirects at " + next);
        if (std::string why = refusal(next); !why.empty())
            return finish(t, "redirected to " + next + ": " + why);
        // A handle can't be added twice, so it leaves the multi handle before begin adds it again.
        curl_multi_remove_handle(multiOf(multi_), t.link->easy);
        t.address = next;
        return begin(t);
    }
    // A 3xx without a target ends here too, such as "HTTP 304 Not Modified".
    if (status < 200 || status >= 300)
        return finish(t, "HTTP " + std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason));
    t.request->finalUrl_ = t.address;
    finish(t, {});
}

void Web::moveTransfers() {
    if (!multi_) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    // Waits for network activity for at most the set time, then moves the transfers again so that
    // what arrived is handled in this call.
    if (running > 0 && settings_.waitForNetworkMs > 0) {
        curl_multi_poll(multiOf(multi_), nullptr, 0, settings_.waitForNetworkMs, nullptr);
        curl_multi_perform(multiOf(multi_), &running);
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Read before completed runs, because removing the handle from the multi handle
        // invalidates msg.
        CURLcode result = msg->data.result;
        if (!t) continue;
        // Success here means only that a response arrived; completed judges its status. For
        // failures the transfer's own flags come first, since a refused write would otherwise show
        // as libcurl's general write error.
        if (result == CURLE_OK) {
            completed(*t);
        } else if (t->writeFailed) {
            finish(*t, t->request->file_->error());
        } else if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            finish(*t, "the response is larger than the limit of " + std::to_string(t->maxBytes) + " bytes");
        } else {
            finish(*t, t->link->errorText[0] ? std::string(t->link->errorText)
                                             : std::string(curl_easy_strerror(result)));
        }
    }
}

std::string resolveAddress(const std::string& base, const std::string& reference) {
    CURLU* u = curl_url();
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK) {
        char* text = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &text, 0) == CURLUE_OK) {
            out = text;
            curl_free(text);
        }
    }
    curl_url_cleanup(u);
    return out;
}

}  // namespace rt
