#include "platform/web.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <sstream>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/partial_file.h"

namespace rt {

struct Web::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    size_t maxBytes = 0;
    double deadlineSeconds = 0;
    double startedAt = 0;  // the clock's real time
    int redirects = 0;
    std::string address;  // of the current hop
    std::string reason;   // the reason phrase of the last status line
    bool tooLarge = false;
    bool writeFailed = false;
    bool finished = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* m) {
    return static_cast<CURLM*>(m);
}

// A URL's scheme and host, as libcurl reads them; false when it is no address at all.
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

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

bool Web::keep(Transfer& t, std::string_view bytes) {
    WebRequest& r = *t.request;
    size_t held = r.file_ ? r.file_->size() : r.body_.size();
    if (held + bytes.size() > t.maxBytes) {
        t.tooLarge = true;
        return false;
    }
    if (!r.file_) {
        r.body_.append(bytes);
        return true;
    }
    t.writeFailed = !r.file_->append(bytes);
    return !t.writeFailed;
}

size_t Web::onBody(char* data, size_t size, size_t count, void* user) {
    size_t n = size * count;
    // Refusing the bytes makes libcurl end the transfer with a write error.
    return keep(*static_cast<Transfer*>(user), std::string_view(data, n)) ? n : 0;
}

size_t Web::onHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        // "HTTP/1.1 404 Not Found": the words after the code.
        size_t code = line.find(' ');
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
    for (auto& t : transfers_)
        if (t->easy) {
            curl_multi_remove_handle(multiOf(multi_), t->easy);
            curl_easy_cleanup(t->easy);
        }
    if (multi_) curl_multi_cleanup(multiOf(multi_));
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
    std::string scheme, host;
    if (!splitAddress(url, scheme, host)) return "not a web address: " + url;
    if (scheme != "http" && scheme != "https") return "only http and https addresses are fetched, not " + url;
    if (!device_.online()) return "no network connection";
    if (settings_.loopbackOnly && !isLoopbackHost(host))
        return "this run reaches loopback addresses only (127.0.0.1, localhost), not " + host;
    return {};
}

WebRequestHandle Web::start(std::string url, size_t maxBytes) {
    WebRequestOptions options;
    options.maxBytes = maxBytes;
    return start(std::move(url), std::move(options));
}

WebRequestHandle Web::start(std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>();
    request->url_ = url;
    request->file_ = std::move(options.into);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = options.maxBytes;
    t->deadlineSeconds = options.deadlineSeconds;
    t->startedAt = clock_.realTime();
    t->address = mappedAddress(url);
    transfers_.push_back(std::move(t));
    begin(*transfers_.back());
    return request;
}

void Web::begin(Transfer& t) {
    if (std::string why = refusal(t.address); !why.empty()) return finish(t, why);
    if (!multi_) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
    }
    if (!t.easy && multi_) t.easy = curl_easy_init();
    // A libcurl that could not be loaded says so in its reason.
    if (!t.easy) return finish(t, curl_easy_strerror(CURLE_FAILED_INIT));
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.address.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, hop by hop, so that each address passes the same checks.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, settings_.lowSpeedSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    t.errorText[0] = 0;
    t.request->body_.clear();
    if (t.request->file_) t.request->file_->clear();
    t.reason.clear();
    curl_multi_add_handle(multiOf(multi_), e);
}

void Web::finish(Transfer& t, std::string error) {
    if (t.easy) {
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
    WebRequest& r = *t.request;
    r.error_ = std::move(error);
    if (!r.error_.empty()) {
        r.body_.clear();
        if (r.file_) r.file_->clear();
    }
    r.done_ = true;
    t.finished = true;
}

void Web::completed(Transfer& t) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->status_ = status;
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    if (status >= 300 && status < 400 && location && *location) {
        std::string next = location;
        if (++t.redirects > settings_.maxRedirects)
            return finish(
                t, "stopped after " + std::to_string(settings_.maxRedirects) + " redirects at " + next);
        if (std::string why = refusal(next); !why.empty())
            return finish(t, "redirected to " + next + ": " + why);
        curl_multi_remove_handle(multiOf(multi_), t.easy);
        t.address = next;
        return begin(t);
    }
    if (status < 200 || status >= 300)
        return finish(t, "HTTP " + std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason));
    t.request->finalUrl_ = t.address;
    finish(t, {});
}

void Web::poll() {
    // A request that nobody awaits any more (its routine has gone with its scene) is dropped.
    for (auto& t : transfers_) {
        if (t->finished) continue;
        if (t->request.use_count() == 1) {
            finish(*t, "abandoned");
        } else if (t->deadlineSeconds > 0 && clock_.realTime() - t->startedAt >= t->deadlineSeconds) {
            // However steadily a server trickles, a download ends at its deadline.
            std::ostringstream s;
            s << "not done within the deadline of " << t->deadlineSeconds << " s";
            finish(*t, s.str());
        }
    }
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    if (running > 0 && settings_.waitForNetworkMs > 0) {
        curl_multi_poll(multiOf(multi_), nullptr, 0, settings_.waitForNetworkMs, nullptr);
        curl_multi_perform(multiOf(multi_), &running);
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        CURLcode result = msg->data.result;
        if (!t) continue;
        if (result == CURLE_OK) {
            completed(*t);
        } else if (t->writeFailed) {
            finish(*t, t->request->file_->error());
        } else if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            finish(*t, "the response is larger than the limit of " + std::to_string(t->maxBytes) + " bytes");
        } else {
            finish(*t, t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(result)));
        }
    }
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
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
