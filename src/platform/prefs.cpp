#include "platform/prefs.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <variant>

#include "platform/log.h"

namespace rt {

namespace {

using Value = std::variant<int, float, std::string>;

// The type column holds the variant index, so a stored row and a cached value agree on their kind.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
// Transparent lookup: a read by string_view does not allocate a key.
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

template <class T>
T read(const ValueMap& values, std::string_view key, T fallback) {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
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

protected:
    virtual void keep(std::string_view /*key*/, const Value& /*value*/) {}
    ValueMap values_;

private:
    void set(std::string_view key, Value value) {
        auto it = values_.find(key);
        if (it == values_.end())
            it = values_.emplace(std::string(key), std::move(value)).first;
        else
            it->second = std::move(value);
        keep(key, it->second);
    }
};

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kWrite = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";
constexpr int kBusyTimeoutMs = 100;  // another instance's write takes microseconds; a frame must not stall

// Why opening failed decides what happens to the file: damage moves it aside, anything else leaves it be.
struct OpenError {
    bool damaged;
    std::string reason;
};

// A string_view may carry a null pointer, which SQLite would bind as NULL rather than an empty text.
const char* textOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        sqlite3_finalize(write_);
        sqlite3_close(db_);
    }

    // Opens, checks and loads the file; `existed` says whether it was there before, so that a failure
    // on a file about to be created is never taken for damage.
    std::optional<OpenError> open(const std::string& path, bool existed, ValueMap& values) {
        auto error = openChecked(path, existed, values);
        // Closing would otherwise checkpoint the log into a file that failed its checks, and delete the
        // log: a damaged file is moved aside as it was found.
        if (error && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return error;
    }

    int write(std::string_view key, const Value& value) {
        sqlite3_bind_text(write_, 1, textOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(write_, 2, static_cast<int>(value.index()));
        switch (value.index()) {
            case kInt:
                sqlite3_bind_int(write_, 3, std::get<kInt>(value));
                break;
            case kFloat:
                sqlite3_bind_double(write_, 3, std::get<kFloat>(value));
                break;
            case kString: {
                const std::string& text = std::get<kString>(value);
                sqlite3_bind_text(write_, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
                break;
            }
        }
        int rc = sqlite3_step(write_);
        sqlite3_reset(write_);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // The log is copied into the file and both are flushed to the disk; the log starts again empty.
    int checkpoint() {
        return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

    const char* message() const { return sqlite3_errmsg(db_); }
    const std::string& journalWarning() const { return journalWarning_; }

private:
    // Every check comes before the first write, so a damaged file is not changed by looking at it.
    std::optional<OpenError> openChecked(const std::string& path, bool existed, ValueMap& values) {
        int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return fail(rc, existed);
        // SQLite quietly opens a file it may not write read-only; a store that cannot keep writes is
        // unusable.
        if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, existed);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);

        std::string integrity;
        if (rc = query("PRAGMA integrity_check", &integrity); rc != SQLITE_OK) return fail(rc, existed);
        if (integrity != "ok") return OpenError{existed, "integrity check: " + integrity};
        bool empty = false;
        if (auto error = checkSchema(existed, empty)) return error;
        if (!empty) {
            if (auto error = load(values, existed)) return error;
        }

        // WAL with synchronous=NORMAL: a commit is in the OS once the call returns, so it survives a killed
        // or crashed game, and the file is never corrupted. Only a power cut can lose the last few
        // commits, which for settings and progress is a fair price for writes without an fsync each.
        // Small pages: a commit appends about one page to the log, and the checkpoint that flushes the log
        // every thousand commits (the one slow write) has a quarter of the default's bytes to sync.
        if (empty) {
            if (rc = query("PRAGMA page_size=1024", nullptr); rc != SQLITE_OK) return fail(rc, existed);
        }
        std::string mode;
        if (rc = query("PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return fail(rc, existed);
        if (rc = query("PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK) return fail(rc, existed);
        if (mode != "wal") journalWarning_ = "journal mode is " + mode + ", not wal";
        if (empty) {
            if (rc = query(kCreateTable, nullptr); rc != SQLITE_OK) return fail(rc, existed);
        }
        rc = sqlite3_prepare_v3(db_, kWrite, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
        if (rc != SQLITE_OK) return fail(rc, existed);
        return std::nullopt;
    }

    // Runs one statement; the first column of the first row, if any, goes to `result`.
    int query(const char* sql, std::string* result) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW && result) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                *result = text ? reinterpret_cast<const char*>(text) : "";
            }
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return rc;
    }

    // Our one table, or nothing at all (a new file, `empty` is set); anything else is someone else's file.
    std::optional<OpenError> checkSchema(bool existed, bool& empty) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT sql FROM sqlite_schema", -1, &statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, existed);
        int objects = 0;
        bool ours = false;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const unsigned char* sql = sqlite3_column_text(statement, 0);
            ++objects;
            ours = sql && std::string_view(reinterpret_cast<const char*>(sql)) == kCreateTable;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return fail(rc, existed);
        empty = objects == 0;
        if (!empty && (objects != 1 || !ours)) return OpenError{existed, "unexpected schema"};
        return std::nullopt;
    }

    std::optional<OpenError> load(ValueMap& values, bool existed) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, kLoad, -1, &statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc, existed);
        std::optional<OpenError> error;
        while (!error && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
            std::optional<Value> value = readValue(statement);
            if (!value) {
                error = OpenError{existed, "a row of unexpected type"};
                break;
            }
            values.emplace(textAt(statement, 0), std::move(*value));
        }
        sqlite3_finalize(statement);
        if (!error && rc != SQLITE_DONE) error = fail(rc, existed);
        if (error) values.clear();
        return error;
    }

    static std::optional<Value> readValue(sqlite3_stmt* statement) {
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return std::nullopt;
        int stored = sqlite3_column_type(statement, 2);
        switch (sqlite3_column_int(statement, 1)) {
            case kInt: {
                sqlite3_int64 number = sqlite3_column_int64(statement, 2);
                if (stored != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
                    number > std::numeric_limits<int>::max())
                    return std::nullopt;
                return Value(static_cast<int>(number));
            }
            case kFloat:
                // SQLite has no NaN: it keeps a NaN as NULL.
                if (stored == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
                if (stored != SQLITE_FLOAT) return std::nullopt;
                return Value(static_cast<float>(sqlite3_column_double(statement, 2)));
            case kString:
                if (stored != SQLITE_TEXT) return std::nullopt;
                return Value(textAt(statement, 2));
        }
        return std::nullopt;
    }

    // Byte counts rather than C strings: a key or text may hold a zero byte.
    static std::string textAt(sqlite3_stmt* statement, int column) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }

    // Only a file that was there and proves unreadable counts as damaged; a busy, full or failing disk
    // says nothing about the file, so it stays where it is.
    OpenError fail(int rc, bool existed) const {
        int primary = rc & 0xff;
        bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
                          primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY;
        std::string reason = db_ && sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenError{existed && unreadable, reason};
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    std::string journalWarning_;
};

class SqlitePrefs final : public MemoryPrefs {
public:
    SqlitePrefs(std::string path, Log& log) : path_(std::move(path)), log_(log) {}

    std::optional<OpenError> open(bool existed) {
        auto error = connection_.open(path_, existed, values_);
        if (!error && !connection_.journalWarning().empty())
            log_.warning("prefs: " + path_ + ": " + connection_.journalWarning());
        return error;
    }

    bool sync() override {
        if (int rc = connection_.checkpoint(); rc != SQLITE_OK) {
            log_.error("prefs: could not sync " + path_ + " to the disk: " + connection_.message());
            return false;
        }
        return true;
    }

private:
    void keep(std::string_view key, const Value& value) override {
        if (int rc = connection_.write(key, value); rc != SQLITE_OK) {
            // Once per run of failures: a game that saves every frame would otherwise flood the log.
            if (!failing_)
                log_.error("prefs: could not save \"" + std::string(key) + "\" to " + path_ + ": " +
                           connection_.message());
            failing_ = true;
        } else {
            failing_ = false;
        }
    }

    std::string path_;
    Log& log_;
    Connection connection_;
    bool failing_ = false;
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

}  // namespace

std::unique_ptr<Prefs> makeMemoryPrefs() {
    return std::make_unique<MemoryPrefs>();
}

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log) {
    std::error_code ec;
    bool existed = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    auto prefs = std::make_unique<SqlitePrefs>(path, log);
    auto error = prefs->open(existed);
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
        error = prefs->open(false);
    }
    if (error) {
        log.error("prefs: cannot open " + path + ": " + error->reason);
        return nullptr;
    }
    return prefs;
}

}  // namespace rt
