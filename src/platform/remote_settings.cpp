#include "platform/remote_settings.h"

namespace rt {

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
