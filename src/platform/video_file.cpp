#include "platform/video_decoder.h"

#include <cstdio>

namespace rt {

bool looksLikeVideoFile(std::string_view bytes, std::string& error) {
    // ISO media files open with a box ("ftyp", at times "free", "wide", "mdat" or "moov") after its size;
    // Matroska and WebM with the EBML magic number.
    if (bytes.size() >= 8)
        for (std::string_view box : {"ftyp", "free", "wide", "mdat", "moov"})
            if (bytes.substr(4, 4) == box) return true;
    if (bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view("\x1a\x45\xdf\xa3", 4)) return true;
    error = "neither an MP4 nor a WebM video";
    return false;
}

bool isVideoFileOnDisk(const std::string& path, std::string& error) {
    // As many opening bytes as the check reads.
    std::string bytes(8, '\0');
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    } else {
        bytes.clear();
    }
    std::string why;
    if (looksLikeVideoFile(bytes, why)) return true;
    error = "not a video file (" + why + ")";
    return false;
}

}  // namespace rt
