// libcurl, opened at the first download (platform/libraries/shared_library.h says why).
#ifndef RT_LINKED_LIBRARIES

// The checking macros of curl.h would stand in for the functions this file defines.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "platform/libraries/shared_library.h"

namespace {

// Defines the libcurl functions listed here as forwarders to a library opened at run time, so the
// program can start without libcurl. Each list entry gives return type, name, the answer when the
// library is absent, parameters and arguments; the one list is expanded three times, into members,
// bindings and forwarders. A call goes from its forwarder through table() to loaded(), whose first
// use builds the shared function table. Three functions are written by hand at the end: two take
// variable arguments, and the third reports why loading failed.
#define RT_CURL_FUNCTIONS(X)                                                                                 \
    X(CURLcode, curl_global_init, CURLE_FAILED_INIT, (long flags), (flags))                                  \
    X(CURL*, curl_easy_init, nullptr, (void), ())                                                            \
    X(void, curl_easy_cleanup, void(), (CURL * curl), (curl))                                                \
    X(void, curl_free, void(), (void* p), (p))                                                               \
    X(CURLM*, curl_multi_init, nullptr, (void), ())                                                          \
    X(CURLMcode, curl_multi_add_handle, CURLM_INTERNAL_ERROR, (CURLM * multi_handle, CURL * curl_handle),    \
      (multi_handle, curl_handle))                                                                           \
    X(CURLMcode, curl_multi_cleanup, CURLM_INTERNAL_ERROR, (CURLM * multi_handle), (multi_handle))           \
    X(CURLMcode, curl_multi_perform, CURLM_INTERNAL_ERROR, (CURLM * multi_handle, int* running_handles),     \
      (multi_handle, running_handles))                                                                       \
    X(CURLMcode, curl_multi_poll, CURLM_INTERNAL_ERROR,                                                      \
      (CURLM * multi_handle, struct curl_waitfd extra_fds[], unsigned int extra_nfds, int timeout_ms,        \
       int* ret),                                                                                            \
      (multi_handle, extra_fds, extra_nfds, timeout_ms, ret))                                                \
    X(CURLMcode, curl_multi_remove_handle, CURLM_INTERNAL_ERROR, (CURLM * multi_handle, CURL * curl_handle), \
      (multi_handle, curl_handle))                                                                           \
    X(CURLMsg*, curl_multi_info_read, nullptr, (CURLM * multi_handle, int* msgs_in_queue),                   \
      (multi_handle, msgs_in_queue))                                                                         \
    X(CURLU*, curl_url, nullptr, (void), ())                                                                 \
    X(void, curl_url_cleanup, void(), (CURLU * handle), (handle))                                            \
    X(CURLUcode, curl_url_get, CURLUE_OUT_OF_MEMORY,                                                         \
      (CURLU * handle, CURLUPart what, char** part, unsigned int flags), (handle, what, part, flags))        \
    X(CURLUcode, curl_url_set, CURLUE_OUT_OF_MEMORY,                                                         \
      (CURLU * handle, CURLUPart what, const char* part, unsigned int flags), (handle, what, part, flags))

struct Curl {
    RT_CURL_FUNCTIONS(RT_LIBRARY_MEMBER)
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    // The leading :: names the global function, because the member being declared takes the same
    // name.
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
};

const rt::LoadedLibrary<Curl>& loaded() {
    // A function-local static is built once, at the first call, even when threads race for it. The
    // second name is the one Debian-based systems give the GnuTLS build.
    static const rt::LoadedLibrary<Curl> curl(
        {"libcurl.so.4", "libcurl-gnutls.so.4"},
        [](Curl& table, const rt::SharedLibrary& library, std::string& error) {
            // The macro receives only the list entry, so it reaches the table and the library
            // through the names of the lambda's parameters; renaming them breaks the expansion.
            RT_CURL_FUNCTIONS(RT_LIBRARY_BIND)
            RT_LIBRARY_BIND(, curl_easy_setopt, , , )
            RT_LIBRARY_BIND(, curl_easy_getinfo, , , )
            RT_LIBRARY_BIND(, curl_easy_strerror, , , )
            return true;
        });
    return curl;
}

const Curl* table() {
    return loaded().get();
}

}  // namespace

RT_CURL_FUNCTIONS(RT_LIBRARY_FORWARD)

// The option's number says the type of its value, as curl reads it.
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    const Curl* t = table();
    if (!t) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, option);
    CURLcode code;
    // Option types are numbered in blocks of 10000: CURLOPT_TIMEOUT (13) reads a long, CURLOPT_URL
    // (10002) and CURLOPT_WRITEFUNCTION (20011) a pointer, CURLOPT_MAXFILESIZE_LARGE (30117) a
    // curl_off_t, and blobs from 40000 up a pointer again. Reading a type other than the one
    // passed is undefined behaviour.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = t->curl_easy_setopt(curl, option, va_arg(values, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        code = t->curl_easy_setopt(curl, option, va_arg(values, curl_off_t));
    else
        code = t->curl_easy_setopt(curl, option, va_arg(values, void*));
    // va_end has to run before the function returns, which is why the branches store their result
    // instead of returning it.
    va_end(values);
    return code;
}

// Every answer is written through a pointer.
extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    const Curl* t = table();
    if (!t) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, info);
    // One void* serves for long*, double* and char** alike; libcurl works out the real type from
    // `info`.
    CURLcode code = t->curl_easy_getinfo(curl, info, va_arg(values, void*));
    va_end(values);
    return code;
}

// The reason of a failure, also when it is that libcurl could not be loaded.
extern "C" const char* curl_easy_strerror(CURLcode code) {
    const Curl* t = table();
    // Without the library the code is ignored, and each one gets the loading error as its text.
    return t ? t->curl_easy_strerror(code) : loaded().error().c_str();
}

#endif
