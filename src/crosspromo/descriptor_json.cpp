/*
 * Turns the text of a promotion descriptor into values the readers can use. parseDocument comes
 * first and throws on bad text; the other readers fall back to 0, an empty list or an empty
 * string, so a missing field does not refuse a descriptor.
 */
#include "crosspromo/descriptor_json.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "platform/json_document.h"

namespace game::promo {

nlohmann::json parseDocument(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> document = rt::parseJson(text, error);
    if (!document) throw std::runtime_error(error);
    if (!document->is_object()) throw std::runtime_error("not a JSON object");
    return std::move(*document);
}

int readVersion(const nlohmann::json& document) {
    auto it = document.find(KEY_VERSION);
    if (it == document.end()) return 0;
    // A number and the same number written as a string read alike; anything else is 0.
    std::string text = it->is_string() ? it->get<std::string>() : it->is_number_integer() ? it->dump() : "";
    // The whole text must be the number: "12" gives 12, while "12a", "1.5" or a value past 32 bits
    // gives 0.
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() ? value : 0;
}

const nlohmann::json& androidList(const nlohmann::json& document) {
    // Static, so the returned reference outlives the call; a list that is found lives in
    // `document`, which must outlast its use.
    static const nlohmann::json kNone = nlohmann::json::array();
    auto it = document.find(std::string(KEY_APPLIST) + std::string(KEY_ANDROID));
    return it != document.end() && it->is_array() ? *it : kNone;
}

std::string shortText(std::string text, size_t maxCharacters) {
    // Characters are counted by their first byte: UTF-8 continuation bytes are 10xxxxxx.
    size_t characters = 0, cut = std::string::npos, i = 0;
    // With a maximum of 4, "abcd" runs to its end and stays whole; "abcdef" sets `cut` at 3, stops
    // at the fifth character and becomes "abc…".
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
        if (characters == maxCharacters - 1) cut = i;  // where the ellipsis goes, should one be needed
        if (characters == maxCharacters) break;
        ++characters;
    }
    if (i == text.size() || maxCharacters == 0) return maxCharacters == 0 ? std::string() : text;
    text.resize(cut);
    return text + "\u2026";
}

std::string readText(const nlohmann::json& app, std::string_view key) {
    if (!app.is_object()) return {};
    auto it = app.find(key);
    if (it == app.end() || it->is_null()) return {};
    // A value that is not a string comes back as its JSON text, so 42 reads as "42".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace game::promo
