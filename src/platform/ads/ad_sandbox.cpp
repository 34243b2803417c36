/*
 * Runs the simulated ads on a clock that update() advances by real seconds. Shows, closes and
 * clicks do not call a network's hooks directly: they queue them through after(), and update()
 * runs what is due. One full-screen ad at most is held, with its hooks beside it, until the player
 * or the countdown ends it. Banners belong to whoever asked for them, and the sandbox only watches
 * them through weak pointers.
 */
#include "platform/ads/ad_sandbox.h"

#include <algorithm>

#include "platform/world.h"

namespace rt {

namespace {
std::string adLabel(AdNetworkId network, AdKind kind) {
    return std::string(adNetworkName(network)) + " " + std::string(adKindName(kind));
}
}  // namespace

AdSandbox::AdSandbox(World& world) : world_(world), overlay_(world) {}

bool AdSandbox::online() const {
    return world_.device().online();
}
void AdSandbox::logInfo(std::string_view text) const {
    world_.log().info(text);
}
void AdSandbox::logWarning(std::string_view text) const {
    world_.log().warning(text);
}
void AdSandbox::logError(std::string_view text) const {
    world_.log().error(text);
}

void AdSandbox::after(double seconds, std::function<void()> event) {
    // Negative delays count as zero. The running number keeps events with the same due time in the
    // order they were queued.
    pending_.push_back({now_ + std::max(seconds, 0.0), nextOrder_++, std::move(event)});
}

void AdSandbox::run(const std::function<void()>& event) {
    // update() has already taken the whole batch out of the queue, so an exception that escaped
    // here would lose the events after it. Only types derived from std::exception are caught.
    try {
        event();
    } catch (const std::exception& e) {
        world_.log().error(std::string("An ad event handler failed: ") + e.what());
    }
}

bool AdSandbox::showFullScreen(AdNetworkId network, AdKind kind, FullScreenHooks hooks) {
    std::string label = adLabel(network, kind);
    if (fullScreen_) {
        logWarning("Ad not shown: " + label + " (another full-screen ad is up)");
        return false;
    }
    // A failing show never occupies the full-screen slot and is not added to shows_, so
    // shownCount() does not include it.
    if (behaviour(network, kind).outcome == AdOutcome::Failed) {
        logWarning("Ad failed to show: " + label);
        after(0, std::move(hooks.failed));
        return true;
    }
    double length = settings_.fullScreenSeconds;
    fullScreen_ = FullScreenAd{network, kind, length, length};
    fullScreenHooks_ = std::move(hooks);
    shows_.push_back({network, kind});
    logInfo("Ad shown: " + label);
    // The hook is copied, since the stored set is still needed for clicks and the end. An unset
    // hook may be queued, because update() skips empty events.
    after(0, fullScreenHooks_.opened);
    return true;
}

void AdSandbox::endFullScreen(AdOutcome outcome) {
    if (!fullScreen_) return;
    logInfo("Ad closed: " + adLabel(fullScreen_->network, fullScreen_->kind) + " (" +
            std::string(adOutcomeName(outcome)) + ")");
    // The slot is freed before the ended hook is queued, so a handler that runs later can put up
    // the next ad. Clearing the stored hooks matters because a moved-from std::function has no
    // specified content. The hook is tested here since the lambda around it would never count as
    // empty.
    fullScreen_.reset();
    FullScreenHooks hooks = std::move(fullScreenHooks_);
    fullScreenHooks_ = {};
    if (hooks.ended) after(0, [ended = std::move(hooks.ended), outcome] { ended(outcome); });
}

void AdSandbox::closeFullScreen() {
    if (!fullScreen_) return;
    // With a length of 3, closing after 1 second leaves 2 remaining and gives Skipped; once the
    // countdown is at 0 the configured outcome is used.
    bool early = fullScreen_->remaining > 0;
    endFullScreen(early ? AdOutcome::Skipped : behaviour(fullScreen_->network, fullScreen_->kind).outcome);
}

void AdSandbox::clickFullScreen() {
    if (fullScreen_ && fullScreenHooks_.clicked) after(0, fullScreenHooks_.clicked);
}

std::shared_ptr<AdBannerState> AdSandbox::makeBanner(AdNetworkId network) {
    auto banner = std::make_shared<AdBannerState>();
    banner->network = network;
    std::erase_if(banners_, [](const std::weak_ptr<AdBannerState>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

void AdSandbox::setBannerVisible(AdBannerState& banner, bool visible) {
    // Only a real change counts: showing a visible banner again adds no record, while hiding and
    // showing it adds another.
    if (banner.visible == visible) return;
    banner.visible = visible;
    std::string label = adLabel(banner.network, AdKind::Banner);
    if (visible) {
        shows_.push_back({banner.network, AdKind::Banner});
        logInfo("Ad shown: " + label + " at " + std::string(adPositionName(banner.position)));
    } else {
        logInfo("Ad hidden: " + label);
    }
}

std::vector<std::shared_ptr<AdBannerState>> AdSandbox::banners() const {
    std::vector<std::shared_ptr<AdBannerState>> live;
    for (const auto& weak : banners_)
        if (auto b = weak.lock()) live.push_back(std::move(b));
    return live;
}

int AdSandbox::shownCount(AdNetworkId network, AdKind kind) const {
    return static_cast<int>(std::count_if(shows_.begin(), shows_.end(), [&](const AdShowRecord& r) {
        return r.network == network && r.kind == kind;
    }));
}

void AdSandbox::update(float realSeconds) {
    now_ += realSeconds;
    // The back key belongs to a full-screen ad: it closes it as its close button does, and the screen
    // beneath does not hear it.
    if (fullScreen_ && world_.input().backDown()) {
        world_.input().take(Key::Back);
        closeFullScreen();
    }
    if (fullScreen_) {
        fullScreen_->remaining = std::max(0.0, fullScreen_->remaining - realSeconds);
        if (fullScreen_->remaining <= 0 && !settings_.playerCloses)
            endFullScreen(behaviour(fullScreen_->network, fullScreen_->kind).outcome);
    }
    // Events that are due, in the order they were asked for; those queued while these run wait for
    // the next frame.
    std::vector<Pending> due;
    // Events not yet due stay in front in their old order. The small tolerance lets an event
    // through when adding up frame times has left now_ a hair short of its due time.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > now_ + 1e-9; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Pending& p : due)
        if (p.event) run(p.event);
    // Runs last so that the screen reflects what the handlers above have just changed.
    if (settings_.playerCloses) overlay_.sync(*this);
}

}  // namespace rt
