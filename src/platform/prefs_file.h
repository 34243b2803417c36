// The preference store's SQLite file, as the store uses it: opened for writing, for reading only, or
// as a file nobody may change; its rows checked one by one; single-row writes and checkpoints.
// Internal to platform/prefs.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rt::prefs_file {

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
// Transparent lookup: a read by string_view does not allocate a key.
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// Why opening failed decides what happens to the file: only a file proven not to be a store is
// damaged and may be moved aside; a file that could not be written, or read, is left as it is.
struct OpenError {
    bool damaged;
    std::string reason;
};

enum class Access {
    ReadWrite,
    ReadOnly,   // the file may not be written; SQLite may still need to write its -shm beside it
    Immutable,  // nothing beside the file may be written either: only the file itself is read
};

// A row that cannot be used as it is stored: left out (the others are kept), or read as the value it
// plainly means (a whole number kept as a real or as a text under an integer key).
struct RowNote {
    std::string key;  // as stored, printable
    std::string why;
    bool used = false;  // read after all, as `why` says
};

class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Opens, checks and loads the file; `existed` says whether it was there before, so that a failure
    // on a file about to be created is never taken for damage. Every check comes before the first
    // write, so a damaged file is not changed by looking at it.
    std::optional<OpenError> open(const std::string& path, Access access, bool existed, ValueMap& values,
                                  std::vector<RowNote>& notes);

    // One row, committed at once; an SQLite result code.
    int write(std::string_view key, const Value& value);
    // Copies the log into the file, with the syncs that make it safe from a power cut. Empty also cuts
    // the log file to nothing (a scene change); Reuse leaves it to be written over from its start,
    // which costs the next writes no new blocks (a long scene).
    enum class Checkpoint { Empty, Reuse };
    int checkpoint(Checkpoint kind);
    // Frames in the log since the last checkpoint, as the last commit left it.
    int logFrames() const { return logFrames_; }

    const char* message() const;
    const std::string& journalWarning() const { return journalWarning_; }

private:
    std::optional<OpenError> openChecked(const std::string& path, Access access, bool existed,
                                         ValueMap& values, std::vector<RowNote>& notes);
    int query(const char* sql, std::string* result);
    std::optional<OpenError> checkColumns(bool existed);
    std::optional<OpenError> checkSchema(bool existed, bool& empty);
    std::optional<OpenError> load(ValueMap& values, std::vector<RowNote>& notes, bool existed);
    OpenError fail(int rc, bool existed) const;
    OpenError failReading(int rc, bool existed) const;
    std::string reasonFor(int rc) const;
    static int onCommit(void* self, sqlite3* db, const char* name, int frames);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    std::string journalWarning_;
    int logFrames_ = 0;
};

}  // namespace rt::prefs_file
