// Preferences: int, float and string values by key, each read with a default. Every write is durable
// when the call returns. SqlitePrefs keeps them in one SQLite file (WAL); MemoryPrefs is for tests.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace rt {

class Log;

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Puts every write so far on the disk itself, where a power cut keeps it (a write alone survives a
    // crash of the game, not of the device). False when the store could not; the reason is in the log.
    virtual bool sync() { return true; }
};

std::unique_ptr<Prefs> makeMemoryPrefs();

// Opens (or creates) the store at `path`. A damaged file is moved aside beside itself with an error in
// `log`, and the store starts fresh. Returns null only when the file cannot be created at all; the
// reason goes to `log`. `log` must outlive the store: a write that fails is reported there.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log);

}  // namespace rt
