// One ad object's fill in the sandbox: empty, loading or loaded. Each load or discard starts a new
// generation, so a fill that was asked for earlier and arrives late is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ads/ad_types.h"

namespace rt {

class AdSandbox;

struct AdFill {
    enum class State { Empty, Loading, Loaded };
    State state = State::Empty;
    uint64_t generation = 0;

    bool loaded() const { return state == State::Loaded; }
    void discard() {
        state = State::Empty;
        ++generation;
    }
    // "loaded", "loading" or "empty".
    std::string_view name() const;
};

using FillDone = std::function<void(bool filled, const std::string& message)>;

// Asks the sandbox for an ad of that network and kind. After the kind's delay the ad fills, unless
// the sandbox says it does not or the device is offline; `refusal`, when not empty, fails it at
// once (the next frame) with that message.
void requestFill(AdSandbox& sandbox, AdNetworkId network, AdKind kind, const std::shared_ptr<AdFill>& fill,
                 std::string_view refusal, FillDone done);

// Calls a handler that may not be set.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace rt
