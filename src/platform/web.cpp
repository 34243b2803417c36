/*
 * Keeps the list of running downloads and the rules they obey. start() pairs a WebRequest, which
 * the caller holds, with a Transfer, which stays in transfers_, and passes the Transfer to
 * begin(). finish() only marks a transfer as over; poll() removes it from the list, so a transfer
 * can be finished while the list is being walked.
 */
#include "platform/web.h"

#include <arpa/inet.h>

#include <algorithm>
#include <sstream>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/partial_file.h"
#include "platform/web_transfer.h"

namespace rt {

namespace {

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

bool Web::keep(Transfer& t, std::string_view bytes) {
    WebRequest& r = *t.request;
    size_t held = r.file_ ? r.file_->size() : r.body_.size();
    // A piece that would pass the cap is refused whole; a body of exactly maxBytes fits. With a
    // cap of 1000 and 900 held, 100 more bytes are kept and 101 are not.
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

void Web::mapAddress(std::string from, std::string to) {
    maps_[std::move(from)] = std::move(to);
}

// Looks up the whole address once; the result is not mapped again.
std::string Web::mappedAddress(const std::string& url) const {
    auto it = maps_.find(url);
    return it == maps_.end() ? url : it->second;
}

size_t Web::pending() const {
    return static_cast<size_t>(
        std::count_if(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->finished; }));
}

// Empty means the address may be fetched. The address itself is judged before the network, so a
// malformed one gets the same reason offline.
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
    // The transfer's own reference; poll() counts on it being the only one left once the caller
    // lets go.
    t->request = request;
    t->maxBytes = options.maxBytes;
    t->deadlineSeconds = options.deadlineSeconds;
    t->startedAt = clock_.realTime();
    t->address = mappedAddress(url);
    transfers_.push_back(std::move(t));
    // The Transfer is on the heap, so this reference stays good when the vector grows.
    begin(*transfers_.back());
    return request;
}

void Web::finish(Transfer& t, std::string error) {
    release(t);
    WebRequest& r = *t.request;
    r.error_ = std::move(error);
    if (!r.error_.empty()) {
        // A failed request keeps no partial body, in memory or in its file.
        r.body_.clear();
        if (r.file_) r.file_->clear();
    }
    // Set after the error and body are settled, since an awaiting routine resumes on done().
    r.done_ = true;
    t.finished = true;
}

void Web::poll() {
    // A request that nobody awaits any more (its routine has gone with its scene) is dropped.
    for (auto& t : transfers_) {
        if (t->finished) continue;
        if (t->request.use_count() == 1) {
            // Tested before the deadline, so an abandoned request is always reported as such.
            finish(*t, "abandoned");
        } else if (t->deadlineSeconds > 0 && clock_.realTime() - t->startedAt >= t->deadlineSeconds) {
            // However steadily a server trickles, a download ends at its deadline.
            std::ostringstream s;
            s << "not done within the deadline of " << t->deadlineSeconds << " s";
            finish(*t, s.str());
        }
    }
    // Ended transfers go before the transport moves the rest; the second sweep takes those that
    // end during the move. Callers' handles keep their requests alive.
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
    if (transfers_.empty()) return;

    moveTransfers();
    std::erase_if(transfers_, [](const auto& t) { return t->finished; });
}

}  // namespace rt
