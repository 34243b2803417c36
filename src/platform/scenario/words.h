// The words of a scenario line and the values they spell. Spaces separate words; a text in double
// quotes is one word (\" and \\ inside it stand for a quote and a backslash); # outside quotes starts
// a comment.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace rt::scenario {

// A line that cannot be read or a command that is not written as it must be: the script exits 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Word {
    std::string text;
    bool quoted = false;
    // As a script writes it: a quoted text in quotes again.
    std::string source() const;
};

std::vector<Word> splitWords(std::string_view line);

// An integer, a float, true or false, a quoted text, none, or three numbers x,y,z.
Value parseValue(const Word& word);
// Seconds of play: a number from 0 up to kMaxSeconds.
inline constexpr double kMaxSeconds = 3600;
double parseSeconds(const Word& word);

// A text as a script would quote it.
std::string quote(std::string_view text);
// Control characters written as \xNN, so that a line printed from a script cannot steer the terminal.
std::string printable(std::string_view text);

}  // namespace rt::scenario
