/*
 * Takes one ad object's load through the sandbox's event queue: the fill is marked as loading at
 * once, and a queued event later settles it and calls `done`. The caller is therefore not called
 * back from inside requestFill, even for a refusal.
 */
#include "platform/ads/ad_fill.h"

#include "platform/ads/ad_sandbox.h"

namespace rt {

std::string_view AdFill::name() const {
    switch (state) {
        case State::Empty:
            return "empty";
        case State::Loading:
            return "loading";
        case State::Loaded:
            return "loaded";
    }
    return "?";
}

void requestFill(AdSandbox& sandbox, AdNetworkId network, AdKind kind, const std::shared_ptr<AdFill>& fill,
                 std::string_view refusal, FillDone done) {
    // If this load is generation 5 and a discard makes it 6, the event for 5 finds a mismatch and
    // returns without calling `done`.
    ++fill->generation;
    fill->state = AdFill::State::Loading;
    std::weak_ptr<AdFill> weak = fill;
    uint64_t generation = fill->generation;
    if (!refusal.empty()) {
        sandbox.after(0, [weak, generation, message = std::string(refusal), done = std::move(done)] {
            auto f = weak.lock();
            if (!f || f->generation != generation) return;
            f->state = AdFill::State::Empty;
            done(false, message);
        });
        return;
    }
    double delay = sandbox.behaviour(network, kind).delaySeconds;
    sandbox.after(delay, [&sandbox, network, kind, weak, generation, done = std::move(done)] {
        auto f = weak.lock();
        if (!f || f->generation != generation) return;
        // Connection and fill setting are read when the delay is over, so a change made during
        // loading counts; the delay itself was fixed at the request.
        bool online = sandbox.online();
        bool filled = online && sandbox.behaviour(network, kind).fills;
        f->state = filled ? AdFill::State::Loaded : AdFill::State::Empty;
        done(filled, filled ? std::string() : online ? "No fill" : "Network error");
    });
}

}  // namespace rt
