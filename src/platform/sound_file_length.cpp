#include "platform/sound_file_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace rt {

namespace {

uint64_t littleEndian(const unsigned char* at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | at[i];
    return v;
}

float wavLength(const std::vector<unsigned char>& head) {
    if (head.size() < 44 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) return -1;
    auto byteRate = littleEndian(head.data() + 28, 4);
    auto dataSize = littleEndian(head.data() + 40, 4);
    return byteRate ? static_cast<float>(dataSize) / static_cast<float>(byteRate) : -1;
}

// An Ogg Vorbis stream: the sample rate is in the identification header of the first page, and the
// last page's granule position is the number of samples decoded by its end.
float oggLength(std::ifstream& file, const std::vector<unsigned char>& head) {
    if (head.size() < 28) return -1;
    size_t segments = head[26];
    size_t packet = 27 + segments;
    if (head.size() < packet + 16 || head[packet] != 1 ||
        std::memcmp(head.data() + packet + 1, "vorbis", 6) != 0)
        return -1;
    uint64_t rate = littleEndian(head.data() + packet + 12, 4);
    uint64_t serial = littleEndian(head.data() + 14, 4);
    if (rate == 0) return -1;

    file.clear();
    file.seekg(0, std::ios::end);
    std::streamoff size = file.tellg();
    std::streamoff tailSize = std::min<std::streamoff>(size, 65536);  // a page is at most 65307 bytes
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    file.seekg(size - tailSize);
    file.read(reinterpret_cast<char*>(tail.data()), tailSize);
    if (file.gcount() != tailSize) return -1;
    for (size_t at = tail.size() >= 27 ? tail.size() - 26 : 0; at-- > 0;) {  // whole headers only
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0 || tail[at + 4] != 0) continue;
        if (littleEndian(tail.data() + at + 14, 4) != serial) continue;
        uint64_t granule = littleEndian(tail.data() + at + 6, 8);
        if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
        return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
    }
    return -1;
}

}  // namespace

float soundFileLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return -1;
    std::vector<unsigned char> head(4096);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    if (head.size() >= 4 && std::memcmp(head.data(), "RIFF", 4) == 0) return wavLength(head);
    if (head.size() >= 4 && std::memcmp(head.data(), "OggS", 4) == 0) return oggLength(file, head);
    return -1;
}

}  // namespace rt
