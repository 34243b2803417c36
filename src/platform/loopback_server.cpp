#include "platform/loopback_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace rt {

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
}  // namespace

struct LoopbackServer::State {
    httplib::Server server;
    std::thread thread;
    std::atomic<int> requests{0};
};

LoopbackServer::LoopbackServer() : state_(std::make_unique<State>()) {}

LoopbackServer::~LoopbackServer() {
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

int LoopbackServer::requests() const {
    return state_->requests.load();
}

std::unique_ptr<LoopbackServer> LoopbackServer::serve(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec || !std::filesystem::is_directory(root, ec)) {
        error = "there is no folder " + folder;
        return nullptr;
    }
    std::unique_ptr<LoopbackServer> s(new LoopbackServer());
    State& state = *s->state_;
    state.server.Get(".*", [&state, root](const httplib::Request& req, httplib::Response& res) {
        ++state.requests;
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
    });
    // One request a connection: a connection kept open would hold the server's stop for seconds.
    state.server.set_keep_alive_max_count(1);
    int port = state.server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        error = "no port on 127.0.0.1 to serve " + folder + " from";
        return nullptr;
    }
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the loop would never end.
    while (!state.server.is_running()) std::this_thread::yield();
    s->address_ = "http://127.0.0.1:" + std::to_string(port) + "/";
    return s;
}

}  // namespace rt
