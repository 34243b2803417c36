/*
 * Turns a script line into words, words into values, and text back into a form fit to show or
 * quote. splitWords() records whether each word was quoted, and the later steps depend on that
 * flag: a quoted `12` stays text, a bare one becomes a number. Whatever cannot be read is thrown
 * as a ScriptError.
 */
#include "platform/scenario/words.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/float_chars.h"

namespace rt::scenario {

// The reverse of what splitWords() does inside quotes: `a"b` becomes `"a\"b"` and reads back as
// `a"b`.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Unsigned, so bytes from 0x80 up do not compare as negative and pass through unchanged, which
    // keeps UTF-8 text whole. A newline, 0x0a, comes out as `\x0a`.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Word::source() const {
    return quoted ? quote(text) : text;
}

std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Word w{"", true};
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                // A backslash escapes only a quote or another backslash; before anything else it
                // is kept, so `\n` stays two characters.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w.text += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w.text += line[i];
                }
            }
            if (!closed) throw ScriptError("a quoted text is not closed");
            // `"a"b` is refused rather than split in two, while a comment may follow the closing
            // quote directly.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                throw ScriptError("a quoted text runs into the next word; put a space after it");
            words.push_back(std::move(w));
        } else {
            // A `#` ends a bare word even without a space: `a#b` gives `a`, and the next pass
            // stops at the comment.
            size_t end = line.find_first_of(" \t\r\"#", i);
            if (end == std::string_view::npos) end = line.size();
            if (end < line.size() && line[end] == '"')
                throw ScriptError("a quote inside a word; quote the whole text");
            words.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return words;
}

namespace {

bool parseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Checked before the range, so `99999999999.5` is left for parseNumber(), while `99999999999`
    // is wholly digits and throws instead of quietly becoming a float.
    if (end != text.data() + text.size()) return false;
    if (ec == std::errc::result_out_of_range)
        throw ScriptError("the number " + std::string(text) + " is too large");
    return ec == std::errc();
}

// Refuses trailing characters, a leading plus, and infinities and NaN, so callers can compare the
// result without further care.
bool parseNumber(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

Value parseValue(const Word& word) {
    if (word.quoted) return word.text;
    const std::string& t = word.text;
    if (t == "true") return true;
    if (t == "false") return false;
    if (t == "none") return Value();
    int i = 0;
    // Integers are tried before floats, so `1` is an Int and `1.0` a Float.
    if (parseInt(t, i)) return i;
    double d = 0;
    if (parseNumber(t, d)) {
        if (std::fabs(d) > 3.4e38) throw ScriptError("the number " + t + " is too large");
        return d;
    }
    // For `1,2,3` the commas are at 1 and 3, which cuts out `1`, `2` and `3`. A further comma
    // would end up in the last part and make it fail as a number.
    if (size_t a = t.find(','); a != std::string::npos) {
        size_t b = t.find(',', a + 1);
        double x = 0, y = 0, z = 0;
        if (b != std::string::npos && parseNumber(std::string_view(t).substr(0, a), x) &&
            parseNumber(std::string_view(t).substr(a + 1, b - a - 1), y) &&
            parseNumber(std::string_view(t).substr(b + 1), z))
            return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    throw ScriptError("\"" + t + "\" is not a value (a number, true, false, none, x,y,z or a quoted text)");
}

double parseSeconds(const Word& word) {
    double s = 0;
    if (word.quoted || !parseNumber(word.text, s) || s < 0)
        throw ScriptError("\"" + word.text + "\" is not a number of seconds");
    // The limit itself is allowed: 3600 passes, 3600.5 does not.
    if (s > kMaxSeconds)
        throw ScriptError(word.text + " seconds is more than the " + std::to_string(int(kMaxSeconds)) +
                          " a script may play at once");
    return s;
}

}  // namespace rt::scenario
