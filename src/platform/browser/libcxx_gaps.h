// What the browser build's libc++ 13 lacks of C++20 and the code uses, given to every file of that
// build (cmake/web.cmake includes it first) so the code reads the same as on the desktop.
#pragma once

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
// libc++ 13 writes integers alone: a float as the fewest significant digits that read back as the
// same float.
inline to_chars_result to_chars(char* first, char* last, float value) noexcept {
    char buf[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(buf, nullptr)) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc()};
}
}  // namespace std
#endif
