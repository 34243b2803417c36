/*
 * Turns a JSON object into typed values held by key, and answers reads from them with a default
 * when no value of the right kind is held. Text from a file or from the caller goes through one
 * parse, and the entries that convert are merged over those already held. The getters share one
 * lookup that demands the exact kind and logs a mismatch. Loading again replaces only the keys it
 * brings: after {"a":1}, loading {"b":2} leaves both.
 */
#include "platform/remote_settings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/json_numbers.h"
#include "platform/log.h"

namespace rt {

namespace {

const char* kindText(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "a whole number";
        case ValueKind::Float:
            return "a number";
        case ValueKind::String:
            return "a text";
        default:
            return "a value of no kind the game reads";
    }
}

// The value the game can use, or a reason why it cannot: a number the game's 32-bit types cannot hold
// is refused rather than wrapped or rounded to something else.
Value fromJson(const nlohmann::json& value, std::string& problem) {
    if (value.is_boolean()) return value.get<bool>();
    // Must come before the is_number() test, which also holds for integers: 2147483648 would
    // otherwise pass as a float instead of being refused.
    if (value.is_number_integer()) {
        int n = 0;
        if (jsonWholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
            return n;
        problem = "a whole number beyond 32 bits";
        return {};
    }
    if (value.is_number()) {
        double d = value.get<double>();
        // Checked before the cast, since converting a double outside float's range is undefined;
        // 1e39 is refused, while 0.1 becomes the nearest float.
        if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()))
            return static_cast<float>(d);
        problem = "a number beyond the range of the game's numbers";
        return {};
    }
    if (value.is_string()) return value.get<std::string>();
    problem = "a value of no known kind";
    return {};
}

}  // namespace

bool RemoteSettings::loadFile(const std::string& path) {
    FileRead file = readSmallFile(path);
    if (file.missing()) return false;
    if (!file.read()) {
        log_.error("Remote settings " + path + " " + file.problem + "; the defaults hold");
        return false;
    }
    return loadText(file.text, path);
}

bool RemoteSettings::loadText(std::string_view json, const std::string& source) {
    std::string why;
    std::optional<nlohmann::json> parsed = parseJson(json, why);
    if (!parsed || !parsed->is_object()) {
        log_.error("Remote settings " + source + " are not a JSON object" +
                   (why.empty() ? "" : " (" + why + ")") + "; the defaults hold");
        return false;
    }
    const nlohmann::json& doc = *parsed;
    for (const auto& [key, value] : doc.items()) {
        std::string problem;
        Value v = fromJson(value, problem);
        // An empty problem is the only sign of success, so it starts fresh for each entry. A
        // refused entry leaves the key's earlier value in place, and the loop goes on.
        if (problem.empty()) {
            values_[key] = std::move(v);
        } else {
            log_.warning("Remote setting \"" + key + "\" in " + source + " is " + problem +
                         "; it is left out");
        }
    }
    log_.info("Remote settings read from " + source);
    return true;
}

// No conversion between kinds: a stored 3 read as a text gives null. `fallback` is only wording
// for the warning. The pointer leads into values_, so the getters copy from it at once.
const Value* RemoteSettings::find(std::string_view key, ValueKind kind, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (it->second.kind() == kind) return &it->second;
    // insert() reports true only the first time, so a key read every frame warns once, even if a
    // later load changes its value.
    if (warned_.insert(std::string(key)).second)
        log_.warning("Remote setting \"" + std::string(key) + "\" is " + it->second.describe() + ", not " +
                     kindText(kind) + "; the default " + std::string(fallback) + " holds");
    return nullptr;
}

bool RemoteSettings::getBool(std::string_view key, bool fallback) const {
    const Value* v = find(key, ValueKind::Bool, fallback ? "true" : "false");
    return v ? v->asBool() : fallback;
}

int RemoteSettings::getInt(std::string_view key, int fallback) const {
    const Value* v = find(key, ValueKind::Int, std::to_string(fallback));
    return v ? v->asInt() : fallback;
}

std::string RemoteSettings::getString(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key, ValueKind::String, "\"" + std::string(fallback) + "\"");
    return v ? v->asString() : std::string(fallback);
}

}  // namespace rt
