#include "platform/remote_settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace rt {

bool RemoteSettings::loadFile(const std::string& path, Log& log) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        log.error("Remote settings " + path + " are not a JSON object; the defaults hold");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_boolean())
            values_[key] = value.get<bool>();
        else if (value.is_number_integer())
            values_[key] = value.get<int>();
        else if (value.is_number())
            values_[key] = value.get<float>();
        else if (value.is_string())
            values_[key] = value.get<std::string>();
        else
            log.warning("Remote setting \"" + key + "\" has a value of no known kind; it is left out");
    }
    log.info("Remote settings read from " + path);
    return true;
}

bool RemoteSettings::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind() == ValueKind::Bool ? it->second.asBool() : fallback;
}

int RemoteSettings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind() == ValueKind::Int ? it->second.asInt() : fallback;
}

std::string RemoteSettings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind() == ValueKind::String ? it->second.asString()
                                                                         : std::string(fallback);
}

}  // namespace rt
