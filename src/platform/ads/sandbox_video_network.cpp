// VideoAdNetwork in the sandbox: after initialisation each placement loads itself, and loads the next
// ad after a show; a placement that gets no fill tries again a little later.
#include <algorithm>
#include <array>
#include <string>

#include "platform/ads/ad_fill.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/sandbox_networks.h"

namespace rt {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::Video;
constexpr double kRetrySeconds = 5.0;

// The fill is held by shared_ptr and made with the placement, so the request in loadPlacement(),
// isReady() and show() all look at the same object. The name views a string literal and can be
// copied into callbacks freely.
struct Placement {
    std::string_view name;
    AdKind kind;
    std::shared_ptr<AdFill> fill = std::make_shared<AdFill>();
};

// The network owns this through a shared_ptr, and the delayed callbacks hold only a weak_ptr to
// it. A callback that runs after the network is gone fails to lock and does nothing.
struct VideoState {
    std::array<Placement, 2> placements{{{"video", AdKind::Video}, {"rewardedVideo", AdKind::RewardedVideo}}};
    bool initialising = false;

    // Exact match on the name. The pointer leads into the array and lives as long as the state; an
    // unknown name gives null.
    Placement* find(std::string_view name) {
        for (Placement& p : placements)
            if (p.name == name) return &p;
        return nullptr;
    }
};

// Asks for a fill and, when there is none, sets up its own retry. The callback keeps the
// placement's name instead of the reference, since the state may be destroyed before it runs.
void loadPlacement(AdSandbox& sandbox, const std::shared_ptr<VideoState>& state, Placement& placement) {
    requestFill(sandbox, kNet, placement.kind, placement.fill, {},
                [&sandbox, weak = std::weak_ptr<VideoState>(state), name = placement.name](
                    bool filled, const std::string&) {
                    // Nothing more to do with a filled placement: its next load starts from the
                    // hooks set in show().
                    if (filled) return;
                    sandbox.after(kRetrySeconds, [&sandbox, weak, name] {
                        auto s = weak.lock();
                        if (!s) return;
                        Placement* p = s->find(name);
                        // The placement may have changed during the wait, so a new request goes
                        // out only if its fill is still Empty.
                        if (p->fill->state == AdFill::State::Empty) loadPlacement(sandbox, s, *p);
                    });
                });
}

class SandboxVideoNetwork final : public VideoAdNetwork {
public:
    explicit SandboxVideoNetwork(AdSandbox& sandbox) : sandbox_(sandbox) {}

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return sandbox_.initialised(kNet); }

    void initialize(std::string_view gameId, bool testMode) override {
        // A repeated call does nothing during the wait or after it. The two failures below leave
        // the flag false, so a later call can try again.
        if (sandbox_.initialised(kNet) || state_->initialising) return;
        if (!sandbox_.settings().initialisesOf(kNet)) {
            sandbox_.logError("VideoAdNetwork: initialisation failed");
            return;
        }
        if (gameId.empty()) {
            sandbox_.logError("VideoAdNetwork: initialisation failed: no game id");
            return;
        }
        state_->initialising = true;
        AdSandbox& sandbox = sandbox_;
        sandbox_.after(sandbox_.settings().initSeconds, [&sandbox, weak = std::weak_ptr<VideoState>(state_),
                                                         testMode] {
            auto state = weak.lock();
            if (!state) return;
            // The flag is cleared in the same callback that sets the network initialised, which
            // leaves no gap for initialize() to start a second time.
            state->initialising = false;
            sandbox.setInitialised(kNet);
            sandbox.logInfo(std::string("VideoAdNetwork: initialised") + (testMode ? " in test mode" : ""));
            for (Placement& p : state->placements) loadPlacement(sandbox, state, p);
        });
    }

    bool isReady(std::string_view placement) const override {
        const Placement* p = state_->find(placement);
        return p && p->fill->loaded();
    }

    void show(std::string_view placement, std::function<void(ShowResult)> onResult) override {
        Placement* p = state_->find(placement);
        if (!p || !p->fill->loaded()) {
            sandbox_.logWarning("VideoAdNetwork: placement \"" + std::string(placement) + "\" is not ready");
            // The failure is reported through the sandbox's timer with no delay, not by a direct
            // call from here.
            sandbox_.after(0, [onResult] { fire(onResult, ShowResult::Failed); });
            return;
        }
        AdSandbox& sandbox = sandbox_;
        // The next ad of the placement loads once this show is over, however it ended.
        auto next = [&sandbox, weak = std::weak_ptr<VideoState>(state_), name = p->name] {
            if (auto state = weak.lock()) loadPlacement(sandbox, state, *state->find(name));
        };
        FullScreenHooks hooks;
        // A network that misbehaves may report a finished rewarded show more than once.
        int reports =
            adKindRewards(p->kind) ? std::max(1, sandbox_.behaviour(kNet, p->kind).rewardEvents) : 1;
        // The reports count only for a completed show. With rewardEvents at 3 a rewarded placement
        // fires Finished three times; 0 is raised to 1, and a placement without rewards fires it
        // once.
        hooks.ended = [onResult, next, reports](AdOutcome outcome) {
            // The next load is requested before the game hears the result, so its callback finds
            // the request already made.
            next();
            if (outcome != AdOutcome::Completed) return fire(onResult, ShowResult::Skipped);
            for (int i = 0; i < reports; ++i) fire(onResult, ShowResult::Finished);
        };
        hooks.failed = [onResult, next] {
            next();
            fire(onResult, ShowResult::Failed);
        };
        // The fill is discarded only when the sandbox accepts the show. After a refusal it is left
        // as it was, and Failed is reported.
        if (sandbox_.showFullScreen(kNet, p->kind, std::move(hooks))) {
            p->fill->discard();
        } else {
            sandbox_.after(0, [onResult] { fire(onResult, ShowResult::Failed); });
        }
    }

private:
    // Not owned, and captured by reference in the callbacks, so the sandbox has to outlive them.
    AdSandbox& sandbox_;
    std::shared_ptr<VideoState> state_ = std::make_shared<VideoState>();
};
}  // namespace

std::unique_ptr<VideoAdNetwork> makeSandboxVideoNetwork(AdSandbox& sandbox) {
    return std::make_unique<SandboxVideoNetwork>(sandbox);
}

}  // namespace rt
