// Ad networks that record every call the game makes and are ready exactly when a test says, for the
// tests that ask which network was asked for what.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/ad_networks.h"
#include "platform/ads/backup_ad_network.h"
#include "platform/ads/main_ad_network.h"
#include "platform/ads/video_ad_network.h"
#include "platform/world.h"

namespace ads_test {

// Stands in for the three ad networks with objects that write their calls, as strings in the order
// made, into one shared log. Loading or initialising only leaves an entry; readiness is a set of
// public flags that a test flips itself, and a show clears the matching flag. Fakes builds the
// set, gives the networks to the world and keeps plain pointers for the test. The fakes refer to
// the log inside Fakes, so it must stay alive and in place while the world can still call them.
struct Calls {
    std::vector<std::string> list;
    std::string throwOn;  // a call of this name throws, as a broken SDK might
    // The entry is written before the throw, so a broken call still shows in the list. `throwOn`
    // must equal the full entry, argument included: "video.show video" matches, "video.show" does
    // not.
    void add(const std::string& call) {
        list.push_back(call);
        if (!throwOn.empty() && call == throwOn) throw std::runtime_error("the SDK broke in " + call);
    }
    // Compares whole entries and says nothing of number or order; read `list` for those.
    bool saw(const std::string& call) const {
        for (const auto& c : list)
            if (c == call) return true;
        return false;
    }
};

class FakeBanner final : public rt::BannerView {
public:
    explicit FakeBanner(Calls& calls) : calls_(calls) {}
    void loadAd(const rt::AdRequest&) override { calls_.add("banner.load"); }
    void show() override { calls_.add("banner.show"); }
    void hide() override { calls_.add("banner.hide"); }
    void destroy() override { calls_.add("banner.destroy"); }
    // The position's name becomes part of the entry, so a test can tell one move from another.
    void setPosition(rt::AdPosition p) override {
        calls_.add("banner.position " + std::string(rt::adPositionName(p)));
    }
    std::string status() const override { return "fake"; }

private:
    Calls& calls_;
};

// loadAd leaves `loaded` alone, so the ad stays empty until a test sets the flag.
class FakeInterstitial final : public rt::InterstitialAd {
public:
    explicit FakeInterstitial(Calls& calls) : calls_(calls) {}
    void loadAd(const rt::AdRequest&) override { calls_.add("main.load"); }
    // Queries are logged too. This works in a const method because constness does not reach
    // through the `calls_` reference.
    bool isLoaded() const override {
        calls_.add("main.isLoaded");
        return loaded;
    }
    // One set flag is good for one show. If `throwOn` names this call, the throw comes before the
    // flag is cleared and the ad stays loaded.
    void show() override {
        calls_.add("main.show");
        loaded = false;
    }
    void destroy() override {
        calls_.add("main.destroy");
        loaded = false;
    }
    std::string status() const override { return loaded ? "loaded" : "empty"; }
    bool loaded = false;

private:
    Calls& calls_;
};

class FakeRewarded final : public rt::RewardBasedVideoAd {
public:
    explicit FakeRewarded(Calls& calls) : calls_(calls) {}
    // Neither the request nor the string argument is recorded.
    void loadAd(const rt::AdRequest&, std::string_view) override { calls_.add("rewarded.load"); }
    bool isLoaded() const override {
        calls_.add("rewarded.isLoaded");
        return loaded;
    }
    void show() override {
        calls_.add("rewarded.show");
        loaded = false;
    }
    std::string status() const override { return loaded ? "loaded" : "empty"; }
    bool loaded = false;

private:
    Calls& calls_;
};

class FakeMain final : public rt::MainAdNetwork {
public:
    explicit FakeMain(Calls& calls)
        : calls_(calls),
          banner(std::make_shared<FakeBanner>(calls)),
          interstitial(std::make_shared<FakeInterstitial>(calls)),
          rewarded(std::make_shared<FakeRewarded>(calls)) {}
    void initialize(std::string_view) override { calls_.add("main.init"); }
    // Hands out the same banner on each call and logs nothing, so the size and position given at
    // creation leave no trace.
    std::shared_ptr<rt::BannerView> createBanner(std::string_view, rt::AdSize, rt::AdPosition) override {
        return banner;
    }
    std::shared_ptr<rt::InterstitialAd> createInterstitial(std::string_view) override { return interstitial; }
    std::shared_ptr<rt::RewardBasedVideoAd> rewardBasedVideo() override { return rewarded; }

private:
    Calls& calls_;

public:
    // The pointers are fixed but what they point to is not: a test sets `interstitial->loaded`
    // here and the game sees it through its own handle.
    const std::shared_ptr<FakeBanner> banner;
    const std::shared_ptr<FakeInterstitial> interstitial;
    const std::shared_ptr<FakeRewarded> rewarded;
};

class FakeVideo final : public rt::VideoAdNetwork {
public:
    explicit FakeVideo(Calls& calls) : calls_(calls) {}
    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialised; }
    // Does not set `initialised`; a test does that when the network should count as started.
    void initialize(std::string_view, bool) override { calls_.add("video.init"); }
    // A placement other than the two known names is not ready, whatever the flags say.
    bool isReady(std::string_view placement) const override {
        calls_.add("video.isReady " + std::string(placement));
        return placement == "video" ? videoReady : placement == "rewardedVideo" && rewardedReady;
    }
    // Any placement but "video" clears the rewarded flag.
    void show(std::string_view placement, std::function<void(rt::ShowResult)> onResult) override {
        calls_.add("video.show " + std::string(placement));
        (placement == "video" ? videoReady : rewardedReady) = false;
        // Kept, not called: the ad ends only when a test calls `lastResult` with the outcome it
        // wants. A second show replaces the first callback.
        lastResult = std::move(onResult);
    }
    bool supported = true;
    bool initialised = false;
    bool videoReady = false;
    bool rewardedReady = false;
    std::function<void(rt::ShowResult)> lastResult;

private:
    Calls& calls_;
};

