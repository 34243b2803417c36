#include "platform/prefs_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/device.h"

namespace rt::prefs_file {

namespace {

// The type column holds the variant index, so a stored row and a cached value agree on their kind.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, Value>, std::string>);

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kWrite = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";
constexpr int kBusyTimeoutMs = 100;  // another instance's write takes microseconds; a frame must not stall
constexpr size_t kLongestKeyShown = 64;

// A string_view may carry a null pointer, which SQLite would bind as NULL rather than an empty text.
const char* textOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

// Byte counts rather than C strings: a key or text may hold a zero byte.
std::string textAt(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

const char* kindOf(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a number";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "nothing";
    }
}

// A stored key as a log line may show it: quoted, control bytes as \xNN, and not too long.
std::string shownKey(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT)
        return std::string("(") + kindOf(sqlite3_column_type(statement, 0)) + ")";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key = textAt(statement, 0), out = "\"";
    for (size_t i = 0; i < key.size() && i < kLongestKeyShown; ++i) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + (key.size() > kLongestKeyShown ? "...\"" : "\"");
}

bool fitsAnInt(sqlite3_int64 number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A real with no fraction, or a text of decimal digits with an optional minus, that an int holds.
std::optional<int> wholeNumberIn(sqlite3_stmt* statement, int stored) {
    if (stored == SQLITE_FLOAT) {
        double number = sqlite3_column_double(statement, 2);
        if (std::isfinite(number) && std::trunc(number) == number &&
            number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            return static_cast<int>(number);
    } else if (stored == SQLITE_TEXT) {
        const std::string text = textAt(statement, 2);
        int number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return number;
    }
    return std::nullopt;
}

// A value that wholeNumberIn() took, as the log shows it: SQLite's own text of the real, or the quoted text.
std::string shownValue(sqlite3_stmt* statement) {
    std::string text = textAt(statement, 2);
    return sqlite3_column_type(statement, 2) == SQLITE_TEXT ? "\"" + text + "\"" : text;
}

// The value of a row, or why the row cannot be used as it is stored.
std::optional<Value> readValue(sqlite3_stmt* statement, std::string& why) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        why = "its key is not a text";
        return std::nullopt;
    }
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
        why = std::string("its type is ") + kindOf(sqlite3_column_type(statement, 1)) + ", not a number";
        return std::nullopt;
    }
    const int stored = sqlite3_column_type(statement, 2);
    const sqlite3_int64 type = sqlite3_column_int64(statement, 1);
    switch (type) {
        case kInt: {
            if (stored == SQLITE_INTEGER) {
                sqlite3_int64 number = sqlite3_column_int64(statement, 2);
                if (fitsAnInt(number)) return Value(static_cast<int>(number));
                why = "its integer " + std::to_string(number) + " is beyond 32 bits";
                return std::nullopt;
            }
            // Another program (or an older game) may have kept a whole number as a real or as a text;
            // it is read as the number it plainly is rather than lost at the next write.
            if (std::optional<int> number = wholeNumberIn(statement, stored)) {
                why = std::string("it holds ") + kindOf(stored) + " " + shownValue(statement) +
                      " where an integer belongs; it is read as " + std::to_string(*number);
                return Value(*number);
            }
            why = std::string("it holds ") + kindOf(stored) + " where an integer belongs";
            return std::nullopt;
        }
        case kFloat: {
            // SQLite has no NaN: it keeps a NaN as NULL.
            if (stored == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
            double number = sqlite3_column_double(statement, 2);
            if (stored != SQLITE_FLOAT) {
                why = std::string("it holds ") + kindOf(stored) + " where a number belongs";
            } else if (std::isfinite(number) &&
                       std::fabs(number) > double(std::numeric_limits<float>::max())) {
                why = "its number is beyond the range of a 32-bit float";
            } else {
                return Value(static_cast<float>(number));
            }
            return std::nullopt;
        }
        case kString:
            if (stored == SQLITE_TEXT) return Value(textAt(statement, 2));
            why = std::string("it holds ") + kindOf(stored) + " where a text belongs";
            return std::nullopt;
    }
    why = "its type " + std::to_string(type) + " is none the game knows";
    return std::nullopt;
}

// A path as the file: URI that SQLite's URI parser reads back unchanged: each part between slashes
// percent-encoded.
std::string uriOf(std::string_view path) {
    std::string uri = "file:";
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        uri += percentEncode(path.substr(start, slash - start));
        if (slash == std::string_view::npos) return uri;
        uri += '/';
        start = slash + 1;
    }
}

}  // namespace

