// The HTTP side of the loopback server, behind a plain C interface: it is built as a library of its own,
// opened only when a folder is served, so that a run that serves none never maps the HTTP library and
// the TLS and compression libraries it comes with (platform/libraries/shared_library.h says why). A
// build that links its libraries in links this in too.
#pragma once

#include <cstddef>

extern "C" {

struct rt_file_server;

// Serves the files of `root` (a canonical folder) on a free port of 127.0.0.1, from a thread of its own.
// Null, with the reason in `error` (cut to `error_size`), when it cannot.
rt_file_server* rt_file_server_start(const char* root, char* error, size_t error_size);
int rt_file_server_port(const rt_file_server* server);
// The requests answered so far, found or not.
int rt_file_server_requests(const rt_file_server* server);
// Stops serving, waits for the thread and frees the server.
void rt_file_server_stop(rt_file_server* server);
}
