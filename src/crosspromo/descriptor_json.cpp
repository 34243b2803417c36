/*
 * Reads descriptor text for both promotions. `readDescriptor` in the header runs `parseDocument`
 * first and turns its exceptions into an empty result; the other readers answer missing or odd
 * values with 0, an empty list or empty text.
 */
#include "crosspromo/descriptor_json.h"

#include <charconv>
#include <cstdint>

namespace game::promo {

nlohmann::json parseDocument(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the descriptor is not a JSON object");
    return document;
}

int readVersion(const nlohmann::json& document) {
    auto it = document.find(KEY_VERSION);
    if (it == document.end()) return 0;
    // A number and the same number written as a string read alike; anything else is 0.
    std::string text = it->is_string() ? it->get<std::string>() : it->is_number_integer() ? it->dump() : "";
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" gives 12, while "12a", "1.5" or a value beyond 32 bits
    // gives 0.
    return ec == std::errc() && ptr == end && !text.empty() ? value : 0;
}

const nlohmann::json& androidList(const nlohmann::json& document) {
    // Static because a reference to it is returned.
    static const nlohmann::json kNone = nlohmann::json::array();
    auto it = document.find(std::string(KEY_APPLIST) + std::string(KEY_ANDROID));
    return it != document.end() && it->is_array() ? *it : kNone;
}

std::string readText(const nlohmann::json& app, std::string_view key) {
    if (!app.is_object()) return {};
    auto it = app.find(key);
    if (it == app.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace game::promo
