// BackupAdNetwork in the sandbox. Its events are texts sent by name to the listener object, the way
// the SDK talks to a game: "INTERSTITIALLOADED", "REWARDAPPROVEDINFO|10|coins" and so on.
#include <cctype>
#include <string>

#include "platform/ads/ad_fill.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/sandbox_networks.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace rt {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::Backup;

// Held by shared_ptr so that event callbacks can keep a weak reference to it: they read the
// current listener when they run, and fall silent once the network is gone.
struct BackupState {
    std::string listener;
    std::shared_ptr<AdFill> interstitial = std::make_shared<AdFill>();
    std::shared_ptr<AdFill> rewarded = std::make_shared<AdFill>();
    std::shared_ptr<AdFill> banner = std::make_shared<AdFill>();
};

// Keys are letters, digits, '-' and '_'.
bool validKey(std::string_view key) {
    if (key.empty()) return false;
    // The unsigned char matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes. "a-1_b" passes; "a b" fails at the space.
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

AdPosition positionOf(BannerHorizontal h, BannerVertical v) {
    // The middle row has a single place, so the horizontal choice is ignored there: Left with
    // Center gives Center, while Left with Top gives TopLeft.
    if (v == BannerVertical::Center) return AdPosition::Center;
    bool top = v == BannerVertical::Top;
    switch (h) {
        case BannerHorizontal::Left:
            return top ? AdPosition::TopLeft : AdPosition::BottomLeft;
        case BannerHorizontal::Center:
            return top ? AdPosition::Top : AdPosition::Bottom;
        case BannerHorizontal::Right:
            return top ? AdPosition::TopRight : AdPosition::BottomRight;
    }
    return AdPosition::Bottom;
}

class SandboxBackupNetwork final : public BackupAdNetwork {
public:
    explicit SandboxBackupNetwork(AdSandbox& sandbox) : sandbox_(sandbox), screen_(sandbox.makeBanner(kNet)) {
        // state_ is already built by its member initialiser when this body runs, so the click
        // callback can take its weak reference here.
        screen_->onClick = sendLater("BANNERCLICKED");
    }

    void setSdkKey(std::string_view key) override { sdkKey_ = std::string(key); }
    void initialize() override {
        // A repeated call is silent. A failed attempt marks nothing, so the game can set another
        // key and call again.
        if (sandbox_.initialised(kNet)) return;
        if (!sandbox_.settings().initialisesOf(kNet)) {
            sandbox_.logError("BackupAdNetwork: initialisation failed");
            return;
        }
        if (!validKey(sdkKey_)) {
            // The key itself is never written out.
            sandbox_.logError("BackupAdNetwork: initialisation failed: the SDK key is missing or malformed");
            return;
        }
        sandbox_.setInitialised(kNet);
        sandbox_.logInfo("BackupAdNetwork: initialised");
    }
    void setListener(std::string_view objectName) override { state_->listener = std::string(objectName); }
    void setRewardedVideoUserName(std::string_view name) override {
        sandbox_.logInfo("BackupAdNetwork: rewarded video user \"" + std::string(name) + "\"");
    }

    void preloadInterstitial() override { load(state_->interstitial, AdKind::Interstitial, "INTERSTITIAL"); }
    bool hasPreloadedInterstitial() const override { return state_->interstitial->loaded(); }
    void showInterstitial() override { show(state_->interstitial, AdKind::Interstitial, "INTERSTITIAL"); }

    void loadRewardedInterstitial() override {
        load(state_->rewarded, AdKind::RewardedInterstitial, "REWARDEDINTERSTITIAL");
    }
    bool isRewardedInterstitialReady() const override { return state_->rewarded->loaded(); }
    void showRewardedInterstitial() override {
        show(state_->rewarded, AdKind::RewardedInterstitial, "REWARDEDINTERSTITIAL");
    }

    void setBannerPosition(BannerHorizontal horizontal, BannerVertical vertical) override {
        // A visible banner is taken down at its old place and put up at the new one, so the
        // position never changes while it is showing. A hidden one just remembers the place for
        // later.
        bool visible = screen_->visible;
        if (visible) sandbox_.setBannerVisible(*screen_, false);
        screen_->position = positionOf(horizontal, vertical);
        if (visible) sandbox_.setBannerVisible(*screen_, true);
    }
    void showBanner() override {
        // A banner already up, or on its way, makes the call do nothing: no second request and no
        // second event.
        if (screen_->visible || state_->banner->state == AdFill::State::Loading) return;
        requestFill(sandbox_, kNet, AdKind::Banner, state_->banner, refusal(),
                    [&sandbox = sandbox_, screen = std::weak_ptr<AdBannerState>(screen_), send = sender()](
                        bool filled, const std::string& message) {
                        auto shown = screen.lock();
                        if (!shown) return;
                        // The banner goes up before BANNERLOADED is sent, so a listener reacting
                        // to the event finds it visible.
                        if (filled) sandbox.setBannerVisible(*shown, true);
                        send(filled ? "BANNERLOADED" : "BANNERFAILEDTOLOAD|" + message);
                    });
    }

private:
    // The reason a load must fail, or an empty view when it may go ahead. It is worked out at the
    // time of the request, not when the result arrives.
    std::string_view refusal() const {
        return sandbox_.initialised(kNet) ? std::string_view() : "Not initialised";
    }

    void load(const std::shared_ptr<AdFill>& fill, AdKind kind, std::string prefix) {
        // Only an Empty fill starts a request, so preloading again while one is loading or loaded
        // sends no event.
        if (fill->state != AdFill::State::Empty) return;
        requestFill(sandbox_, kNet, kind, fill, refusal(),
                    [send = sender(), prefix](bool filled, const std::string& message) {
                        send(filled ? prefix + "LOADED" : prefix + "FAILEDTOLOAD|" + message);
                    });
    }

    void show(const std::shared_ptr<AdFill>& fill, AdKind kind, const std::string& prefix) {
        if (!fill->loaded()) {
            // Queued with no delay instead of sent here, so the listener is not called from inside
            // the game's own show call.
            sandbox_.after(0, sendLater(prefix + "FAILEDTOSHOW|Not ready"));
            return;
        }
        AdSandbox& sandbox = sandbox_;
        auto send = sender();
        FullScreenHooks hooks;
        hooks.opened = sendLater(prefix + "SHOWN");
        hooks.clicked = sendLater(prefix + "CLICKED");
        // Rewards go out before the closing event, and settings are read when the ad ends, not
        // when it opens. With two reward events, 10 and "coins", a completed rewarded interstitial
        // sends "REWARDAPPROVEDINFO|10|coins" twice, then "REWARDEDINTERSTITIALCLOSED". A skipped
        // one sends only "REWARDEDINTERSTITIALSKIPPED".
        hooks.ended = [send, prefix, kind, &sandbox](AdOutcome outcome) {
            const AdSandboxSettings& s = sandbox.settings();
            if (outcome == AdOutcome::Completed && adKindRewards(kind))
                for (int i = 0; i < sandbox.behaviour(kNet, kind).rewardEvents; ++i)
                    send(std::string(kRewardEvent) + "|" + amountText(s.rewardAmount) + "|" + s.rewardType);
            send(prefix + (outcome == AdOutcome::Completed ? "CLOSED" : "SKIPPED"));
        };
        hooks.failed = sendLater(prefix + "FAILEDTOSHOW|Could not show");
        // The fill is used up only if the ad really went up. When the sandbox turns the show down,
        // the loaded ad is kept for another try.
        if (sandbox_.showFullScreen(kNet, kind, std::move(hooks))) {
            fill->discard();
        } else {
            sandbox_.after(0, sendLater(prefix + "FAILEDTOSHOW|Another ad is up"));
        }
    }

    static std::string amountText(float amount) {
        // std::to_string writes six decimals. Cutting trailing zeros and then a bare point turns
        // "10.000000" into "10" and "2.500000" into "2.5"; the point stops the cut, so the zero of
        // "10" survives.
        std::string text = std::to_string(amount);
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    // Sends an event text to the listener object, as the SDK does: by the object's name, to the
    // method every listener has. An event with no listener is lost, with a warning.
    std::function<void(const std::string&)> sender() const {
        // The callback holds the sandbox by reference, so the sandbox must outlive whatever is
        // queued; the network itself need not.
        return [&sandbox = sandbox_, weak = std::weak_ptr<BackupState>(state_)](const std::string& text) {
            auto state = weak.lock();
            if (!state) return;
            World& world = sandbox.world();
            // Looked up by name for each event, so a listener object created or replaced after the
            // request still gets the result.
            SceneObject* listener = state->listener.empty() ? nullptr : world.find(state->listener);
            if (listener)
                for (const auto& c : listener->components())
                    if (!c->destroyed() && c->classInfo().method(kListenerMethod)) {
                        // The first live component with the method takes the event and the others
                        // do not see it. Returning at once also means the loop never goes on over
                        // a component list the handler may have changed.
                        world.callMethod(*c, kListenerMethod, Value(text));
                        return;
                    }
            // Only the part before the first '|' is logged, so "REWARDAPPROVEDINFO|10|coins" is
            // reported as "REWARDAPPROVEDINFO".
            sandbox.logWarning("BackupAdNetwork: no listener for the event " +
                               text.substr(0, text.find('|')));
        };
    }
    std::function<void()> sendLater(std::string text) const {
        return [send = sender(), text = std::move(text)] { send(text); };
    }

    AdSandbox& sandbox_;
    std::shared_ptr<BackupState> state_ = std::make_shared<BackupState>();
    std::shared_ptr<AdBannerState> screen_;
    std::string sdkKey_;
};
}  // namespace

std::unique_ptr<BackupAdNetwork> makeSandboxBackupNetwork(AdSandbox& sandbox) {
    return std::make_unique<SandboxBackupNetwork>(sandbox);
}

}  // namespace rt
