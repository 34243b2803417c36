// Rich-text tags: <color=#rrggbb> (or #rrggbbaa, or a colour name), <size=N> and <b>, each closed by
// its </...> tag and nestable. A tag that is not one of these, or is malformed, stays in the text as
// written, so a typo shows on screen instead of swallowing words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rt {

struct TextStyle {
    Color color = Color::white();
    float size = 32;
    bool bold = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs of text in order; neighbouring runs of the same style are merged.
std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

// A colour as a tag writes it: "#rrggbb", "#rrggbbaa" or one of a few names.
bool parseTagColor(std::string_view value, Color& out);

}  // namespace rt
