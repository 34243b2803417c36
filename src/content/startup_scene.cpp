#include "content/startup_scene.h"

#include "content/ads_rig.h"
#include "content/ui_kit.h"

#include <iterator>
#include <string>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "settings/game_audio.h"
#include "startup/privacy_work.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using namespace palette;
using anchor::kCentre;

// Colours of the start-up screens: a dusk-blue night, golden accents, warm white cards.
constexpr Color kConsentDim = Color::rgb(0, 0, 0, 165);
constexpr Color kCardLight = Color::rgb(250, 247, 240);
constexpr Color kInk = Color::rgb(32, 38, 52);
constexpr Color kInkSoft = Color::rgb(84, 92, 110);

constexpr const char* kConsentText =
    "Golden Hour saves your progress on this device and uses an advertising identifier to show ads "
    "and to measure how the game runs. Tap Accept to agree to our privacy policy and start playing.";

void buildBackdrop(rt::SceneBuilder& b, SceneObject& canvas) {
    // The night and the skyline reach the screen's edges; the words keep inside its safe area.
    fill(edgeToEdge(b, "Background", canvas), kNight, false);
    SceneObject& skyline = edgeToEdge(b, "Skyline", canvas);
    // A city skyline against the last light of the day: a thin golden horizon behind the blocks.
    SceneObject& horizon = b.object("Horizon", &skyline);
    auto& line = horizon.addComponent<rt::RectTransform>();
    line.anchorMin = {0, 1};
    line.anchorMax = {1, 1};
    line.anchoredPosition = {0, -104};
    line.sizeDelta = {0, 6};
    fill(horizon, Color::rgb(255, 170, 70, 150), false);
    constexpr float kBlockHeights[] = {96, 132, 80, 150, 110, 70, 124, 90, 142, 76, 118, 100, 136, 84};
    constexpr int kBlocks = static_cast<int>(std::size(kBlockHeights));
    // Blocks overlap a little so that no gap shows on screens wider than the reference canvas.
    constexpr float kBlockWidth = rt::kCanvasWidth / kBlocks + 40;
    for (int i = 0; i < kBlocks; ++i) {
        float h = kBlockHeights[i];
        SceneObject& block =
            uiObject(b, "Block" + std::to_string(i), skyline,
                     {(static_cast<float>(i) + 0.5f) / kBlocks, 1.0f}, {0, -h / 2}, {kBlockWidth, h});
        fill(block, i % 2 ? Color::rgb(26, 36, 62) : Color::rgb(22, 30, 54), false);
    }

    SceneObject& emblem = uiObject(b, "Emblem", canvas, kCentre, {0, -265}, {92, 92});
    fill(emblem, Color::white(), false);
    fill(uiObject(b, "CrossUp", emblem, kCentre, {0, 0}, {24, 64}), kStop, false);
    fill(uiObject(b, "CrossAcross", emblem, kCentre, {0, 0}, {64, 24}), kStop, false);

    label(uiObject(b, "Title", canvas, kCentre, {0, -140}, {1000, 130}), "GOLDEN HOUR", 104, kGold, true);
    label(uiObject(b, "Tagline", canvas, kCentre, {0, -52}, {900, 50}), "Every second counts.", 34, kMist);
    label(uiObject(b, "Status", canvas, kCentre, {0, 170}, {900, 40}), "Getting the ambulance ready\u2026",
          26, Color::rgb(150, 160, 180));
    label(uiObject(b, "Footer", canvas, {0.5f, 1.0f}, {0, -36}, {900, 36}), "\u00a9 Kestrel Lane Games", 20,
          Color::rgb(200, 190, 180));
}

void buildPrivacyPanel(rt::SceneBuilder& b, SceneObject& canvas) {
    SceneObject& panel = fullScreen(b, "PrivacyPanel", canvas);
    fill(edgeToEdge(b, "Dim", panel), kConsentDim);
    auto& privacy = panel.addComponent<game::PrivacyWork>();
    privacy.SelectedAccountName = game::AccountName::KestrelLaneGames;

    SceneObject& card = uiObject(b, "Card", panel, kCentre, {0, 0}, {780, 500});
    fill(card, kCardLight);
    label(uiObject(b, "Title", card, kCentre, {0, -190}, {700, 64}), "Your privacy matters", 42, kInk, true);
    label(uiObject(b, "Body", card, kCentre, {0, -70}, {680, 170}), kConsentText, 25, kInkSoft);

    SceneObject& link = uiObject(b, "PrivacyLink", card, kCentre, {0, 62}, {440, 52});
    label(link, "Read the privacy policy", 27, kLink, true);
    button(link, nullptr).addListener(privacy, &game::PrivacyWork::VisitWeb);

    SceneObject& accept = uiObject(b, "Accept", card, kCentre, {0, 168}, {380, 92});
    button(accept, &fill(accept, kGo)).addListener(privacy, &game::PrivacyWork::AcceptPrivacy);
    label(fullScreen(b, "Label", accept), "ACCEPT", 40, Color::white(), true);
}

// The start-up jingle outlives this scene and rings on into the main menu. The start-up scene loads once
// a run, so one copy lives at a time.
void buildSting(rt::SceneBuilder& b) {
    SceneObject& sting = b.object("Game Audio");
    auto& source = sting.addComponent<rt::AudioSource>();
    source.clip = b.world().audio().clip("sting");
    source.volume = 0.8f;
    sting.addComponent<game::GameAudio>();
    sting.setActive(b.world().prefs().getInt(game::key::kMusic) == 0);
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
    // Last, so that it covers everything while it asks.
    buildPrivacyPanel(b, canvas);
    buildSting(b);
}

}  // namespace content