class FakeBackup final : public rt::BackupAdNetwork {
public:
    explicit FakeBackup(Calls& calls) : calls_(calls) {}
    void setSdkKey(std::string_view) override { calls_.add("backup.key"); }
    void initialize() override { calls_.add("backup.init"); }
    void setListener(std::string_view name) override { calls_.add("backup.listener " + std::string(name)); }
    void setRewardedVideoUserName(std::string_view name) override {
        calls_.add("backup.user " + std::string(name));
    }
    // Leaves `interstitialReady` as it is, so a preload without a test's help stays pending.
    void preloadInterstitial() override { calls_.add("backup.preloadInterstitial"); }
    bool hasPreloadedInterstitial() const override {
        calls_.add("backup.hasInterstitial");
        return interstitialReady;
    }
    void showInterstitial() override {
        calls_.add("backup.showInterstitial");
        interstitialReady = false;
    }
    void loadRewardedInterstitial() override { calls_.add("backup.loadRewarded"); }
    bool isRewardedInterstitialReady() const override {
        calls_.add("backup.hasRewarded");
        return rewardedReady;
    }
    void showRewardedInterstitial() override {
        calls_.add("backup.showRewarded");
        rewardedReady = false;
    }
    // Only centre and bottom are told apart from the rest: left and right both read "side". The
    // bottom centre gives "backup.bannerPosition centre bottom".
    void setBannerPosition(rt::BannerHorizontal h, rt::BannerVertical v) override {
        calls_.add(std::string("backup.bannerPosition ") +
                   (h == rt::BannerHorizontal::Center ? "centre" : "side") +
                   (v == rt::BannerVertical::Bottom ? " bottom" : " elsewhere"));
    }
    void showBanner() override { calls_.add("backup.showBanner"); }
    bool interstitialReady = false;
    bool rewardedReady = false;

private:
    Calls& calls_;
};

// Puts the three fakes in a world's place before its networks start; the fakes stay owned by the world.
struct Fakes {
    explicit Fakes(rt::World& world) {
        auto m = std::make_unique<FakeMain>(calls);
        auto v = std::make_unique<FakeVideo>(calls);
        auto b = std::make_unique<FakeBackup>(calls);
        // The plain pointers are taken before the moves below, which leave `m`, `v` and `b` empty.
        main = m.get();
        video = v.get();
        backup = b.get();
        world.ads().put(std::move(m));
        world.ads().put(std::move(v));
        world.ads().put(std::move(b));
    }
    // The fakes hold a reference to this very member, so a copy of Fakes would have a log that
    // nothing writes to.
    Calls calls;
    // Valid only while the world keeps these networks.
    FakeMain* main;
    FakeVideo* video;
    FakeBackup* backup;
};

}  // namespace ads_test
