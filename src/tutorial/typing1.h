// Typing1: the level description on the level selection screen, typed a growing prefix at a time. It
// stays on the label.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class Text;
}  // namespace rt

namespace game {

class Typing1 final : public rt::Component {
    RT_CLASS(Typing1)
public:
    static void describe(rt::Describer<Typing1>& d);

    std::string message = "Hello World";
    rt::Ref<rt::Text> textComp;
    float startdelay = 2;
    float typingDelay = 0.001f;

    void awake() override;

    // Types `msg` after `startTime` seconds. A description still typing is dropped first: the label
    // always ends on the description of the level chosen last.
    void Typer(std::string msg, float startTime);

private:
    rt::Routine TypeIn();
    rt::Routine clearText();
};

}  // namespace game
