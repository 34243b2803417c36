// Remote settings: values by key, each read with a default that holds until a value has arrived.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace rt {

class Log;

class RemoteSettings {
public:
    // The file in the data folder that the configuration service has left for this run.
    static constexpr const char* kFile = "remote_settings.json";

    // Problems with the file and with values of the wrong kind go to `log`, which must outlive this.
    explicit RemoteSettings(Log& log) : log_(log) {}

    // Takes the values of a JSON object (true/false, whole numbers of 32 bits, numbers, texts) over the
    // ones held. A missing file changes nothing; a damaged one is an error and changes nothing; a value
    // of no kind the game reads is a warning naming it and is left out.
    bool loadFile(const std::string& path);
    // The same from the document's text; `source` names it in the log.
    bool loadText(std::string_view json, const std::string& source);

    // A value of another kind than the one asked for is a warning naming the key (once per key), and
    // the default holds.
    bool getBool(std::string_view key, bool fallback) const;
    int getInt(std::string_view key, int fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;
    void set(std::string key, Value value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    // The value under `key` when it has `kind`; null (after the warning) when it has another.
    const Value* find(std::string_view key, ValueKind kind, std::string_view fallback) const;

    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace rt
