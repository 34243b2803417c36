/*
 * Reads the ad networks' identifiers from a JSON file and holds the set of them that the game's
 * component carries. The loader reports each problem to the log and still returns a config, so a
 * caller learns of a bad file from the log, not from the result. Loading does not touch the
 * component, whose shared instance is claimed when it awakes.
 */
#include "ads/ad_ids.h"

#include <nlohmann/json.hpp>

#include "ads/singleton.h"
#include "platform/files.h"
#include "platform/json_document.h"
#include "platform/log.h"

namespace game {

rt::Ref<AdIds> AdIds::_instance;

void AdIds::describe(rt::Describer<AdIds>& d) {
    d.base<rt::Component>()
        .field("_instance", &AdIds::_instance)
        .field("MainNetAppId", &AdIds::MainNetAppId)
        .field("MainNetBannerId", &AdIds::MainNetBannerId)
        .field("MainNetInterstitialId", &AdIds::MainNetInterstitialId)
        .field("MainNetRewardedVideoId", &AdIds::MainNetRewardedVideoId)
        .field("VideoNetGameId", &AdIds::VideoNetGameId);
}

void AdIds::awake() {
    claimInstance(_instance, *this);
}

AdIdConfig loadAdIdConfig(const std::string& path, rt::Log& log) {
    AdIdConfig config;
    rt::FileRead file = rt::readSmallFile(path);
    if (!file.read()) {
        log.error("Ad identifier configuration " + path +
                  (file.missing() ? " is missing" : " " + file.problem) + "; no ad network will have ads");
        return config;
    }
    std::string why;
    // Text that fails to parse becomes a JSON null, so the object check below refuses it along
    // with valid JSON of another kind, such as [1].
    nlohmann::json doc = rt::parseJson(file.text, why).value_or(nlohmann::json());
    if (!doc.is_object()) {
        log.error("Ad identifier configuration " + path +
                  " is not a JSON object; no ad network will have ads" +
                  (why.empty() ? "" : " (" + why + ")"));
        return config;
    }
    struct Entry {
        const char* key;
        // A pointer to member lets one loop fill every identifier: a new one needs a row in the
        // table, not another branch.
        std::string AdIdConfig::*field;
        const char* network;
    };
    static constexpr Entry kEntries[] = {
        {"MainNetAppId", &AdIdConfig::MainNetAppId, "MainAdNetwork"},
        {"MainNetBannerId", &AdIdConfig::MainNetBannerId, "the MainAdNetwork banner"},
        {"MainNetInterstitialId", &AdIdConfig::MainNetInterstitialId, "the MainAdNetwork interstitial"},
        {"MainNetRewardedVideoId", &AdIdConfig::MainNetRewardedVideoId, "the MainAdNetwork rewarded video"},
        {"VideoNetGameId", &AdIdConfig::VideoNetGameId, "VideoAdNetwork"},
        {"BackupNetSdkKey", &AdIdConfig::BackupNetSdkKey, "BackupAdNetwork"},
    };
    for (const Entry& e : kEntries) {
        auto it = doc.find(e.key);
        // An empty string or a value of another type counts as missing: an unquoted 1234 is logged
        // and the field keeps its default, while the other identifiers still load.
        if (it != doc.end() && it->is_string() && !it->get<std::string>().empty()) {
            config.*e.field = it->get<std::string>();
        } else {
            log.error(std::string("Ad identifier \"") + e.key + "\" is missing from " + path + "; " +
                      e.network + " will have no ads");
        }
    }
    // Leaving this key out is not an error. Only a real boolean changes the setting: "false" in
    // quotes, or 0, is logged and ignored.
    if (auto it = doc.find("VideoNetTestMode"); it != doc.end()) {
        if (it->is_boolean())
            config.VideoNetTestMode = it->get<bool>();
        else
            log.error("Ad setting \"VideoNetTestMode\" in " + path +
                      " must be true or false; test mode stays on");
    }
    return config;
}

}  // namespace game
