/*
 * Keeps a small tree of UI objects in step with the sandbox's state. sync() builds the tree when
 * there is none, then shows or hides the full-screen panel and hands each visible banner a strip.
 * Taps travel the other way, through button listeners, to the sandbox or to the banner's own
 * handler. The sync methods find child objects by the names given when they were created, so a
 * name must be changed in both places.
 */
#include "platform/ads/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_sandbox.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace rt {

namespace {
constexpr Vec2 kBannerSize{640, 100};

// The RectTransform is added here because callers place or stretch the new object straight away.
SceneObject& uiObject(World& world, std::string name, SceneObject* parent) {
    SceneObject& o = world.createObject(std::move(name), parent);
    o.addComponent<RectTransform>();
    return o;
}

// `at` is measured from the middle of the parent's top edge, with y growing downwards, and gives
// the centre of the box.
Text& label(World& world, SceneObject& parent, std::string name, std::string text, float size, Vec2 at,
            Vec2 box) {
    SceneObject& o = uiObject(world, std::move(name), &parent);
    o.getComponent<RectTransform>()->place({0.5f, 0.0f}, at, box);
    Text& t = o.addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = Color::rgb(30, 30, 40);
    return t;
}

// Where a banner of the standard size sits for each position, from its anchor.
void placeBanner(RectTransform& rect, AdPosition position) {
    // Offsets give the strip's centre, so half its size keeps it inside the edge. TopRight, for
    // example, is anchored at the right corner and moved by (-320, 50), which makes the strip span
    // the 640 by 100 area in that corner.
    Vec2 half{kBannerSize.x / 2, kBannerSize.y / 2};
    switch (position) {
        case AdPosition::Top:
            rect.place({0.5f, 0}, {0, half.y}, kBannerSize);
            break;
        case AdPosition::TopLeft:
            rect.place({0, 0}, {half.x, half.y}, kBannerSize);
            break;
        case AdPosition::TopRight:
            rect.place({1, 0}, {-half.x, half.y}, kBannerSize);
            break;
        case AdPosition::Bottom:
            rect.place({0.5f, 1}, {0, -half.y}, kBannerSize);
            break;
        case AdPosition::BottomLeft:
            rect.place({0, 1}, {half.x, -half.y}, kBannerSize);
            break;
        case AdPosition::BottomRight:
            rect.place({1, 1}, {-half.x, -half.y}, kBannerSize);
            break;
        case AdPosition::Center:
            rect.place({0.5f, 0.5f}, {0, 0}, kBannerSize);
            break;
    }
}

std::string kindText(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
        case AdKind::RewardedVideo:
            return "Rewarded video";
        case AdKind::Video:
            return "Video";
        case AdKind::RewardedInterstitial:
            return "Rewarded interstitial";
    }
    return "Ad";
}

// Rewarded kinds get their own wording, both during the countdown and after it.
std::string countdownText(const FullScreenAd& ad) {
    bool rewarded = adKindRewards(ad.kind);
    if (ad.remaining <= 0) return rewarded ? "Reward earned - close the ad" : "Close the ad";
    // Rounded up, so 2.1 seconds left reads 3 and the last second reads 1; zero is handled above
    // and is never shown as a number.
    std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.remaining)));
    return (rewarded ? "Reward in " : "Ad ends in ") + seconds;
}
}  // namespace

