// Remote settings: values by key, each read with a default that holds until a value has arrived.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace rt {

class Log;

class RemoteSettings {
public:
    // The file in the data folder that the configuration service has left for this run.
    static constexpr const char* kFile = "remote_settings.json";

    // Takes the values of a JSON object (true/false, whole numbers, numbers, texts) over the ones
    // held. A missing file changes nothing; a damaged one is an error in `log` and changes nothing.
    bool loadFile(const std::string& path, Log& log);

    bool getBool(std::string_view key, bool fallback) const;
    int getInt(std::string_view key, int fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    void set(std::string key, Value value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.find(std::string(key)) != values_.end(); }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace rt
