/*
 * Reads sandbox settings from JSON over the ones already in force. The document is walked key by
 * key: top-level keys are either a network, handed to readNetwork and from there to readBehaviour
 * for each ad kind, or a setting of the whole sandbox. Unknown keys are errors at every level, so
 * a typing mistake is reported instead of ignored. Keys that are absent leave their settings as
 * they were.
 */
#include "platform/ads/ad_sandbox_settings.h"

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/json_numbers.h"

namespace rt {

namespace {
using Json = nlohmann::json;

// Thrown by the readers below and caught in parseAdSandboxSettings, which turns it into the error
// text; it does not leave this code.
struct BadSetting {
    std::string reason;
};

// to_string writes six decimals, so 3600 arrives as "3600.000000", loses its zeros to become
// "3600." and then its point. The point also stops the erasing from eating the zeros of the whole
// part.
std::string numberText(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

float number(const Json& j, const std::string& where, float min, float max) {
    if (!j.is_number()) throw BadSetting{where + " must be a number"};
    double v = j.get<double>();
    // Both ends are allowed. Written as a negated range test, it would refuse a NaN too, since
    // every comparison with one is false.
    if (!(v >= min && v <= max))
        throw BadSetting{where + " must be a number from " + numberText(min) + " to " + numberText(max)};
    return static_cast<float>(v);
}

int wholeNumber(const Json& j, const std::string& where, int min, int max) {
    int n = 0;
    if (!jsonWholeNumber(j, min, max, n))
        throw BadSetting{where + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max)};
    return n;
}

bool flag(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw BadSetting{where + " must be true or false"};
    return j.get<bool>();
}

void readBehaviour(const Json& j, const std::string& where, AdBehaviour& b) {
    if (!j.is_object()) throw BadSetting{where + " must be an object"};
    for (const auto& [key, value] : j.items()) {
        std::string at = where + "." + key;
        if (key == "fill") {
            b.fills = flag(value, at);
        } else if (key == "delay") {
            b.delaySeconds = number(value, at, 0, kLongestAdSeconds);
        } else if (key == "result") {
            // The type is tested first because get<std::string>() throws the JSON library's own
            // exception on another type, and the caller catches only BadSetting.
            auto outcome = value.is_string() ? parseAdOutcome(value.get<std::string>()) : std::nullopt;
            if (!outcome) throw BadSetting{at + " must be \"completed\", \"skipped\" or \"failed\""};
            b.outcome = *outcome;
        } else if (key == "rewardEvents") {
            b.rewardEvents = wholeNumber(value, at, 0, kMostRewardEvents);
        } else {
            throw BadSetting{"unknown setting " + at};
        }
    }
}

void readNetwork(const Json& j, AdNetworkId network, AdSandboxSettings& s) {
    std::string where(adNetworkName(network));
    if (!j.is_object()) throw BadSetting{where + " must be an object"};
    for (const auto& [key, value] : j.items()) {
        // "init" is a setting of the network itself, so it is taken out before the key is looked
        // up as an ad kind.
        if (key == "init") {
            s.initialisesOf(network) = flag(value, where + ".init");
            continue;
        }
        auto kind = parseAdKind(key);
        if (!kind || !adNetworkOffers(network, *kind))
            throw BadSetting{where + " has no ad kind \"" + key + "\""};
        readBehaviour(value, where + "." + key, s.of(network, *kind));
    }
}
}  // namespace

bool parseAdSandboxSettings(const std::string& json, AdSandboxSettings& settings, std::string& error) {
    std::optional<Json> parsed = parseJson(json, error);
    if (!parsed) return false;
    const Json& doc = *parsed;
    if (!doc.is_object()) {
        error = "the document must be an object";
        return false;
    }
    // All changes go to a copy that replaces `settings` only after the whole document has been
    // read. A bad value in the last key therefore also drops the good ones before it.
    AdSandboxSettings s = settings;
    try {
        for (const auto& [key, value] : doc.items()) {
            if (auto network = parseAdNetwork(key)) {
                readNetwork(value, *network, s);
            } else if (key == "initSeconds") {
                s.initSeconds = number(value, key, 0, kLongestAdSeconds);
            } else if (key == "fullScreenSeconds") {
                s.fullScreenSeconds = number(value, key, 0, kLongestAdSeconds);
            } else if (key == "playerCloses") {
                s.playerCloses = flag(value, key);
            } else if (key == "rewardAmount") {
                s.rewardAmount = number(value, key, 0, kLargestRewardAmount);
            } else if (key == "rewardType") {
                if (!value.is_string()) throw BadSetting{"rewardType must be a text"};
                s.rewardType = value.get<std::string>();
            } else {
                throw BadSetting{"unknown setting " + key};
            }
        }
    } catch (const BadSetting& bad) {
        error = bad.reason;
        return false;
    }
    settings = s;
    return true;
}

bool loadAdSandboxSettings(const std::string& path, AdSandboxSettings& settings, std::string& error) {
    // Callers tell a missing file from a bad one by whether `error` is empty, so text left from an
    // earlier call must go.
    error.clear();
    FileRead file = readSmallFile(path);
    if (file.missing()) return false;
    if (!file.read()) {
        error = file.problem;
        return false;
    }
    return parseAdSandboxSettings(file.text, settings, error);
}

}  // namespace rt
