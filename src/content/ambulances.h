// The six ambulances of the vehicle selection, in the level: each a vehicle from the vehicle facility
// in its own paint and tuning, tagged "Player", with the rescue mission's controller, rear doors that
// open and close, a roof light bar, its siren, the guidance arrow over its roof, dents, and its mark on
// the map. All built inactive: the HUD switches on the one the player chose.
#pragma once

#include <vector>

namespace rt {
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace rt

namespace game {
class RayCastController;
}

namespace content {

class WorldKit;
struct MenuData;

struct AmbulanceWiring {
    rt::SceneObject* drivingCamera = nullptr;
    rt::SceneObject* loadingBar = nullptr;
    rt::Image* loadingImage = nullptr;
    rt::Text* killText = nullptr;
    rt::SceneObject* controls = nullptr;      // switched off when a person is run over
    rt::SceneObject* arrowTargets = nullptr;  // the chosen level's gates; none: no arrow
};

struct Ambulance {
    rt::SceneObject* root = nullptr;
    game::RayCastController* mission = nullptr;
    rt::SceneObject* speaker = nullptr;  // the siren's parent: off while paused
    rt::AudioSource* siren = nullptr;    // its object starts inactive; switching it on starts the siren
};

std::vector<Ambulance> buildAmbulances(WorldKit& kit, const MenuData& data, const AmbulanceWiring& wiring);

}  // namespace content
