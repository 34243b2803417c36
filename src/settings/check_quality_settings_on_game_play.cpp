/*
 * Reads the stored preferences, without writing them, and pushes them onto the level's sound
 * object, music object and light. The work sits in CheckSettings, which start calls and which can
 * also be called by name to apply changed preferences.
 */
#include "settings/check_quality_settings_on_game_play.h"

#include "platform/world.h"
#include "progress/keys.h"

namespace game {

// Static, so it outlives a scene; it reads as none once its component is destroyed.
rt::Ref<CheckQualitySettingsOnGamePlay> CheckQualitySettingsOnGamePlay::instance;

void CheckQualitySettingsOnGamePlay::describe(rt::Describer<CheckQualitySettingsOnGamePlay>& d) {
    d.base<rt::Component>()
        .field("instance", &CheckQualitySettingsOnGamePlay::instance)
        .field("directionalLight", &CheckQualitySettingsOnGamePlay::directionalLight)
        .field("soundSource", &CheckQualitySettingsOnGamePlay::soundSource)
        .field("musicSource", &CheckQualitySettingsOnGamePlay::musicSource)
        .method("CheckSettings", &CheckQualitySettingsOnGamePlay::CheckSettings);
}

void CheckQualitySettingsOnGamePlay::start() {
    instance = this;
    CheckSettings();
}

void CheckQualitySettingsOnGamePlay::CheckSettings() {
    rt::Prefs& prefs = world().prefs();
    // A level left from the pause menu set the listener to 0; every level starts audible.
    world().audio().setListenerVolume(1);
    // 0 is on: a stored 1, or any other number, switches the object off.
    soundSource->setActive(prefs.getInt(key::kSound) == 0);
    musicSource->setActive(prefs.getInt(key::kMusic) == 0);
    int graphics = prefs.getInt(key::kGraphics);
    // A stored 2, or any other number, leaves the light's shadows as they were.
    if (graphics == 0)
        directionalLight->shadows = rt::ShadowMode::Soft;
    else if (graphics == 1)
        directionalLight->shadows = rt::ShadowMode::None;
}

}  // namespace game
