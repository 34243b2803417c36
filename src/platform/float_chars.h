// Text to a floating-point number as std::from_chars reads it, on every standard library (the browser
// build's libc++ has no floating-point from_chars): no leading '+', no spaces, "inf" and "nan" read.
#pragma once

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <system_error>

namespace rt {

template <class T>
std::from_chars_result floatFromChars(const char* first, const char* last, T& value) {
    T read = 0;
    fast_float::from_chars_result r = fast_float::from_chars(first, last, read);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    // A number too large for the type is out of range, as the standard says, not infinity; a text
    // that spells infinity is read as such.
    bool spelt =
        first != last && (*first == 'i' || *first == 'I' ||
                          (*first == '-' && first + 1 != last && (first[1] == 'i' || first[1] == 'I')));
    if (std::isinf(read) && !spelt) return {r.ptr, std::errc::result_out_of_range};
    value = read;
    return {r.ptr, r.ec};
}

}  // namespace rt
