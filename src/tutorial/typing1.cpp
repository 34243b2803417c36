/*
 * Types one message at a time: a new `Typer` call replaces the stored message and delay, and
 * restarts the typing routine from its initial wait.
 */
#include "tutorial/typing1.h"

#include "platform/scene_object.h"
#include "platform/ui.h"
#include "tutorial/typewriter_text.h"

namespace game {

namespace {
constexpr float kStaySeconds = 7.0f;
}  // namespace

void Typing1::describe(rt::Describer<Typing1>& d) {
    d.base<rt::Component>()
        .field("message", &Typing1::message)
        .field("textComp", &Typing1::textComp)
        .field("startdelay", &Typing1::startdelay)
        .field("typingDelay", &Typing1::typingDelay)
        .method("Typer", &Typing1::Typer)
        .routine("TypeIn", &Typing1::TypeIn)
        .routine("clearText", &Typing1::clearText);
}

void Typing1::awake() {
    textComp = getComponent<rt::Text>();
}

void Typing1::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    // The stop must come before the start; two routines running together would write their own
    // prefixes to the same label in turn.
    stopRoutine(&Typing1::TypeIn);
    startRoutine(&Typing1::TypeIn);
}

rt::Routine Typing1::TypeIn() {
    co_await typePrefixes(textComp, message, startdelay, typingDelay);
    startRoutine(&Typing1::clearText);
}

// Waits and ends without touching the label or any other object.
rt::Routine Typing1::clearText() {
    co_await rt::seconds(kStaySeconds);
    stopRoutine(&Typing1::clearText);
}

}  // namespace game
