#include "platform/wal_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

namespace rt {

namespace {

constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr uint32_t kMagicBigEndianSums = 0x377f0683;

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t littleEndian(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// SQLite's running checksum: pairs of 32-bit words, read in the byte order the magic number names.
struct Checksum {
    uint32_t a = 0, b = 0;
    bool bigEndianWords = false;
    void add(const unsigned char* data, size_t bytes) {
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            uint32_t x = bigEndianWords ? bigEndian(data + i) : littleEndian(data + i);
            uint32_t y = bigEndianWords ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
            a += x + b;
            b += y + a;
        }
    }
    bool matches(const unsigned char* stored) const {
        return bigEndian(stored) == a && bigEndian(stored + 4) == b;
    }
};

bool isPageSize(uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

}  // namespace

WalLog inspectWalLog(const std::string& walPath) {
    WalLog log;
    struct stat info {};
    if (::stat(walPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) return log;
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return log;
    std::array<unsigned char, kHeaderBytes> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        // A log cut short inside its header: whatever was being written there is lost.
        log.unfinishedFrames = 1;
        return log;
    }
    const uint32_t magic = bigEndian(header.data());
    const uint32_t pageSize = bigEndian(header.data() + 8);
    Checksum sum;
    sum.bigEndianWords = magic == kMagicBigEndianSums;
    sum.add(header.data(), 24);
    if ((magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) || !isPageSize(pageSize) ||
        !sum.matches(header.data() + 24)) {
        log.unfinishedFrames = 1;  // SQLite ignores a log whose header does not hold together
        return log;
    }
    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    uint64_t sinceCommit = 0;
    for (;;) {
        in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        if (in.gcount() == 0) break;
        if (static_cast<size_t>(in.gcount()) != frame.size()) {
            ++sinceCommit;  // cut short: the writer stopped inside it
            break;
        }
        // Another salt: a frame of an earlier log that this one has not reached yet.
        if (!std::equal(frame.begin() + 8, frame.begin() + 16, header.begin() + 16)) break;
        Checksum next = sum;
        next.add(frame.data(), 8);
        next.add(frame.data() + kFrameHeaderBytes, pageSize);
        if (!next.matches(frame.data() + 16)) {
            ++sinceCommit;  // torn: written in part when the writer stopped
            break;
        }
        sum = next;
        ++sinceCommit;
        if (bigEndian(frame.data() + 4) != 0) {  // a commit frame ends a transaction
            log.replayedFrames += sinceCommit;
            sinceCommit = 0;
        }
    }
    log.unfinishedFrames = sinceCommit;
    return log;
}

}  // namespace rt
