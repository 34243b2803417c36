// The panels the main menus share: settings, the privacy policy and the exit question. Each is built
// inactive, and its buttons call the handlers of the menu that owns it.
#pragma once

#include <string>

#include "content/menu_widgets.h"

namespace rt {
class AudioSource;
class Component;
class SceneBuilder;
class SceneObject;
}  // namespace rt

namespace content {

struct MenuData;

// Graphics level, steering scheme, sound and music, previewed at once by the settings screen
// (GameSettingsManager) on the panel's root; cancel drops the changes, save stores them, and both then
// close the panel through `close`, as its close button does. Returns the root.
rt::SceneObject& settingsPanel(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data,
                               rt::AudioSource& sound, rt::AudioSource& music, rt::Component& menu,
                               const std::string& close);

// The policy's text and an accept button.
Panel privacyPanel(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data, rt::Component& menu,
                   const std::string& accept);

// Whether to quit, with no and yes.
Panel exitPanel(rt::SceneBuilder& b, rt::SceneObject& canvas, const MenuData& data, rt::Component& menu,
                const std::string& no, const std::string& yes);

}  // namespace content
