/*
 * Works as two routines in a row: `Typer` stores the message and delay and starts `TypeIn`, which
 * starts `clearText` once the whole text is shown.
 */
#include "tutorial/typing.h"

#include "level/hud_camera_script.h"
#include "platform/audio.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

namespace {
constexpr float kShowSeconds = 2.0f;
}  // namespace

void Typing::describe(rt::Describer<Typing>& d) {
    d.base<rt::Component>()
        .field("message", &Typing::message)
        .field("textComp", &Typing::textComp)
        .field("startdelay", &Typing::startdelay)
        .field("typingDelay", &Typing::typingDelay)
        .field("Controler", &Typing::Controler)
        .field("_audio", &Typing::_audio)
        .method("Typer", &Typing::Typer)
        .routine("TypeIn", &Typing::TypeIn)
        .routine("clearText", &Typing::clearText);
}

// Replaces whatever the described field held with the label on this same object.
void Typing::awake() {
    textComp = getComponent<rt::Text>();
}

void Typing::start() {
    // None of the routines below switches it on again.
    Controler->setActive(false);
}

void Typing::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    startRoutine(&Typing::TypeIn);
}

rt::Routine Typing::TypeIn() {
    // Each routine types the message it was started with, even if a later call replaces `message`.
    co_await typePrefixes(textComp, message, startdelay, typingDelay);
    startRoutine(&Typing::clearText);
}

rt::Routine Typing::clearText() {
    co_await rt::seconds(kShowSeconds);
    // After the wait nothing suspends again, so all the remaining steps run in one go. An object
    // without a parent skips only the closing of the panel.
    if (rt::SceneObject* panel = object().parent()) panel->setActive(false);
    HudCameraScript::instance->GameStart = true;
    rt::AudioSource* source = _audio->getComponent<rt::AudioSource>();
    // `GameStart` is already set by the time this is checked.
    RT_CHECK(source, "Typing._audio carries no audio source");
    source->setEnabled(true);
    textComp->text.clear();
    stopRoutine(&Typing::clearText);
}

}  // namespace game
