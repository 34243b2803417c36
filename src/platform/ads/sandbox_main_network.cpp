// MainAdNetwork in the sandbox: each ad object fills on request after a delay; a shown ad is used up.
#include <string>

#include "platform/ads/ad_fill.h"
#include "platform/ads/ad_sandbox.h"
#include "platform/ads/sandbox_networks.h"

namespace rt {

namespace {
constexpr AdNetworkId kNet = AdNetworkId::Main;

// An empty result means the load may go ahead. Initialisation is checked first, so a call that
// fails both tests reports "Not initialised". The views are of literals, so they do not depend on
// adUnitId staying alive.
std::string_view refusal(const AdSandbox& sandbox, std::string_view adUnitId) {
    if (!sandbox.initialised(kNet)) return "Not initialised";
    if (adUnitId.empty()) return "No ad unit id";
    return {};
}

// Load results reach an ad object's events only while the object exists.
template <class Ad>
FillDone reportTo(const std::shared_ptr<Ad>& ad) {
    // Holding only a weak pointer lets the game drop an ad while its load is pending; the result
    // is then discarded. The locked pointer keeps the object alive while the handler runs, even if
    // the handler releases the game's last reference.
    return [weak = std::weak_ptr<Ad>(ad)](bool filled, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        if (filled)
            fire(self->events.loaded);
        else
            fire(self->events.failedToLoad, message);
    };
}

// What is on screen follows from two facts: whether fill_ is loaded and whether the game asked to
// hide. Loading, showing, hiding and destroying change one of them and then call updateScreen.
class SandboxBanner final : public BannerView, public std::enable_shared_from_this<SandboxBanner> {
public:
    SandboxBanner(AdSandbox& sandbox, std::string adUnitId, AdPosition position)
        : sandbox_(sandbox), adUnitId_(std::move(adUnitId)), screen_(sandbox.makeBanner(kNet)) {
        screen_->position = position;
    }
    // A tap on the banner opens the advertiser, as far as the game can tell.
    void wireClicks() {
        // This cannot be done in the constructor: weak_from_this is empty until a shared_ptr owns
        // the object, and the click would then never find its banner.
        screen_->onClick = [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->clicked();
        };
    }

    void loadAd(const AdRequest&) override {
        // Written out instead of using reportTo because the screen has to be brought up to date
        // before the loaded event; a handler that asks for status() then reads "shown", or
        // "hidden" if the game hid the banner while it loaded.
        requestFill(sandbox_, kNet, AdKind::Banner, fill_, refusal(sandbox_, adUnitId_),
                    [weak = weak_from_this()](bool filled, const std::string& message) {
                        auto self = weak.lock();
                        if (!self) return;
                        if (filled) {
                            self->updateScreen();
                            fire(self->events.loaded);
                        } else {
                            fire(self->events.failedToLoad, message);
                        }
                    });
    }
    void show() override {
        hidden_ = false;
        updateScreen();
    }
    void hide() override {
        hidden_ = true;
        updateScreen();
    }
    void destroy() override {
        fill_->discard();
        // Forgets an earlier hide(), so the next load puts the banner up without a call to show().
        hidden_ = false;
        updateScreen();
    }
    void setPosition(AdPosition position) override {
        // The banner is taken down before its position changes and put back after, so each
        // visibility change reaches the sandbox with the place it applies to.
        bool visible = screen_->visible;
        if (visible) sandbox_.setBannerVisible(*screen_, false);
        screen_->position = position;
        if (visible) sandbox_.setBannerVisible(*screen_, true);
    }
    std::string status() const override {
        // The order matters: a visible banner is also loaded, so testing the fill first would
        // report it as "hidden". What remains is the fill's own name, for a banner still loading
        // or empty.
        if (screen_->visible) return "shown";
        if (fill_->loaded()) return "hidden";
        return std::string(fill_->name());
    }

private:
    void updateScreen() { sandbox_.setBannerVisible(*screen_, fill_->loaded() && !hidden_); }
    // A tap runs the whole visit at once, in the order a game expects: opened, left the
    // application, closed. The caller's locked pointer keeps the banner alive across all three
    // handlers.
    void clicked() {
        fire(events.opening);
        fire(events.leftApplication);
        fire(events.closed);
    }

