// How both cross-promotion descriptors are read: the version rule, the Android list, and texts that may
// be missing. Addresses in a descriptor may be relative; they resolve against the descriptor's own
// address, as a browser resolves the links of a page.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game::promo {

inline constexpr std::string_view KEY_VERSION = "Version";
inline constexpr std::string_view KEY_APPLIST = "AppsList";
inline constexpr std::string_view KEY_ANDROID = "-Android";
inline constexpr std::string_view KEY_IOS = "-iOS";

// The document, when the JSON reader takes it and it is an object; throws otherwise.
nlohmann::json parseDocument(std::string_view text);
// "Version" as the text of its value parsed as a 32-bit whole number; 0 when it does not parse.
int readVersion(const nlohmann::json& document);
// The games under "AppsList-Android"; an empty list when there is none.
const nlohmann::json& androidList(const nlohmann::json& document);
// A text of an app object; empty when the key is missing.
std::string readText(const nlohmann::json& app, std::string_view key);

}  // namespace game::promo
