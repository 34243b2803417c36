// Typing: the level objective on the HUD types itself out a growing prefix at a time, stays for two
// seconds, then closes its panel and starts the level clock (HudCameraScript.GameStart).
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

inline bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `characters` characters of UTF-8 text (a character is never cut in half).
inline std::string_view textPrefix(std::string_view text, size_t characters) {
    size_t end = 0;
    for (size_t n = 0; n < characters && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && isContinuationByte(text[end])) ++end;
    }
    return text.substr(0, end);
}

// The number of characters (code points) in UTF-8 text.
inline size_t textLength(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += !isContinuationByte(c);
    return n;
}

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