Connection::~Connection() {
    sqlite3_finalize(write_);
    sqlite3_close(db_);
}

std::optional<OpenError> Connection::open(const std::string& path, Access access, bool existed,
                                          ValueMap& values, std::vector<RowNote>& notes) {
    auto error = openChecked(path, access, existed, values, notes);
    // Closing would otherwise checkpoint the log into a file that failed its checks, and delete the
    // log: a damaged file is moved aside as it was found.
    if (error && db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (error) {
        values.clear();
        notes.clear();
    }
    return error;
}

std::optional<OpenError> Connection::openChecked(const std::string& path, Access access, bool existed,
                                                 ValueMap& values, std::vector<RowNote>& notes) {
    int flags = SQLITE_OPEN_NOMUTEX;
    path_ = path;
    std::string name = path;
    switch (access) {
        case Access::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Access::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Access::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            name = uriOf(path) + "?immutable=1";
            break;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, existed);
    // SQLite quietly opens a file it may not write read-only; the caller decides what to do then.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1)
        return fail(SQLITE_READONLY, existed);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    std::string integrity;
    if (rc = query("PRAGMA integrity_check", &integrity); rc != SQLITE_OK) return failReading(rc, existed);
    if (integrity != "ok") return OpenError{existed, "integrity check: " + integrity};
    bool empty = false;
    if (auto error = checkSchema(existed, empty)) return error;
    if (!empty) {
        if (auto error = load(values, notes, existed)) return error;
    }
    if (access != Access::ReadWrite) return std::nullopt;

    // WAL with synchronous=NORMAL: a commit is in the OS once the call returns, so it survives a killed
    // or crashed game, and the file is never corrupted; the checkpoints the store runs at scene changes
    // sync it to the disk. Small pages: a commit appends about one page to the log, and a checkpoint
    // has a quarter of the default's bytes to sync.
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
    // The store checkpoints by itself (this hook replaces SQLite's automatic one): at scene changes, and
    // in a long scene only when the log has grown past its cap, never in some frame of play.
    sqlite3_wal_hook(db_, &Connection::onCommit, this);
    return std::nullopt;
}

int Connection::onCommit(void* self, sqlite3*, const char*, int frames) {
    static_cast<Connection*>(self)->logFrames_ = frames;
    return SQLITE_OK;
}

int Connection::write(std::string_view key, const Value& value) {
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

int Connection::checkpoint(Checkpoint kind) {
    int mode = kind == Checkpoint::Empty ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
    if (rc == SQLITE_OK) logFrames_ = 0;
    return rc;
}

const char* Connection::message() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}

// Runs one statement; the first column of the first row, if any, goes to `result`.
int Connection::query(const char* sql, std::string* result) {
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

// What the game needs of the file: its table, or nothing at all (a new file, `empty` is set). Whatever
// else is in it (an index, a view, ANALYZE's statistics, another table, a CREATE text of another
// spacing) is someone's addition that hurts nobody, and is left alone.
std::optional<OpenError> Connection::checkSchema(bool existed, bool& empty) {
    std::string objects, type;
    if (int rc = query("SELECT count(*) FROM sqlite_schema", &objects); rc != SQLITE_OK)
        return failReading(rc, existed);
    empty = objects == "0";
    if (empty) return std::nullopt;
    int rc = query("SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", &type);
    if (rc != SQLITE_OK) return failReading(rc, existed);
    if (type != "table")
        return OpenError{existed, type.empty() ? "unexpected schema: there is no prefs table"
                                               : "unexpected schema: prefs is a " + type + ", not a table"};
    return checkColumns(existed);
}

// The key, type and value columns, the key as the table's own key (a write replaces the row of its
// key), and no other column that a write must fill in.
std::optional<OpenError> Connection::checkColumns(bool existed) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(
        db_, "SELECT name, pk, \"notnull\", dflt_value IS NULL FROM pragma_table_info('prefs')", -1,
        &statement, nullptr);
    if (rc != SQLITE_OK) return failReading(rc, existed);
    bool key = false, type = false, value = false;
    int keyParts = 0;
    std::string problem;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string name = textAt(statement, 0);
        const bool partOfKey = sqlite3_column_int(statement, 1) > 0;
        keyParts += partOfKey;
        if (sqlite3_stricmp(name.c_str(), "key") == 0) {
            key = partOfKey;
        } else if (sqlite3_stricmp(name.c_str(), "type") == 0) {
            type = true;
        } else if (sqlite3_stricmp(name.c_str(), "value") == 0) {
            value = true;
        } else if (sqlite3_column_int(statement, 2) != 0 && sqlite3_column_int(statement, 3) != 0 &&
                   problem.empty()) {
            problem = "its column " + name + " needs a value that the game does not give";
        }
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return failReading(rc, existed);
    if (!type || !value) problem = "its type and value columns are not both there";
    if (!key || keyParts != 1) problem = "its key column is not the table's key";
    if (problem.empty()) return std::nullopt;
    return OpenError{existed, "unexpected schema: " + problem};
}

// A row that cannot be used is left out and listed; the rows beside it are kept.
std::optional<OpenError> Connection::load(ValueMap& values, std::vector<RowNote>& notes, bool existed) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, kLoad, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return failReading(rc, existed);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string why;
        std::optional<Value> value = readValue(statement, why);
        if (value) values.emplace(textAt(statement, 0), std::move(*value));
        if (!why.empty()) notes.push_back({shownKey(statement), why, value.has_value()});
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return failReading(rc, existed);
    return std::nullopt;
}