    AdSandbox& sandbox_;
    std::string adUnitId_;
    std::shared_ptr<AdFill> fill_ = std::make_shared<AdFill>();
    std::shared_ptr<AdBannerState> screen_;
    bool hidden_ = false;
};

class SandboxInterstitial final : public InterstitialAd,
                                  public std::enable_shared_from_this<SandboxInterstitial> {
public:
    SandboxInterstitial(AdSandbox& sandbox, std::string adUnitId)
        : sandbox_(sandbox), adUnitId_(std::move(adUnitId)) {}

    void loadAd(const AdRequest&) override {
        requestFill(sandbox_, kNet, AdKind::Interstitial, fill_, refusal(sandbox_, adUnitId_),
                    reportTo(shared_from_this()));
    }
    bool isLoaded() const override { return fill_->loaded(); }
    void show() override {
        if (!fill_->loaded()) {
            sandbox_.logWarning("MainAdNetwork: an interstitial was shown before it had loaded");
            return;
        }
        std::weak_ptr<SandboxInterstitial> weak = weak_from_this();
        // Builds a hook from a pointer to one of the AdEvents members. The handler is looked up
        // when the event happens, so one assigned after show() is still called, and a destroyed ad
        // fires nothing.
        auto on = [weak](std::function<void()> AdEvents::*event) {
            return [weak, event] {
                if (auto self = weak.lock()) fire(self->events.*event);
            };
        };
        // The outcome is ignored because an interstitial pays nothing: closed fires however the ad
        // ended. The fill is discarded only when the show was accepted, so a refused ad stays
        // loaded and can be shown later.
        if (sandbox_.showFullScreen(kNet, AdKind::Interstitial,
                                    {.opened = on(&AdEvents::opening),
                                     .clicked = on(&AdEvents::leftApplication),
                                     .ended = [closed = on(&AdEvents::closed)](AdOutcome) { closed(); }}))
            fill_->discard();
    }
    void destroy() override { fill_->discard(); }
    std::string status() const override { return std::string(fill_->name()); }

private:
    AdSandbox& sandbox_;
    std::string adUnitId_;
    std::shared_ptr<AdFill> fill_ = std::make_shared<AdFill>();
};

class SandboxRewardedVideo final : public RewardBasedVideoAd,
                                   public std::enable_shared_from_this<SandboxRewardedVideo> {
public:
    explicit SandboxRewardedVideo(AdSandbox& sandbox) : sandbox_(sandbox) {}

    void loadAd(const AdRequest&, std::string_view adUnitId) override {
        // The unit id comes with each load and is only checked, not kept, unlike the other two ad
        // objects, which get theirs when created.
        requestFill(sandbox_, kNet, AdKind::Rewarded, fill_, refusal(sandbox_, adUnitId),
                    reportTo(shared_from_this()));
    }
    bool isLoaded() const override { return fill_->loaded(); }
    void show() override {
        if (!fill_->loaded()) {
            sandbox_.logWarning("MainAdNetwork: a rewarded video was shown before it had loaded");
            return;
        }
        std::weak_ptr<SandboxRewardedVideo> weak = weak_from_this();
        AdSandbox& sandbox = sandbox_;
        FullScreenHooks hooks;
        // Opening and started fire back to back, since the sandbox has no pause between the ad
        // appearing and its video playing.
        hooks.opened = [weak] {
            auto self = weak.lock();
            if (!self) return;
            fire(self->events.opening);
            fire(self->events.started);
        };
        hooks.clicked = [weak] {
            if (auto self = weak.lock()) fire(self->events.leftApplication);
        };
        // The sandbox is captured by reference and must outlive the ad on screen; the ad object
        // itself may go, and then neither reward nor closing is reported.
        hooks.ended = [weak, &sandbox](AdOutcome outcome) {
            auto self = weak.lock();
            if (!self) return;
            const AdSandboxSettings& s = sandbox.settings();
            // Rewards come before closed, so a game can settle the payment in its closed handler.
            // With the default settings a completed show fires rewarded(10, "coins") once and then
            // closed; a skipped one, or a setting of 0 reward events, fires closed alone.
            if (outcome == AdOutcome::Completed)
                for (int i = 0; i < sandbox.behaviour(kNet, AdKind::Rewarded).rewardEvents; ++i)
                    fire(self->events.rewarded, double(s.rewardAmount), s.rewardType);
            fire(self->events.closed);
        };
        // A show the sandbox refuses leaves the video loaded, and no event tells the game so.
        if (sandbox_.showFullScreen(kNet, AdKind::Rewarded, std::move(hooks))) fill_->discard();
    }
    std::string status() const override { return std::string(fill_->name()); }

private:
    AdSandbox& sandbox_;
    std::shared_ptr<AdFill> fill_ = std::make_shared<AdFill>();
};

class SandboxMainNetwork final : public MainAdNetwork {
public:
    // The rewarded video exists from the start, so the game can attach handlers before
    // initialize(); until then its loads are refused with "Not initialised".
    explicit SandboxMainNetwork(AdSandbox& sandbox)
        : sandbox_(sandbox), rewarded_(std::make_shared<SandboxRewardedVideo>(sandbox)) {}

    void initialize(std::string_view appId) override {
        // Repeated calls do nothing once it has succeeded. After a failure the network stays
        // uninitialised and the call can be made again.
        if (sandbox_.initialised(kNet)) return;
        if (!sandbox_.settings().initialisesOf(kNet)) {
            sandbox_.logError("MainAdNetwork: initialisation failed");
            return;
        }
        if (appId.empty()) {
            sandbox_.logError("MainAdNetwork: initialisation failed: no application id");
            return;
        }
        sandbox_.setInitialised(kNet);
        sandbox_.logInfo("MainAdNetwork: initialised");
    }
    std::shared_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize,
                                             AdPosition position) override {
        auto banner = std::make_shared<SandboxBanner>(sandbox_, std::string(adUnitId), position);
        // Has to follow make_shared, which is what gives the banner the owner its click callback
        // refers to.
        banner->wireClicks();
        return banner;
    }
    std::shared_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) override {
        return std::make_shared<SandboxInterstitial>(sandbox_, std::string(adUnitId));
    }
    // Every caller gets the same object, so handlers set in one place are replaced by those set in
    // another, and a load made by one caller can be shown by the next.
    std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo() override { return rewarded_; }

private:
    AdSandbox& sandbox_;
    std::shared_ptr<SandboxRewardedVideo> rewarded_;
};
}  // namespace

std::unique_ptr<MainAdNetwork> makeSandboxMainNetwork(AdSandbox& sandbox) {
    return std::make_unique<SandboxMainNetwork>(sandbox);
}

}  // namespace rt
