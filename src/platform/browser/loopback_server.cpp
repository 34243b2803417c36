// A page cannot listen on a port: in the browser the folder is one the page's own site serves, at the
// same path beside the page, and its address is that.
#include "platform/loopback_server.h"

#include <emscripten.h>

#include <algorithm>

namespace rt {

namespace {

// clang-format off
EM_JS(char*, gh_page_folder_address, (const char* folder), {
    var address = new URL(UTF8ToString(folder) + "/", location.href).href;
    var size = lengthBytesUTF8(address) + 1;
    var text = _malloc(size);
    stringToUTF8(address, text, size);
    return text;
});
// clang-format on

// A folder below the page's own: letters, digits, '-', '_', '.', and '/' between names; no "..".
bool isSiteFolder(const std::string& folder) {
    if (folder.empty() || folder.front() == '/' || folder.back() == '/' ||
        folder.find("..") != std::string::npos)
        return false;
    return std::all_of(folder.begin(), folder.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '/';
    });
}

}  // namespace

struct LoopbackServer::State {};

std::unique_ptr<LoopbackServer> LoopbackServer::serve(const std::string& folder, std::string& error) {
    if (!isSiteFolder(folder)) {
        error =
            "in a browser the folder is one of the page's own site, named from the page's folder: " + folder;
        return nullptr;
    }
    std::unique_ptr<LoopbackServer> server(new LoopbackServer());
    char* address = gh_page_folder_address(folder.c_str());
    server->address_ = address;
    free(address);
    return server;
}

LoopbackServer::LoopbackServer() = default;
LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::requests() const {
    // The site answers them; the page does not see how many.
    return 0;
}

}  // namespace rt
