/*
 * Puts an owning C++ object around the rt_file_server functions: serve() resolves the folder to a
 * real path, starts the server there and builds the address from its port. From then on the object
 * holds the server, and its destructor stops it.
 */
#include "platform/loopback_server.h"

#include <filesystem>

#include "platform/file_server.h"

namespace rt {

struct LoopbackServer::State {
    rt_file_server* server = nullptr;
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {}

LoopbackServer::~LoopbackServer() {
    rt_file_server_stop(state_->server);
}

int LoopbackServer::requests() const {
    return rt_file_server_requests(state_->server);
}

std::unique_ptr<LoopbackServer> LoopbackServer::serve(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(root, ec)) {
        error = "there is no folder " + folder;
        return nullptr;
    }
    char reason[512] = "";
    rt_file_server* server = rt_file_server_start(root.c_str(), reason, sizeof reason);
    if (!server) {
        error = reason;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<LoopbackServer> s(new LoopbackServer());
    s->state_->server = server;
    s->address_ = "http://127.0.0.1:" + std::to_string(rt_file_server_port(server)) + "/";
    return s;
}

}  // namespace rt
