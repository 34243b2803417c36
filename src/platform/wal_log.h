// A look at the write-ahead log SQLite leaves beside a store (its "-wal" file) before the store is
// opened: how many frames SQLite will replay, and whether the log ends in a write that was never
// finished, which SQLite leaves out without a word.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

struct WalLog {
    uint64_t replayedFrames = 0;    // frames up to the last committed transaction
    uint64_t unfinishedFrames = 0;  // frames, or pieces of one, of the current log after that point
    bool unfinished() const { return unfinishedFrames > 0; }
};

// Follows the log's checksum chain frame by frame, as SQLite does when it recovers. Frames of an older
// log (another salt) that a restarted log has not overwritten yet are not part of it and do not count.
WalLog inspectWalLog(const std::string& walPath);

}  // namespace rt