// Creates the parts that exist once; banner strips are added later as they are needed. The
// listeners keep a reference to the sandbox, so it has to outlive these buttons' use.
void AdOverlay::build(AdSandbox& sandbox) {
    SceneObject& root = uiObject(world_, "AdOverlay", nullptr);
    root.getComponent<RectTransform>()->stretch();
    root.addComponent<Canvas>().sortingOrder = kSortingOrder;
    world_.scenes().keepAlive(root);
    root_ = Ref<SceneObject>(root);

    SceneObject& banners = uiObject(world_, "Banners", &root);
    banners.getComponent<RectTransform>()->stretch();
    bannerLayer_ = Ref<SceneObject>(banners);

    // The full-screen ad covers the game and takes every touch.
    SceneObject& screen = uiObject(world_, "FullScreen", &root);
    screen.getComponent<RectTransform>()->stretch();
    screen.addComponent<Image>().color = Color::rgb(12, 12, 20, 245);
    fullScreen_ = Ref<SceneObject>(screen);

    SceneObject& card = uiObject(world_, "Card", &screen);
    card.getComponent<RectTransform>()->place({0.5f, 0.5f}, {0, 0}, {720, 420});
    card.addComponent<Image>().color = Color::rgb(240, 240, 246);
    card.addComponent<Button>().addListener([&sandbox] { sandbox.clickFullScreen(); });
    // What a test build's player sees: a sample ad, never the network's internal name (the log has it).
    label(world_, card, "Title", "Test Ad", 44, {0, 80}, {680, 64}).bold = true;
    // The kind and the countdown start empty and are filled in by syncFullScreen while an ad is
    // up.
    label(world_, card, "Kind", "", 32, {0, 150}, {680, 48});
    label(world_, card, "Countdown", "", 36, {0, 260}, {680, 56});
    label(world_, card, "Note", "This test build shows sample ads only.", 24, {0, 360}, {680, 40}).color =
        Color::rgb(110, 110, 125);

    SceneObject& close = uiObject(world_, "Close", &screen);
    close.getComponent<RectTransform>()->place({1, 0}, {-56, 56}, {72, 72});
    Image& face = close.addComponent<Image>();
    face.color = Color::rgb(235, 235, 240);
    Button& button = close.addComponent<Button>();
    button.targetGraphic = Ref<Image>(face);
    button.addListener([&sandbox] { sandbox.closeFullScreen(); });
    label(world_, close, "X", "X", 40, {0, 36}, {72, 72}).bold = true;
    // Stays off until syncFullScreen finds an ad; otherwise the panel would cover the game from
    // the moment it is built.
    screen.setActive(false);
}

void AdOverlay::sync(AdSandbox& sandbox) {
    // An empty root_ means the first call or a tree that has gone. The strips were children of the
    // old tree, so their references are dropped before a new one is built.
    if (!root_) {
        strips_.clear();
        build(sandbox);
    }
    syncFullScreen(sandbox);
    syncBanners(sandbox);
}

void AdOverlay::syncFullScreen(AdSandbox& sandbox) {
    const auto& ad = sandbox.fullScreen();
    SceneObject& screen = *fullScreen_;
    // Switched only on a change, since this runs on every sync.
    if (screen.activeSelf() != ad.has_value()) screen.setActive(ad.has_value());
    if (!ad) return;
    SceneObject& card = *screen.find("Card");
    card.find("Kind")->getComponent<Text>()->text = kindText(ad->kind);
    card.find("Countdown")->getComponent<Text>()->text = countdownText(*ad);
}

void AdOverlay::syncBanners(AdSandbox& sandbox) {
    std::vector<std::shared_ptr<AdBannerState>> banners = sandbox.banners();
    // The list holds shared pointers, so each banner in it stays alive until this method returns,
    // even if its owner lets go.
    std::erase_if(banners, [](const auto& b) { return !b->visible; });
    // One strip per visible banner, reused in order; spare strips are switched off.
    while (strips_.size() < banners.size()) {
        SceneObject& strip = uiObject(world_, "Banner", bannerLayer_.get());
        strip.addComponent<Image>().color = Color::rgb(250, 214, 60);
        strip.addComponent<Button>();
        label(world_, strip, "Label", "", 30, {0, kBannerSize.y / 2}, kBannerSize);
        strips_.emplace_back(strip);
    }
    for (size_t i = 0; i < strips_.size(); ++i) {
        SceneObject& strip = *strips_[i];
        bool used = i < banners.size();
        if (strip.activeSelf() != used) strip.setActive(used);
        if (!used) continue;
        const AdBannerState& banner = *banners[i];
        // Placed on each sync, because strip i may stand for another banner than last time once an
        // earlier one is hidden.
        placeBanner(*strip.getComponent<RectTransform>(), banner.position);
        strip.find("Label")->getComponent<Text>()->text = "Test Ad - sample banner";
        Button& button = *strip.getComponent<Button>();
        // Without the clear each sync would add one more listener, and a single tap would run the
        // handler many times or run that of a banner the strip no longer shows.
        button.onClick.clear();
        if (banner.onClick) button.addListener(banner.onClick);
    }
}

}  // namespace rt
