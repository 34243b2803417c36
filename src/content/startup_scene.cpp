#include "content/startup_scene.h"

#include "content/ads_rig.h"

#include <iterator>
#include <string>

#include "platform/camera.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "progress/quality.h"
#include "startup/privacy_work.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};

// Colours of the start-up screens: a dusk-blue night, golden accents, warm white cards.
constexpr Color kNight = Color::rgb(16, 24, 44);
constexpr Color kGold = Color::rgb(255, 193, 59);
constexpr Color kDim = Color::rgb(0, 0, 0, 165);
constexpr Color kCardDark = Color::rgb(30, 42, 68);
constexpr Color kRow = Color::rgb(48, 64, 98);
constexpr Color kCardLight = Color::rgb(250, 247, 240);
constexpr Color kInk = Color::rgb(32, 38, 52);
constexpr Color kInkSoft = Color::rgb(84, 92, 110);
constexpr Color kLink = Color::rgb(26, 110, 214);
constexpr Color kGo = Color::rgb(40, 168, 92);
constexpr Color kTick = Color::rgb(86, 206, 120);
constexpr Color kClose = Color::rgb(214, 70, 64);
constexpr Color kMist = Color::rgb(200, 208, 224);

constexpr const char* kConsentText =
    "Golden Hour saves your progress on this device and uses an advertising identifier to show ads "
    "and to measure how the game runs. Tap Accept to agree to our privacy policy and start playing.";

SceneObject& uiObject(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, Vec2 anchor,
                      Vec2 pos, Vec2 size) {
    SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>().place(anchor, pos, size);
    return o;
}

SceneObject& fullScreen(rt::SceneBuilder& b, const std::string& name, SceneObject& parent) {
    SceneObject& o = b.object(name, &parent);
    o.addComponent<rt::RectTransform>().stretch();
    return o;
}

rt::Image& fill(SceneObject& o, Color color) {
    auto& image = o.addComponent<rt::Image>();
    image.color = color;
    return image;
}

rt::Text& text(SceneObject& o, const std::string& words, float fontSize, Color color, bool bold = false,
               rt::TextAlign align = rt::TextAlign::Center) {
    auto& t = o.addComponent<rt::Text>();
    t.text = words;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    return t;
}

rt::Button& button(SceneObject& o, rt::Image* face) {
    auto& button = o.addComponent<rt::Button>();
    if (face) button.targetGraphic = face;
    return button;
}

void buildBackdrop(rt::SceneBuilder& b, SceneObject& canvas) {
    fill(fullScreen(b, "Background", canvas), kNight).raycastTarget = false;
    // A city skyline against the last light of the day: a thin golden horizon behind the blocks.
    SceneObject& horizon = b.object("Horizon", &canvas);
    auto& line = horizon.addComponent<rt::RectTransform>();
    line.anchorMin = {0, 1};
    line.anchorMax = {1, 1};
    line.anchoredPosition = {0, -104};
    line.sizeDelta = {0, 6};
    fill(horizon, Color::rgb(255, 170, 70, 150)).raycastTarget = false;
    constexpr float kBlockHeights[] = {96, 132, 80, 150, 110, 70, 124, 90, 142, 76, 118, 100, 136, 84};
    constexpr int kBlocks = static_cast<int>(std::size(kBlockHeights));
    // Blocks overlap a little so that no gap shows on screens wider than the reference canvas.
    constexpr float kBlockWidth = rt::kCanvasWidth / kBlocks + 40;
    SceneObject& skyline = fullScreen(b, "Skyline", canvas);
    for (int i = 0; i < kBlocks; ++i) {
        float h = kBlockHeights[i];
        SceneObject& block =
            uiObject(b, "Block" + std::to_string(i), skyline,
                     {(static_cast<float>(i) + 0.5f) / kBlocks, 1.0f}, {0, -h / 2}, {kBlockWidth, h});
        fill(block, i % 2 ? Color::rgb(26, 36, 62) : Color::rgb(22, 30, 54)).raycastTarget = false;
    }

    SceneObject& emblem = uiObject(b, "Emblem", canvas, kCentre, {0, -265}, {92, 92});
    fill(emblem, Color::white()).raycastTarget = false;
    fill(uiObject(b, "CrossUp", emblem, kCentre, {0, 0}, {24, 64}), kClose).raycastTarget = false;
    fill(uiObject(b, "CrossAcross", emblem, kCentre, {0, 0}, {64, 24}), kClose).raycastTarget = false;

    text(uiObject(b, "Title", canvas, kCentre, {0, -140}, {1000, 130}), "GOLDEN HOUR", 104, kGold, true);
    text(uiObject(b, "Tagline", canvas, kCentre, {0, -52}, {900, 50}), "Every second counts.", 34, kMist);
    text(uiObject(b, "Status", canvas, kCentre, {0, 170}, {900, 40}), "Getting the ambulance ready\u2026", 26,
         Color::rgb(150, 160, 180));
    text(uiObject(b, "Footer", canvas, {0.5f, 1.0f}, {0, -36}, {900, 36}), "\u00a9 Kestrel Lane Games", 20,
         Color::rgb(200, 190, 180));
}

