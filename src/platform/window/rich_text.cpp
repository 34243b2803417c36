/*
 * Splits marked-up text into runs of one style in a single pass from left to right. Open colour
 * and size tags are kept on stacks and bold as a depth, so closing a tag brings back what was in
 * force outside it. Text between tags goes through append, which joins it to the run before when
 * the style is equal. Tags that fail to parse go the same way, as plain text.
 */
#include "platform/window/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/float_chars.h"

namespace rt {

namespace {

constexpr std::array<std::pair<std::string_view, Color>, 10> kNamedColors{{
    {"white", Color::white()},
    {"black", Color::black()},
    {"red", Color::red()},
    {"green", Color::rgb(0, 128, 0)},
    {"blue", Color::rgb(0, 0, 255)},
    {"yellow", Color::rgb(255, 235, 4)},
    {"orange", Color::rgb(255, 165, 0)},
    {"grey", Color::rgb(128, 128, 128)},
    {"gray", Color::rgb(128, 128, 128)},
    {"cyan", Color::rgb(0, 255, 255)},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Empty pieces are dropped, so two tags side by side leave no empty run between them.
void append(std::vector<TextRun>& runs, std::string_view text, const TextStyle& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), style});
    }
}

}  // namespace

bool parseTagColor(std::string_view value, Color& out) {
    value = unquote(value);
    if (!value.empty() && value[0] == '#' && (value.size() == 7 || value.size() == 9)) {
        int channels[4] = {0, 0, 0, 255};
        // Each step reads the two digits after i: in "#ff8000" i = 0, 2 and 4 give 255, 128 and 0,
        // and alpha keeps its 255. Nine characters add a step at i = 6 for alpha.
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
            int hi = hexDigit(value[i + 1]), lo = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            channels[i / 2] = hi * 16 + lo;
        }
        out = Color::rgb(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }
    // Names match exactly, so "Red" is refused; out is left untouched on failure.
    for (const auto& [name, color] : kNamedColors)
        if (value == name) return out = color, true;
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    // Worked out afresh at each append, so it reflects the tags open at that point. Bold from the
    // base style cannot be switched off by a tag.
    auto style = [&] {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = base.bold || bold > 0;
        return s;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(runs, text.substr(i), style());
            break;
        }
        append(runs, text.substr(i, open - i), style());
        size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            append(runs, text.substr(open), style());
            break;
        }
        // In "a<<b>c" the first tag read is "<b", which is unknown, so one '<' is kept as text.
        // The search then resumes at the second '<' and finds a real "b": the runs are "a<" and a
        // bold "c".
        std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        if (tag == "b") {
            ++bold;
        } else if (tag == "/b" && bold > 0) {
            --bold;
        } else if (tag == "/color" && !colors.empty()) {
            colors.pop_back();
        } else if (tag == "/size" && !sizes.empty()) {
            sizes.pop_back();
        } else if (tag.starts_with("color=")) {
            Color c;
            known = parseTagColor(tag.substr(6), c);
            if (known) colors.push_back(c);
        } else if (tag.starts_with("size=")) {
            std::string_view v = unquote(tag.substr(5));
            float size = 0;
            auto [end, ec] = floatFromChars(v.data(), v.data() + v.size(), size);
            // The whole value must be a number, so "24px" is refused; the range also keeps out
            // zero, negatives, infinity and NaN.
            known = ec == std::errc() && end == v.data() + v.size() && size > 0 && size <= 1000;
            if (known) sizes.push_back(size);
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Shown as written: only the '<' is consumed here, so a real tag right after still counts.
            append(runs, text.substr(open, 1), style());
            i = open + 1;
        }
    }
    return runs;
}

}  // namespace rt
