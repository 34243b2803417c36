// Programmer errors: a broken invariant fails with a clear message. The failure is thrown as
// CheckFailure so the frame loop can report which component broke and go on, and tests can catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class CheckFailure : public std::logic_error {
public:
    explicit CheckFailure(const std::string& what, const void* emptyRef = nullptr)
        : std::logic_error(what), emptyRef_(emptyRef) {}
    // Address of the empty reference that was dereferenced, so the reporter can name its field.
    const void* emptyRef() const { return emptyRef_; }

private:
    const void* emptyRef_;
};

[[noreturn]] void fail(const std::string& message);

}  // namespace rt

#define RT_CHECK(condition, message)           \
    do {                                       \
        if (!(condition)) ::rt::fail(message); \
    } while (false)
