// What the typewriters share: UTF-8 text counted in characters, and the routine that types a growing
// prefix of a text onto a label.
#pragma once

#include <string>
#include <string_view>

#include "platform/ref.h"
#include "platform/routine.h"

namespace rt {
class Text;
}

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

// Waits `startDelay` seconds of game time, then shows the first 0, 1, … all characters of `text` on
// `label`, waiting `step` seconds (at least a frame) after each.
rt::Routine typePrefixes(rt::Ref<rt::Text> label, std::string text, float startDelay, float step);

}  // namespace game
