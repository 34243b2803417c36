// How both cross-promotion descriptors are read: the version rule, the Android list, and texts that may
// be missing. Addresses in a descriptor may be relative; they resolve against the descriptor's own
// address, as a browser resolves the links of a page.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace game::promo {

inline constexpr std::string_view KEY_VERSION = "Version";
inline constexpr std::string_view KEY_APPLIST = "AppsList";
inline constexpr std::string_view KEY_ANDROID = "-Android";
inline constexpr std::string_view KEY_IOS = "-iOS";

// The document, when the JSON reader takes it and it is an object; throws, saying why, otherwise.
nlohmann::json parseDocument(std::string_view text);
// "Version" as the text of its value parsed as a 32-bit whole number; 0 when it does not parse.
int readVersion(const nlohmann::json& document);
// The games under "AppsList-Android"; an empty list when there is none.
const nlohmann::json& androidList(const nlohmann::json& document);
// A text of an app object; empty when the key is missing.
std::string readText(const nlohmann::json& app, std::string_view key);
// A text for the screen: at most `maxCharacters` characters (not bytes), the last of a longer one an
// ellipsis.
std::string shortText(std::string text, size_t maxCharacters);

// A whole descriptor: its version and the first `maxGames` games of the Android list, read by `readItem`
// (`listed` tells how many the list has); none, with the reason in `error`, when the text is no
// descriptor or a game cannot be read.
template <class Descriptor, class ReadItem>
std::optional<Descriptor> readDescriptor(std::string_view text, ReadItem readItem, int maxGames,
                                         size_t& listed, std::string& error) {
    try {
        nlohmann::json document = parseDocument(text);
        Descriptor desc;
        desc.Version = readVersion(document);
        const nlohmann::json& list = androidList(document);
        listed = list.size();
        desc.AppsCount = static_cast<int>(std::min(list.size(), static_cast<size_t>(std::max(maxGames, 0))));
        for (int i = 0; i < desc.AppsCount; ++i) desc.Items.push_back(readItem(list[static_cast<size_t>(i)]));
        return desc;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// readDescriptor for a component: a text that is no descriptor is one error line naming `source`, and a
// list longer than `maxGames` one warning, each after the component's log `prefix`.
template <class Descriptor, class ReadItem>
std::optional<Descriptor> readDescriptorReporting(std::string_view text, ReadItem readItem, int maxGames,
                                                  rt::Log& log, std::string_view prefix,
                                                  std::string_view source) {
    std::string why;
    size_t listed = 0;
    auto desc = readDescriptor<Descriptor>(text, readItem, maxGames, listed, why);
    if (!desc) {
        log.error(std::string(prefix) + "Json parse error: " + std::string(source) + " is " + why);
    } else if (listed > desc->Items.size()) {
        log.warning(std::string(prefix) + std::string(source) + " lists " + std::to_string(listed) +
                    " games; only the first " + std::to_string(desc->Items.size()) + " are read");
    }
    return desc;
}

}  // namespace game::promo