// A busy, full, failing or unwritable disk, or one the game may not read, says nothing about the file.
bool aboutTheDisk(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
        case SQLITE_NOLFS:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

// Only a file that was there and proves not to be a database counts as damaged; what the disk did
// leaves the file where it is.
OpenError Connection::fail(int rc, bool existed) const {
    int primary = rc & 0xff;
    bool notAStore = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return OpenError{existed && notAStore, reasonFor(rc)};
}

// While the file is read and checked, any failure but the disk's is the file's: a header that claims
// a format SQLite does not have, a schema it cannot parse.
OpenError Connection::failReading(int rc, bool existed) const {
    return OpenError{existed && !aboutTheDisk(rc), reasonFor(rc)};
}

// SQLite's own words name the symptom ("disk I/O error", "unable to open database file"); the player
// is told the cause where the system gives it.
std::string Connection::reasonFor(int rc) const {
    const std::string message = db_ && sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int system = db_ ? sqlite3_system_errno(db_) : 0;
    if ((rc & 0xff) == SQLITE_FULL || system == ENOSPC) return "the disk is full";
    if (system == EDQUOT) return "the disk quota is used up";
    if ((rc & 0xff) == SQLITE_CANTOPEN) {
        // SQLite takes shorter paths than the system does, and says nothing of it.
        const size_t length = std::filesystem::absolute(path_).string().size();
        const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (system == ENAMETOOLONG || (vfs && length >= static_cast<size_t>(vfs->mxPathname)))
            return "its path is " + std::to_string(length) +
                   " bytes long, too long for the system (at most " +
                   std::to_string(vfs ? vfs->mxPathname - 1 : 0) + "); choose a shorter data folder";
    }
    return message;
}

}  // namespace rt::prefs_file
