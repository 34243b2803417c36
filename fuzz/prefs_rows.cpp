// Fuzz target: the preference store's file. The first byte picks what the rest of the input becomes:
//   0  rows written into a store of the right schema: keys, types and values of any kind;
//   1  the bytes of the store's file itself;
//   2  the bytes of a log ("-wal") left beside a healthy store by a killed game.
// Opening never crashes and always gives a store: the file's or, when it is damaged, a fresh one. A
// store of the right schema opens writable, keeps every row as the game writes them, and is never moved
// aside; whatever opens takes a write and gives it back.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fuzz_check.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr size_t kMostRows = 64;

// The input, taken a piece at a time; past its end every piece is empty or zero.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int64_t number() {
        uint64_t n = 0;
        for (int i = 0; i < 8; ++i) n = n << 8 | byte();
        return static_cast<int64_t>(n);
    }
    std::string text() {
        size_t wanted = byte() % 24;  // read first: what is left depends on it
        size_t length = std::min(wanted, size_ - std::min(at_, size_));
        std::string t(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return t;
    }
    std::string rest() {
        std::string t(reinterpret_cast<const char*>(data_ + std::min(at_, size_)),
                      size_ - std::min(at_, size_));
        at_ = size_;
        return t;
    }
    bool done() const { return at_ >= size_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// One folder for the run, on a RAM disk where there is one: each input makes and removes its files, and
// the folder goes when the run ends.
struct RunFolder {
    fs::path path;
    RunFolder() {
        std::string root = fs::is_directory("/dev/shm")
                               ? "/dev/shm"
                               : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        std::string pattern = root + "/prefs-fuzz.XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        path = pattern;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& folder() {
    static const RunFolder run;
    return run.path;
}

void clear() {
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool anyMovedAside() {
    for (const auto& entry : fs::directory_iterator(folder()))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

void bindPiece(sqlite3_stmt* statement, int column, uint8_t kind, Bytes& in) {
    switch (kind % 5) {
        case 0:
            sqlite3_bind_int64(statement, column, in.number());
            break;
        case 1: {
            int64_t bits = in.number();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(statement, column, d);
            break;
        }
        case 2: {
            std::string t = in.text();
            sqlite3_bind_text(statement, column, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            std::string b = in.text();
            sqlite3_bind_blob(statement, column, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(statement, column);
            break;
    }
}

// Rows of every shape: keys, types and values each of any SQLite kind, and among them rows as the game
// writes them (a text key, type 0, a 32-bit integer).
void writeRows(const fs::path& file, Bytes& in) {
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    FUZZ_CHECK(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK);
    FUZZ_CHECK(sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
    for (size_t row = 0; row < kMostRows && !in.done(); ++row) {
        const uint8_t shape = in.byte();
        if (shape & 0x80) {
            std::string key = in.text();
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, 0);
            sqlite3_bind_int(insert, 3, static_cast<int>(in.number()));
        } else {
            bindPiece(insert, 1, shape & 7, in);
            bindPiece(insert, 2, (shape >> 3) & 7, in);
            bindPiece(insert, 3, in.byte(), in);
        }
        sqlite3_step(insert);  // a NULL key or type is refused by the schema: that row is not there
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The rows of the file that are as the game writes them, found with SQL rather than by the store.
std::map<std::string, int> gameRows(const fs::path& file) {
    std::map<std::string, int> rows;
    sqlite3* db = nullptr;
    FUZZ_CHECK(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND typeof(type) = 'integer' "
        "AND type = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647",
        -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        rows[std::string(key, static_cast<size_t>(sqlite3_column_bytes(select, 0)))] =
            sqlite3_column_int(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    clear();
    Bytes in(data, size);
    const fs::path file = folder() / "prefs.db";
    const uint8_t mode = in.byte() % 3;
    std::map<std::string, int> expected;
    if (mode == 0) {
        writeRows(file, in);
        expected = gameRows(file);
    } else if (mode == 1) {
        writeBytes(file, in.rest());
    } else {
        {
            rt::Log log;
            auto healthy = rt::openSqlitePrefs(file.string(), log);
            FUZZ_CHECK(healthy);
            healthy->setInt("kept", 7);
        }
        writeBytes(folder() / "prefs.db-wal", in.rest());
    }

    rt::Log log;
    auto prefs = rt::openSqlitePrefs(file.string(), log);
    if (!prefs)
        for (const rt::LogLine& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
    FUZZ_CHECK(prefs);  // in a folder it may write, there is always a store: the file's, or a fresh one
    if (mode == 0) {
        // Bad rows are left out one by one: the store opens as it is, and every game row is there.
        FUZZ_CHECK(!prefs->readOnly());
        FUZZ_CHECK(!anyMovedAside());
        for (const auto& [key, value] : expected) FUZZ_CHECK(prefs->getInt(key, value ^ 1) == value);
    }
    if (mode == 2) {
        // A log that replays into a damaged file moves it aside; otherwise what was saved is there.
        FUZZ_CHECK(prefs->getInt("kept") == 7 || anyMovedAside());
    }
    prefs->setString("written", "by the game");
    prefs->sync();
    prefs.reset();
    rt::Log again;
    prefs = rt::openSqlitePrefs(file.string(), again);
    FUZZ_CHECK(prefs && prefs->getString("written") == "by the game");
    return 0;
}
