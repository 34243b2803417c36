#include "platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/log.h"
#include "platform/prefs_file.h"
#include "platform/wal_log.h"

namespace rt {

namespace {

using prefs_file::Access;
using prefs_file::Connection;
using prefs_file::OpenError;
using prefs_file::RowNote;
using prefs_file::Value;
using prefs_file::ValueMap;

// A log long enough to be worth folding into the file even inside a scene: about 1 MiB of 1 KiB
// pages, SQLite's own measure. The game's few keys and its deduplicated writes take a long scene to
// get there; a longer log measurably slows every write.
constexpr int kLongestLogFrames = 1000;
// Rows named in the log, of each kind, before the rest are only counted.
constexpr size_t kRowsNamed = 10;

template <class T>
T read(const ValueMap& values, std::string_view key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

// The same kind and the same value; floats bit for bit, so that -0 and 0 differ and a NaN is itself.
bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// The values live in memory; a subclass may also keep each write somewhere.
class MemoryPrefs : public Prefs {
public:
    int getInt(std::string_view key, int fallback) const override { return read(values_, key, fallback); }
    float getFloat(std::string_view key, float fallback) const override {
        return read(values_, key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::string(fallback);
        const std::string* value = std::get_if<std::string>(&it->second);
        return value ? *value : std::string(fallback);
    }
    void setInt(std::string_view key, int value) override { set(key, value); }
    void setFloat(std::string_view key, float value) override { set(key, value); }
    void setString(std::string_view key, std::string_view value) override { set(key, std::string(value)); }
    bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    std::vector<std::pair<std::string, rt::Value>> entries() const override {
        std::vector<std::pair<std::string, rt::Value>> out;
        for (const auto& [key, value] : values_)
            out.emplace_back(key, std::visit([](const auto& v) { return rt::Value(v); }, value));
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }

protected:
    virtual void keep(std::string_view /*key*/, const Value& /*value*/) {}
    // Whether the value in memory is also where keep() puts it; a write that failed is tried again.
    virtual bool kept(std::string_view /*key*/) const { return true; }
    ValueMap values_;

private:
    void set(std::string_view key, Value value) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            it = values_.emplace(std::string(key), std::move(value)).first;
        } else if (sameValue(it->second, value) && kept(key)) {
            return;  // the bay writes the same value on every physics step
        } else {
            it->second = std::move(value);
        }
        keep(key, it->second);
    }
};

// A store that keeps nothing: its values last for the run.
class UnsavedPrefs final : public MemoryPrefs {
public:
    bool sync() override { return false; }
    bool readOnly() const override { return true; }
};

class SqlitePrefs final : public MemoryPrefs {
public:
    SqlitePrefs(std::string path, Log& log) : path_(std::move(path)), log_(log) {}
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    // A game that ends cleanly saves what failed to save before, if it can now; nobody is told, as the
    // world that listens is going.
    ~SqlitePrefs() override {
        onSaving(nullptr);
        sync();
    }

    std::optional<OpenError> open(Access access, bool existed) {
        readOnly_ = access != Access::ReadWrite;
        std::vector<RowNote> notes;
        auto error = connection_.open(path_, access, existed, values_, notes);
        if (error) return error;
        reportRows(notes);
        if (!connection_.journalWarning().empty())
            log_.warning("prefs: " + path_ + ": " + connection_.journalWarning());
        return std::nullopt;
    }

    bool readOnly() const override { return readOnly_; }

    bool sync() override {
        if (readOnly_) return false;
        // What failed to save before (a busy or full disk) gets another chance here.
        retryUnsaved();
        if (!unsaved_.empty()) return false;
        if (connection_.logFrames() == 0) return true;
        if (int rc = connection_.checkpoint(Connection::Checkpoint::Empty); rc != SQLITE_OK) {
            log_.warning("prefs: could not sync " + path_ + " to the disk: " + connection_.message());
            return false;
        }
        return true;
    }

    // Folds a log left by an earlier run into the file, so this run starts from a synced store.
    void foldLeftoverLog() {
        if (!readOnly_ && connection_.checkpoint(Connection::Checkpoint::Empty) != SQLITE_OK)
            log_.warning("prefs: could not fold the log of " + path_ + " into it: " + connection_.message());
    }

private:
    void keep(std::string_view key, const Value& value) override {
        if (readOnly_ || !save(key, value)) return;
        // The disk takes writes again: what it refused is saved now, not at the next scene change, so
        // that a kill loses none of it once the player is told it is saved.
        retryUnsaved();
        if (connection_.logFrames() >= kLongestLogFrames)
            connection_.checkpoint(Connection::Checkpoint::Reuse);
    }

