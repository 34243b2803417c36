// The coroutine library under one name, `rt::co`: the standard one, or, with an older libc++ (the
// browser build's), the same types in its experimental namespace, whose use clang 14 calls deprecated.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace rt::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rt::co
#else
#include <experimental/coroutine>
// Reported at every co_await of the including file, so it stays off past this header.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace rt::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rt::co
#endif
