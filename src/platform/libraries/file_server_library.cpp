// The loopback server's HTTP side, opened when a folder is first served (platform/file_server.h says
// why): where an installed program has it (the dynamic loader reads $ORIGIN as the program's folder),
// else where the build made it.
#ifndef RT_LINKED_LIBRARIES

#include <cstdio>

#include "platform/file_server.h"
#include "platform/libraries/shared_library.h"

namespace {

#define RT_FILE_SERVER_FUNCTIONS(X)                                              \
    X(int, rt_file_server_port, 0, (const rt_file_server* server), (server))     \
    X(int, rt_file_server_requests, 0, (const rt_file_server* server), (server)) \
    X(void, rt_file_server_stop, void(), (rt_file_server * server), (server))

struct FileServer {
    RT_FILE_SERVER_FUNCTIONS(RT_LIBRARY_MEMBER)
    decltype(&::rt_file_server_start) rt_file_server_start = nullptr;
};

const rt::LoadedLibrary<FileServer>& loaded() {
    static const rt::LoadedLibrary<FileServer> server(
        {GH_FILE_SERVER_INSTALLED, GH_FILE_SERVER_BUILT},
        [](FileServer& table, const rt::SharedLibrary& library, std::string& error) {
            RT_FILE_SERVER_FUNCTIONS(RT_LIBRARY_BIND)
            RT_LIBRARY_BIND(, rt_file_server_start, , , )
            return true;
        });
    return server;
}

const FileServer* table() {
    return loaded().get();
}

}  // namespace

RT_FILE_SERVER_FUNCTIONS(RT_LIBRARY_FORWARD)

// A library that cannot be loaded is the reason no folder is served.
extern "C" rt_file_server* rt_file_server_start(const char* root, char* error, size_t error_size) {
    if (const FileServer* t = table()) return t->rt_file_server_start(root, error, error_size);
    std::snprintf(error, error_size, "%s", loaded().error().c_str());
    return nullptr;
}

#endif
