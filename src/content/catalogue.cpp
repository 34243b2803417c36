#include "content/catalogue.h"

#include "platform/audio.h"
#include "platform/describe.h"
#include "platform/scenes.h"
#include "platform/scene_object.h"
#include "platform/ui.h"

namespace content {

void addScenes(rt::Scenes&) {}

void registerClasses(rt::ClassRegistry& classes) {
    classes.add<rt::SceneObject>();
    classes.add<rt::AudioSource>();
    classes.add<rt::RectTransform>();
    classes.add<rt::Canvas>();
    classes.add<rt::CanvasGroup>();
    classes.add<rt::Text>();
    classes.add<rt::RichText>();
    classes.add<rt::Image>();
    classes.add<rt::Slider>();
    classes.add<rt::Button>();
    classes.add<rt::SpriteRenderer>();
    classes.add<rt::ScreenTexture>();
}

}  // namespace content
