/*
 * Keeps the lines in memory and, while the echo is on, also prints them to stderr, with printed_
 * marking how far the printing has come.
 */
#include "platform/log.h"

#include <cstdio>

namespace rt {

namespace {
const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::print(const LogLine& line) const {
    std::fprintf(stderr, "[%s] %.*s\n", prefix(line.level), static_cast<int>(line.text.size()),
                 line.text.data());
}

void Log::write(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (!echo_) return;
    print(lines_.back());
    // With the echo on, setEcho has already printed the earlier lines, so everything kept is now
    // out.
    printed_ = lines_.size();
}

void Log::setEcho(bool echo) {
    echo_ = echo;
    if (!echo_) return;
    // With five lines kept and three printed before the echo went off, only indexes 3 and 4 are
    // printed here.
    for (; printed_ < lines_.size(); ++printed_) print(lines_[printed_]);
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace rt
