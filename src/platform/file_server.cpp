#include "platform/file_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {
constexpr size_t kLargestFile = 256u << 20;

std::string contentType(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".webm") return "video/webm";
    return "application/octet-stream";
}

// The request path as a file under the folder, or empty when it names anything else.
std::filesystem::path fileFor(const std::filesystem::path& root, const std::string& path) {
    std::filesystem::path relative;
    size_t start = 1;  // after the leading "/"
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        // A NUL would end the name where the system reads it: "icon0.png%00.txt" is not icon0.png.
        if (part.empty() || part[0] == '.' ||
            part.find_first_of(std::string_view("\\\0", 2)) != std::string::npos)
            return {};
        relative /= part;
        start = end + 1;
    }
    return relative.empty() ? std::filesystem::path() : root / relative;
}

void answer(const std::filesystem::path& root, const httplib::Request& req, httplib::Response& res) {
    std::filesystem::path file = fileFor(root, req.path);
    std::error_code missing;
    // A link inside the folder that points out of it is not followed.
    std::filesystem::path real = file.empty() ? file : std::filesystem::canonical(file, missing);
    bool inside = !missing && !real.empty() && real.string().rfind(root.string() + "/", 0) == 0;
    // Looked at before it is opened: opening a FIFO would wait for a writer.
    bool regular = inside && std::filesystem::is_regular_file(real, missing);
    std::uintmax_t size = regular ? std::filesystem::file_size(real, missing) : 0;
    auto in = std::make_shared<std::ifstream>();
    if (regular && !missing && size <= kLargestFile) in->open(real, std::ios::binary);
    if (!in->is_open()) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    // Sent as it is read, a piece at a time: a large video is never held whole.
    res.set_content_provider(
        static_cast<size_t>(size), contentType(file).c_str(),
        [in](size_t offset, size_t length, httplib::DataSink& sink) {
            char buffer[1 << 16];
            in->seekg(static_cast<std::streamoff>(offset));
            in->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
            return in->gcount() > 0 && sink.write(buffer, static_cast<size_t>(in->gcount()));
        });
}
}  // namespace

struct rt_file_server {
    httplib::Server server;
    std::thread thread;
    std::atomic<int> requests{0};
    int port = 0;
};

extern "C" rt_file_server* rt_file_server_start(const char* root, char* error, size_t error_size) {
    auto s = std::make_unique<rt_file_server>();
    rt_file_server& state = *s;
    state.server.Get(".*", [&state, folder = std::filesystem::path(root)](const httplib::Request& req,
                                                                          httplib::Response& res) {
        ++state.requests;
        answer(folder, req, res);
    });
    // One request a connection: a connection kept open would hold the server's stop for seconds.
    state.server.set_keep_alive_max_count(1);
    state.port = state.server.bind_to_any_port("127.0.0.1");
    if (state.port <= 0) {
        std::snprintf(error, error_size, "no port on 127.0.0.1 to serve %s from", root);
        return nullptr;
    }
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    while (!state.server.is_running()) std::this_thread::yield();
    return s.release();
}

extern "C" int rt_file_server_port(const rt_file_server* server) {
    return server->port;
}

extern "C" int rt_file_server_requests(const rt_file_server* server) {
    return server->requests.load();
}

extern "C" void rt_file_server_stop(rt_file_server* server) {
    server->server.stop();
    if (server->thread.joinable()) server->thread.join();
    delete server;
}