// A preset row of the quality dialog; returns its tick.
SceneObject& qualityRow(rt::SceneBuilder& b, SceneObject& card, game::Quality& quality,
                        const std::string& name, const char* handler, float y) {
    SceneObject& row = uiObject(b, name, card, kCentre, {0, y}, {500, 84});
    button(row, &fill(row, kRow)).addListener(quality, handler);
    text(uiObject(b, "Label", row, {0.0f, 0.5f}, {200, 0}, {340, 84}), name, 34, Color::white(), true,
         rt::TextAlign::Left);
    SceneObject& tick = uiObject(b, "Tick", row, {1.0f, 0.5f}, {-48, 0}, {52, 52});
    fill(tick, kTick).raycastTarget = false;
    text(fullScreen(b, "Mark", tick), "\u2713", 38, Color::white(), true);
    tick.setActive(false);
    return tick;
}

void buildQualityDialog(rt::SceneBuilder& b, SceneObject& canvas) {
    SceneObject& root = fullScreen(b, "Quality", canvas);
    auto& quality = root.addComponent<game::Quality>();

    SceneObject& open = uiObject(b, "Open", root, {1.0f, 0.0f}, {-130, 60}, {220, 68});
    button(open, &fill(open, Color::rgb(255, 255, 255, 36))).addListener(quality, "qualitybtnClick");
    text(fullScreen(b, "Label", open), "Graphics", 30, Color::white(), true);

    SceneObject& dialog = fullScreen(b, "Dialog", root);
    fill(dialog, kDim);  // takes the presses meant for what lies below
    SceneObject& card = uiObject(b, "Card", dialog, kCentre, {0, 40}, {640, 470});
    fill(card, kCardDark);
    text(uiObject(b, "Title", card, kCentre, {0, -180}, {560, 64}), "Graphics quality", 42, Color::white(),
         true);
    quality.qualityDlg = dialog;
    quality.lowTick = qualityRow(b, card, quality, "Low", "lowClick", -80);
    quality.mediumTick = qualityRow(b, card, quality, "Medium", "mediumClick", 20);
    quality.highTick = qualityRow(b, card, quality, "High", "highClick", 120);
    text(uiObject(b, "Hint", card, kCentre, {0, 196}, {560, 40}), "You can change this later.", 22, kMist);

    SceneObject& close = uiObject(b, "Close", card, {1.0f, 0.0f}, {-40, 40}, {60, 60});
    button(close, &fill(close, kClose)).addListener(quality, "crosCLK");
    text(fullScreen(b, "Label", close), "\u2715", 34, Color::white(), true);
}

void buildPrivacyPanel(rt::SceneBuilder& b, SceneObject& canvas) {
    SceneObject& panel = fullScreen(b, "PrivacyPanel", canvas);
    fill(panel, kDim);
    auto& privacy = panel.addComponent<game::PrivacyWork>();
    privacy.SelectedAccountName = game::AccountName::KestrelLaneGames;

    SceneObject& card = uiObject(b, "Card", panel, kCentre, {0, 0}, {780, 500});
    fill(card, kCardLight);
    text(uiObject(b, "Title", card, kCentre, {0, -190}, {700, 64}), "Your privacy matters", 42, kInk, true);
    text(uiObject(b, "Body", card, kCentre, {0, -70}, {680, 170}), kConsentText, 25, kInkSoft);

    SceneObject& link = uiObject(b, "PrivacyLink", card, kCentre, {0, 62}, {440, 52});
    text(link, "Read the privacy policy", 27, kLink, true);
    button(link, nullptr).addListener(privacy, "VisitWeb");

    SceneObject& accept = uiObject(b, "Accept", card, kCentre, {0, 168}, {380, 92});
    button(accept, &fill(accept, kGo)).addListener(privacy, "AcceptPrivacy");
    text(fullScreen(b, "Label", accept), "ACCEPT", 40, Color::white(), true);
}

}  // namespace

void buildStartupScene(rt::SceneBuilder& b) {
    // The orchestrator made here lives for the whole run; later scenes' copies remove themselves.
    addAdsRig(b);
    SceneObject& camera = b.object("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<rt::Camera>().backgroundColor = kNight;

    SceneObject& canvas = b.object("Canvas");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    buildBackdrop(b, canvas);
    buildQualityDialog(b, canvas);
    // Last, so that it covers everything while it asks.
    buildPrivacyPanel(b, canvas);
}

}  // namespace content
