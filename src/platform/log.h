// The developer log: information, warning and error lines, written to stderr and kept for tests to read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Lines are always kept (scenario scripts ask for them "since the start"); echoing is for runs.
    // Switching it on prints first the lines kept so far, so that a run's stderr holds its log from
    // the first line, also what was logged before the front end could switch it on.
    void setEcho(bool echo);
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear() { lines_.clear(), printed_ = 0; }

private:
    void print(const LogLine& line) const;

    std::vector<LogLine> lines_;
    size_t printed_ = 0;  // lines_ before this index have been echoed
    bool echo_ = false;
};

}  // namespace rt
