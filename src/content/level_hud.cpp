#include "content/level_hud.h"

#include <algorithm>

#include "content/level_table.h"
#include "content/menu_data.h"
#include "content/menu_widgets.h"
#include "content/stand_in.h"
#include "content/world_kit.h"
#include "level/full_map.h"
#include "level/hud_camera_script.h"
#include "level/hud_pause_panel.h"
#include "level/mini_map.h"
#include "platform/audio.h"
#include "platform/drive/driving_controls.h"
#include "platform/drive/speedometer.h"
#include "platform/scene_object.h"
#include "platform/scenes.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "tutorial/bubble_pulses.h"
#include "tutorial/off_on_disable.h"
#include "tutorial/tutorial.h"
#include "tutorial/typing.h"
#include "tutorial/typing_clicks.h"

namespace content {

namespace {

using rt::Color;
using rt::SceneObject;
using rt::Vec2;
namespace pal = palette;

constexpr Color kPanel = Color::rgb(16, 24, 44, 200);

// Where the HUD's elements stand, shared by the elements and the tutorial's highlights of them. A
// phone shows a banner at the top centre (640 x 100): the map and the buttons stand beside it, the
// clock and the objective below it.
struct Place {
    // The offset runs from the anchor to the element's centre, with y growing downwards. kMap,
    // centred at 150 with a side of 260, covers 20 to 280 on both axes.
    Vec2 anchor, pos, size;
};
constexpr float kBannerHeight = 100;
constexpr Place kMap{anchor::kTopLeft, {150, 150}, {260, 260}};
constexpr Place kPause{anchor::kTopRight, {-70, 60}, {96, 96}};
constexpr Place kClock{anchor::kTop, {0, kBannerHeight + 50}, {220, 76}};
constexpr Place kObjective{anchor::kTop, {0, kBannerHeight + 158}, {700, 112}};

SceneObject& at(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, const Place& p) {
    return uiObject(b, name, parent, p.anchor, p.pos, p.size);
}

// A frame of four bars just inside a rectangle of `size`.
void outline(rt::SceneBuilder& b, SceneObject& parent, Vec2 size, float width, Color color) {
    // Each bar is centred half its width in from its edge, so its outer side is flush with the
    // rectangle: a width of 6 covers 0 to 6.
    fill(uiObject(b, "Top", parent, anchor::kTop, {0, width / 2}, {size.x, width}), color, false);
    fill(uiObject(b, "Bottom", parent, anchor::kBottom, {0, -width / 2}, {size.x, width}), color, false);
    fill(uiObject(b, "Left", parent, anchor::kLeft, {width / 2, 0}, {width, size.y}), color, false);
    fill(uiObject(b, "Right", parent, anchor::kRight, {-width / 2, 0}, {width, size.y}), color, false);
}

// Figures read at a glance while driving, over sky, road or a bright building.
rt::Text& readable(rt::Text& text) {
    text.outlineWidth = 2.5f;
    text.shadowOffset = {0, 3};
    return text;
}

// A looping sound is also set to play on awake, while a one-shot waits to be played. To keep a
// loop silent at first, the caller must switch off its object or its source.
rt::AudioSource& sound(rt::SceneBuilder& b, const std::string& name, SceneObject& parent, const char* clip,
                       bool loop) {
    SceneObject& o = b.object(name, &parent);
    auto& s = o.addComponent<rt::AudioSource>();
    s.clip = b.world().audio().clip(clip);
    s.loop = loop;
    s.playOnAwake = loop;
    return s;
}

// One step of the tutorial: how its control is highlighted, its callout, and the handler the callout's
// tap calls.
struct Step {
    bool live;  // a display that shows its own picture through its highlight (the map, the clock)
    Vec2 indicatorAnchor, indicatorPos;
    const char* text;
    const char* dismiss;
};

class HudBuilder {
public:
    HudBuilder(WorldKit& kit, const MenuData& data) : b_(kit.builder()), data_(data) {}
    LevelHud build(const LevelTable& table);

private:
    void clockAndObjective(SceneObject& canvas);
    void mapFrame(SceneObject& canvas);
    void fullMap(SceneObject& canvas);
    void topButtons(SceneObject& canvas);
    void driving(SceneObject& canvas);
    void messages(SceneObject& canvas);
    void pauseAndExit(SceneObject& canvas);
    void tutorial(SceneObject& canvas);
    void glowRing(SceneObject& highlight, SceneObject& callout);