    // One row; a failure is remembered until the key is saved.
    bool save(std::string_view key, const Value& value) {
        if (int rc = connection_.write(key, value); rc != SQLITE_OK) {
            // Once per run of failures: a game that saves every frame would otherwise flood the log.
            if (!failing_) {
                log_.error("prefs: could not save \"" + std::string(key) + "\" to " + path_ + ": " +
                           connection_.message());
                failing_ = true;
                tellSaving(false);
            }
            unsaved_.emplace(key);
            return false;
        }
        if (auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
        return true;
    }

    // Saving works again once every key that failed is saved.
    void retryUnsaved() {
        const std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
        for (const std::string& key : keys)
            if (!save(key, values_.at(key))) return;
        if (!failing_) return;
        failing_ = false;
        log_.info("prefs: " + path_ + " takes writes again; every value is saved");
        tellSaving(true);
    }

    bool kept(std::string_view key) const override { return unsaved_.find(key) == unsaved_.end(); }

    // Rows left out are errors, rows read after all are warnings; a store with thousands of either
    // names the first few and counts the rest.
    void reportRows(const std::vector<RowNote>& notes) const {
        for (bool used : {false, true}) {
            size_t count = 0;
            for (const RowNote& note : notes) {
                if (note.used != used || ++count > kRowsNamed) continue;
                const std::string line = "prefs: " + path_ + ": the row " + note.key +
                                         (used ? " is kept: " : " is left out: ") + note.why;
                used ? log_.warning(line) : log_.error(line);
            }
            if (count > kRowsNamed) {
                const std::string line = "prefs: " + path_ + ": " + std::to_string(count - kRowsNamed) +
                                         (used ? " more rows are read after all" : " more rows are left out");
                used ? log_.warning(line) : log_.error(line);
            }
        }
    }

    std::string path_;
    Log& log_;
    Connection connection_;
    bool readOnly_ = false;
    bool failing_ = false;
    std::set<std::string, std::less<>> unsaved_;  // keys whose last write failed
};

// The -wal and -shm files go with the file under its new name, so the pair can still be opened to look
// into, and a stale log is never replayed onto the fresh store.
std::optional<std::string> moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string base = path + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "." + std::to_string(n);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, aside + suffix, ec);
        if (ec) return std::nullopt;
    }
    return aside;
}

// A store that cannot be written is read as it is: through SQLite's read-only access first, which
// replays the log, then, where even the -shm beside it cannot be made, from the file alone.
std::unique_ptr<SqlitePrefs> openUnwritable(const std::string& path, Log& log, std::string why,
                                            const WalLog& wal, std::optional<OpenError>& error) {
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        auto prefs = std::make_unique<SqlitePrefs>(path, log);
        error = prefs->open(access, true);
        if (error) {
            if (error->damaged) return nullptr;
            continue;
        }
        log.error("prefs: " + path + " cannot be written (" + why +
                  "); its progress is read, and this run's is kept until the game ends, not saved");
        if (access == Access::Immutable && wal.replayedFrames > 0)
            log.warning("prefs: the log " + path +
                        "-wal cannot be read; the last writes it holds are not in this run");
        return prefs;
    }
    return nullptr;
}

void reportLeftoverLog(const std::string& path, const WalLog& wal, Log& log) {
    if (wal.unfinished())
        log.warning("prefs: the log " + path + "-wal ends in a write that was never finished (" +
                    std::to_string(wal.unfinishedFrames) +
                    (wal.unfinishedFrames == 1 ? " frame" : " frames") +
                    "); it is left out, and every write before it is kept");
}

}  // namespace

std::unique_ptr<Prefs> makeMemoryPrefs() {
    return std::make_unique<MemoryPrefs>();
}

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    const bool existed = fs::exists(link);
    // A link to nothing is most likely a drive that is not mounted yet: a fresh store in its place
    // would hide the real one when the drive comes back.
    if (fs::is_symlink(link) && !fs::exists(fs::status(path, ec))) {
        log.error("prefs: " + path + " is a link to " + fs::read_symlink(path, ec).string() +
                  ", which is not there (a drive not mounted yet?); the link is left alone, and this run's "
                  "progress is kept until the game ends, not saved");
        return std::make_unique<UnsavedPrefs>();
    }
    // A folder, a FIFO or a device where the store belongs is no store; SQLite is not let near it.
    std::optional<OpenError> error;
    if (existed && !fs::is_regular_file(fs::status(path, ec))) error = OpenError{true, "not a regular file"};

    const WalLog wal = error ? WalLog{} : inspectWalLog(path + "-wal");
    auto prefs = std::make_unique<SqlitePrefs>(path, log);
    if (!error) error = prefs->open(Access::ReadWrite, existed);
    if (error && !error->damaged && existed) {
        prefs = openUnwritable(path, log, error->reason, wal, error);
        if (prefs) {
            reportLeftoverLog(path, wal, log);
            return prefs;
        }
    }
    if (error && error->damaged) {
        prefs.reset();  // closes the file before it moves
        auto aside = moveAside(path);
        if (!aside) {
            log.error("prefs: " + path + " is damaged (" + error->reason + ") and could not be moved aside");
            return nullptr;
        }
        log.error("prefs: " + path + " is damaged (" + error->reason + "); moved it to " + *aside +
                  " and started afresh");
        prefs = std::make_unique<SqlitePrefs>(path, log);
        error = prefs->open(Access::ReadWrite, false);
    } else if (!error) {
        reportLeftoverLog(path, wal, log);
        if (wal.replayedFrames > 0) prefs->foldLeftoverLog();
    }
    if (error) {
        log.error("prefs: cannot open " + path + ": " + error->reason);
        return nullptr;
    }
    return prefs;
}

}  // namespace rt
