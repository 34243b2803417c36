// The level's HUD on its canvas: the map in the top-left corner, the clock and the objective at the top,
// the pause and siren buttons at the top right, the driving controls and the speed at the bottom, the
// bay's unloading bar, the warning for a person run over, the pause menu, the exit dialog, the
// first-level tutorial with its indicators on the real elements, the loading overlay and the loading
// screen. What depends on the chosen ambulance is wired by the scene builder afterwards.
#pragma once

namespace rt {
class AudioSource;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Speedometer;
}  // namespace rt

namespace game {
class FullMap;
class HudCameraScript;
class MiniMap;
}  // namespace game

namespace content {

class WorldKit;
struct LevelTable;
struct MenuData;

struct LevelHud {
    game::HudCameraScript* hud = nullptr;
    game::MiniMap* map = nullptr;
    game::FullMap* fullMap = nullptr;
    rt::Text* mapDistance = nullptr;  // the destination's distance, on the map under its pin
    rt::Speedometer* speed = nullptr;
    rt::SceneObject* controls = nullptr;  // the driving controls: hidden (alpha 0) until the intro ends
    rt::CanvasGroup* controlsGroup = nullptr;
    rt::SceneObject* hurdles = nullptr;  // over the controls during the intro
    rt::SceneObject* bayBar = nullptr;
    rt::Image* bayFill = nullptr;
    rt::Text* killText = nullptr;
    rt::SceneObject* sirenButtons = nullptr;  // parent of the siren on and off buttons
    rt::SceneObject* levelSounds = nullptr;   // the sound effects, on while "Sound" is on
    rt::SceneObject* music = nullptr;         // the driving music, on while "Music" is on
};

// `sounds` and `music` are made here too, so the HUD's sources sit where the settings switch them.
LevelHud buildLevelHud(WorldKit& kit, const MenuData& data, const LevelTable& table);

}  // namespace content