    rt::SceneBuilder& b_;
    const MenuData& data_;
    LevelHud out_;
    game::HudCameraScript* hud_ = nullptr;
    rt::AudioSource* tap_ = nullptr;
    rt::AudioSource* click_ = nullptr;
    rt::AudioSource* typing_ = nullptr;
};

// Needs out_.music and typing_ from build(): the typewriter on the objective's text is given the
// music object, and its clicks get the typing source together with that source's own clip.
void HudBuilder::clockAndObjective(SceneObject& canvas) {
    SceneObject& clock = at(b_, "Clock", canvas, kClock);
    fill(clock, kPanel, false);
    SceneObject& time = fullScreen(b_, "Time", clock);
    hud_->timeText = readable(label(time, "00:00", 50, Color::white(), true));
    time.addComponent<game::bubbleEffect>().setEnabled(false);

    SceneObject& panel = at(b_, "Objective", canvas, kObjective);
    fill(panel, kPanel, false);
    fill(uiObject(b_, "Accent", panel, anchor::kLeft, {4, 0}, {8, kObjective.size.y}), pal::kGold, false);
    SceneObject& text = uiObject(b_, "Text", panel, anchor::kCentre, {6, 0}, {kObjective.size.x - 50, 96});
    hud_->objectiveText = label(text, "", 28, Color::white(), false, rt::TextAlign::Left);
    text.addComponent<game::Typing>()._audio = out_.music;
    auto& clicks = text.addComponent<game::TypingClicks>();
    clicks.source = *typing_;
    clicks.click = typing_->clip;
}

void HudBuilder::mapFrame(SceneObject& canvas) {
    SceneObject& frame = at(b_, "Map", canvas, kMap);
    // A press anywhere on the map opens the city's; the face is all but clear over the map's picture.
    auto& open = frame.addComponent<rt::Button>();
    open.targetGraphic = &fill(frame, Color::rgb(0, 0, 0, 1));
    outline(b_, frame, kMap.size, 6, Color::rgb(240, 240, 240));
    // The map moves it under the pin: its rim reads over the map, where a backing would hide the roads.
    SceneObject& distance = uiObject(b_, "Distance", frame, anchor::kTopLeft, {0, 0}, {120, 34});
    out_.mapDistance = &readable(label(distance, "", 22, Color::white(), true));
    SceneObject& tag = uiObject(b_, "Label", frame, anchor::kBottom, {0, 18}, {90, 30});
    fill(tag, kPanel, false);
    label(fullScreen(b_, "Text", tag), data_.text("map"), 20, pal::kGold, true);
    out_.map = &hud_->object().addComponent<game::MiniMap>();
    out_.map->frame = frame;
    out_.map->distance = *out_.mapDistance;
    out_.fullMap = &hud_->object().addComponent<game::FullMap>();
    open.addListener(*out_.fullMap, &game::FullMap::OpenMap);
    addClickSounds(frame, *click_);
}

// The city's map fills the screen; its title and the way back stand over it.
void HudBuilder::fullMap(SceneObject& canvas) {
    SceneObject& root = fullScreen(b_, "Full Map", canvas);
    SceneObject& view = fullScreen(b_, "View", root);
    fill(view, Color::rgb(0, 0, 0, 1));  // takes the presses meant for the HUD below it
    SceneObject& title = uiObject(b_, "Title", root, anchor::kTopLeft, {170, 50}, {280, 60});
    fill(title, kPanel, false);
    label(fullScreen(b_, "Text", title), data_.text("cityMap"), 30, pal::kGold, true);
    rt::Button& close = captionButton(b_, "Close", root, anchor::kTopRight, {-130, 50}, {220, 72}, pal::kGo,
                                      data_.text("closeMap"), 30, *out_.fullMap, "CloseMap");
    addClickSounds(close.object(), *click_);
    out_.fullMap->panel = root;
    out_.fullMap->view = view;
    // What stands on the HUD over the driving view would stand over the map.
    for (const char* name : {"Map", "Clock", "Objective", "Speed", "Pause", "Siren", "Control Hurdles"})
        if (SceneObject* o = canvas.find(name)) out_.fullMap->hidden.emplace_back(*o);
    out_.fullMap->hidden.emplace_back(*out_.controls);
}

void HudBuilder::topButtons(SceneObject& canvas) {
    rt::Button& pause = captionButton(b_, "Pause", canvas, kPause.anchor, kPause.pos, kPause.size, kPanel,
                                      "II", 44, *hud_, "pauseFunction");
    addClickSounds(pause.object(), *click_);
    SceneObject& siren = uiObject(b_, "Siren", canvas, anchor::kTopRight, {-70, 170}, {110, 110});
    out_.sirenButtons = &siren;
}

void HudBuilder::driving(SceneObject& canvas) {
    rt::DrivingControls& controls = rt::makeDrivingControls(b_, canvas);
    out_.controls = &controls.object();
    // The controls' object stays active; setting the group's alpha to 0 just hides it. The strip
    // built further down is what keeps early presses off the buttons.
    out_.controlsGroup = controls.group.get();
    out_.controlsGroup->alpha = 0;  // the level's setup shows them when the intro ends
    hud_->mainControl = controls.object();
    // The camera button clicks first, then changes the view.
    rt::Button& cam = *controls.cameraButton;
    cam.addListener(*hud_, &game::HudCameraScript::PlayClick);
    // This relies on addListener appending: the rotate moves the last entry to the front and keeps
    // the others in order, so A, B, click becomes click, A, B.
    std::rotate(cam.onClick.begin(), cam.onClick.end() - 1, cam.onClick.end());

    SceneObject& speed = uiObject(b_, "Speed", canvas, anchor::kBottom, {0, -48}, {240, 64});
    fill(speed, kPanel, false);
    rt::Text& speedText = readable(label(fullScreen(b_, "Text", speed), "0 km/h", 34, Color::white(), true));
    out_.speed = &speed.addComponent<rt::Speedometer>();
    out_.speed->label = speedText;

    SceneObject& hurdles = uiObject(b_, "Control Hurdles", canvas, anchor::kBottom, {0, -170}, {1280, 340});
    // Spreading the anchors from left to right with a width delta of 0 makes the strip as wide as
    // its parent on a screen of any shape. Its height of 340 covers the race button, whose top is
    // 240 above the edge.
    auto& stretch = *hurdles.getComponent<rt::RectTransform>();
    stretch.anchorMin = {0, 1};
    stretch.anchorMax = {1, 1};
    stretch.sizeDelta = {0, 340};
    // Alpha 1 of 255 keeps the strip all but invisible. The `false` that the panels pass is left
    // out, as on the tutorial's callouts, which are also there to be pressed.
    fill(hurdles, Color::rgb(0, 0, 0, 1));  // takes the presses meant for the controls below it
    SceneObject& ready = uiObject(b_, "Ready", hurdles, anchor::kCentre, {0, -40}, {420, 80});
    fill(ready, kPanel, false);
    label(fullScreen(b_, "Text", ready), data_.text("getReady"), 40, pal::kGold, true);
    out_.hurdles = &hurdles;
}

void HudBuilder::messages(SceneObject& canvas) {
    SceneObject& bar = uiObject(b_, "Bay Bar", canvas, anchor::kCentre, {0, 150}, {580, 104});
    fill(bar, kPanel, false);
    label(uiObject(b_, "Label", bar, anchor::kTop, {0, 28}, {560, 40}), data_.text("unloading"), 28,
          Color::white(), true);
    SceneObject& track = uiObject(b_, "Track", bar, anchor::kBottom, {0, -30}, {520, 28});
    fill(track, pal::kRow, false);
    rt::Image& progress =
        fill(uiObject(b_, "Fill", track, anchor::kCentre, {0, 0}, {512, 20}), pal::kGo, false);
    // Progress shows through the fill amount, not the size: at 0.5, 256 of the 512 units are
    // drawn. The track is 8 larger both ways, which leaves a rim of 4.
    progress.type = rt::ImageType::Filled;
    progress.fillMethod = rt::FillMethod::Horizontal;
    progress.fillAmount = 0;
    bar.setActive(false);
    out_.bayBar = &bar;
    out_.bayFill = &progress;

    // The mission shows the label's object: the red backing is on it too.
    SceneObject& kill = uiObject(b_, "Run Over", canvas, anchor::kCentre, {0, -40}, {1000, 110});
    fill(kill, Color::rgb(120, 10, 10, 210), false);
    out_.killText = &label(kill, data_.text("runOver"), 54, Color::white(), true);
    kill.setActive(false);
}

void HudBuilder::pauseAndExit(SceneObject& canvas) {
    // The buttons call the HUD's handlers, which hand over to the panel.
    auto& pausePanel = canvas.addComponent<game::HudPausePanel>();
    pausePanel.hud = *hud_;
    hud_->pausePanel = pausePanel;
    Panel pause = panel(b_, "PauseMenu", canvas, {520, 470}, data_.text("paused"));
    captionButton(b_, "Resume", *pause.card, anchor::kCentre, {0, -40}, {380, 88}, pal::kGo,
                  "\u25B6 " + data_.text("resume"), 34, *hud_, "ResumeFun");
    captionButton(b_, "Restart", *pause.card, anchor::kCentre, {0, 65}, {380, 80}, pal::kBuy,
                  data_.text("restart"), 30, *hud_, "RestartFun");
    captionButton(b_, "Menu", *pause.card, anchor::kCentre, {0, 160}, {380, 80}, pal::kRowLight,
                  data_.text("menu"), 30, *hud_, "MenuFun");
    hud_->pauseMenu = *pause.root;

    Panel exit = panel(b_, "ExitPanel", canvas, {640, 380}, data_.text("leaveTitle"));
    label(uiObject(b_, "Question", *exit.card, anchor::kCentre, {0, -10}, {560, 100}),
          data_.text("leaveQuestion"), 28, pal::kMist);
    captionButton(b_, "No", *exit.card, anchor::kBottom, {-150, -64}, {250, 80}, pal::kGo, data_.text("no"),
                  32, *hud_, "No");
    captionButton(b_, "Yes", *exit.card, anchor::kBottom, {150, -64}, {250, 80}, pal::kStop,
                  data_.text("yes"), 32, *hud_, "Yes");
    hud_->exitPanel = *exit.root;
    for (SceneObject* p : {pause.root, exit.root}) addClickSounds(*p, *click_);
}

void HudBuilder::tutorial(SceneObject& canvas) {
    SceneObject& root = fullScreen(b_, "Tutorial", canvas);
    fill(edgeToEdge(b_, "Dim", root), Color::rgb(0, 0, 0, 90));  // the level waits behind it
    auto& t = root.addComponent<game::Tutorial>();
    t._tutorial = root;
    t._mainControl = out_.controls;
    t._audioSource = *tap_;
    // The callouts stand beside what they point at, clear of its ring and of the other elements (the
    // map's below the objective, which types out meanwhile). Each highlight stands where its control stands
    // and looks like it, so that the ones already shown read as the HUD they will be.
    const auto& drive = *out_.controls->getComponent<rt::DrivingControls>();
    const Step steps[] = {
        {true, anchor::kTopLeft, {490, 430}, "tutorialMap", "hideMapCountIndicator"},
        {false, anchor::kTopRight, {-345, 110}, "tutorialPause", "hidePauseCountIndicator"},
        {true, anchor::kTop, {0, kClock.pos.y + 135}, "tutorialTime", "hideTimeIndicator"},
        {false, anchor::kBottomRight, {-310, -345}, "tutorialRace", "hideRaceIndicator"},
        {false, anchor::kBottomRight, {-380, -300}, "tutorialBrake", "hideBrakeIndicator"},
        {false, anchor::kBottomLeft, {260, -300}, "tutorialLeft", "hideLeftIndicator"},
        {false, anchor::kBottomLeft, {430, -300}, "tutorialRight", "hideRightIndicator"},
    };
    const SceneObject* controls[] = {
        canvas.find("Map"),     canvas.find("Pause"),  canvas.find("Clock"),  &drive.accelerate->object(),
        &drive.brake->object(), &drive.left->object(), &drive.right->object()};
    rt::Ref<rt::SceneObject>* elements[] = {&t._map,   &t._pauseBtn, &t._timmer, &t._race,
                                            &t._brake, &t._left,     &t._right};
    rt::Ref<rt::SceneObject>* indicators[] = {
        &t._mapIndicator,   &t._pauseBtnIndicator,   &t._timmerIndicator,     &t._raceButtonIndicator,
        &t._brakeIndicator, &t._leftButtonIndicator, &t._rightButtonIndicator};
    int n = 0;
    for (const Step& s : steps) {
        const SceneObject& control = *controls[n];
        SceneObject& element = placedLike(b_, std::string("Element ") + s.dismiss, root, control);
        if (!s.live) drawAlike(b_, element, control);
        element.setActive(false);
        *elements[n] = element;

        SceneObject& callout = uiObject(b_, s.dismiss, root, s.indicatorAnchor, s.indicatorPos, {400, 150});
        auto& press = callout.addComponent<rt::Button>();
        press.targetGraphic = &fill(callout, pal::kCard);
        press.addListener(t, s.dismiss);
        outline(b_, callout, {400, 150}, 3, pal::kGold);
        label(uiObject(b_, "Hand", callout, anchor::kLeft, {38, -10}, {60, 70}), "\u261D", 52, pal::kGold);
        label(uiObject(b_, "Text", callout, anchor::kCentre, {30, -18}, {320, 96}), data_.text(s.text), 23,
              Color::white(), false, rt::TextAlign::Left);
        label(uiObject(b_, "Go On", callout, anchor::kBottom, {30, -20}, {320, 30}), data_.text("tapToGo"),
              20, pal::kGold, true);
        callout.setActive(false);
        *indicators[n] = callout;
        glowRing(element, callout);
        ++n;
    }
    // Low beside the speedometer, clear of the ambulance in the middle of the view and of the steering.
    rt::Button& skip = captionButton(b_, "Skip", root, anchor::kBottom, {-200, -48}, {150, 64},
                                     pal::kRowLight, data_.text("skip"), 28, t, "OnSkip");
    t.skipButton = skip.object();
    root.setActive(false);
    hud_->tutorial = root;
}

// A gold ring round a highlight while its callout is up; the ring goes with the callout's tap, leaving the
// highlight as the control it stands for.
void HudBuilder::glowRing(SceneObject& highlight, SceneObject& callout) {
    constexpr float kGap = 3, kRing = 4,
                    kHalo = 5;  // inside the 12 units the pause button keeps from the top
    Vec2 size = highlight.getComponent<rt::RectTransform>()->sizeDelta;
    Vec2 ring = size + Vec2{2, 2} * (kGap + kRing), halo = ring + Vec2{2, 2} * kHalo;
    SceneObject& glow = uiObject(b_, "Glow", highlight, anchor::kCentre, {0, 0}, halo);
    outline(b_, glow, halo, kHalo, pal::kHighlight);
    outline(b_, uiObject(b_, "Ring", glow, anchor::kCentre, {0, 0}, ring), ring, kRing, pal::kGold);
    callout.addComponent<game::OffOnDisable>().OffObj = glow;
}

LevelHud HudBuilder::build(const LevelTable& table) {
    SceneObject& sounds = b_.object("Level Sounds");
    rt::AudioSource& warning = sound(b_, "Time Warning", sounds, "warning", true);
    warning.object().setActive(false);
    tap_ = &sound(b_, "Tutorial Tap", sounds, "click", false);
    click_ = &sound(b_, "Button Click", sounds, "click", false);
    typing_ = &sound(b_, "Typing", sounds, "typing", false);
    out_.levelSounds = &sounds;
    SceneObject& music = b_.object("Music");
    rt::AudioSource& tune = sound(b_, "Tune", music, "level_music", true);
    tune.volume = 0.45f;
    tune.setEnabled(false);  // the objective's typewriter starts it when the clock starts
    out_.music = &tune.object();

    SceneObject& canvas = b_.object("HUD");
    canvas.addComponent<rt::Canvas>();
    canvas.addComponent<rt::RectTransform>().stretch();
    hud_ = &canvas.addComponent<game::HudCameraScript>();
    hud_->click = b_.world().audio().clip("click");
    hud_->timeWarning = warning;
    for (const LevelEntry& level : table.levels) hud_->message.push_back(level.objective);
    out_.hud = hud_;

    mapFrame(canvas);
    clockAndObjective(canvas);
    driving(canvas);
    topButtons(canvas);
    messages(canvas);
    fullMap(canvas);
    // The level's dialogs stand above the tutorial's overlay and the city's map: the back key and the
    // background open them during the tutorial too, and they must be pressable there.
    tutorial(canvas);
    pauseAndExit(canvas);
    hud_->loading = loadingOverlay(b_, canvas, data_);
    loadingScreen(b_, canvas, data_);
    // Over everything while the scene starts; the typewriter takes it away when it starts.
    SceneObject& curtain = edgeToEdge(b_, "Curtain", canvas);
    fill(curtain, Color::black(), false);
    hud_->objectiveText->getComponent<game::Typing>()->Controler = curtain;
    return out_;
}

}  // namespace

LevelHud buildLevelHud(WorldKit& kit, const MenuData& data, const LevelTable& table) {
    return HudBuilder(kit, data).build(table);
}

}  // namespace content
