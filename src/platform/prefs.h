// Preferences: int, float and string values by key, each read with a default. Every write is durable
// against a crash of the game when the call returns, and against a power cut once the store has been
// synced (at each scene change). SqlitePrefs keeps them in one SQLite file (WAL); MemoryPrefs is for
// tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace rt {

class Log;

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
    // A write of the value the key already holds changes nothing and costs nothing.
    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Every key with its value (an int, a float or a text), by key: the stored state a run starts from.
    virtual std::vector<std::pair<std::string, Value>> entries() const = 0;

    // Puts every write so far on the disk itself, safe from a power cut, and folds the log into the
    // file. The runtime calls it at each scene change, where a loading screen hides its cost. False when
    // something is still not on the disk (a read-only store, a busy or full disk); the log says why.
    virtual bool sync() { return true; }
    // The store read its saved values but cannot keep new ones: this run's writes last for the run only.
    virtual bool readOnly() const { return false; }
    // Called with false when a write fails to reach the store, after writes that did (the first
    // failure of a run included), and with true once everything that failed is saved after all.
    using SavingListener = std::function<void(bool saving)>;
    void onSaving(SavingListener listener) { savingListener_ = std::move(listener); }

protected:
    void tellSaving(bool saving) const {
        if (savingListener_) savingListener_(saving);
    }

private:
    SavingListener savingListener_;
};

std::unique_ptr<Prefs> makeMemoryPrefs();

// Opens (or creates) the store at `path`. Only a file that is not a valid store is moved aside beside
// itself, with an error in `log`, and the store starts fresh (a link to nothing, such as a drive not
// mounted yet, is left alone: the run plays from memory, readOnly()); rows that cannot be used are left out,
// each named in the log, and the others kept. A valid store that cannot be written is not touched:
// its values are read, writes last for the run (readOnly()), and the log says so once. Returns null
// when there is no store to read and none can be made; the reason goes to `log`. `log` must outlive
// the store: a write that fails is reported there.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log);

}  // namespace rt
