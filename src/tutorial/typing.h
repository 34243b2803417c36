// Typing: the level objective on the HUD types itself out a growing prefix at a time, stays for two
// seconds, then closes its panel and starts the level clock (HudCameraScript.GameStart).
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "tutorial/typewriter_text.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class Typing final : public rt::Component {
    RT_CLASS(Typing)
public:
    static void describe(rt::Describer<Typing>& d);

    std::string message = "Hello World";
    rt::Ref<rt::Text> textComp;
    float startdelay = 2;
    float typingDelay = 0.01f;
    rt::Ref<rt::SceneObject> Controler;
    rt::Ref<rt::SceneObject> _audio;

    void awake() override;
    void start() override;

    // Types `msg` after `startTime` seconds; a call while another message types does not stop it.
    void Typer(std::string msg, float startTime);

private:
    rt::Routine TypeIn();
    rt::Routine clearText();
};

}  // namespace game
