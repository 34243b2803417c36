// A web server on 127.0.0.1 for tests: routes by path, counts what was asked for, and can hold a
// response open ("stall") until the test ends, or send one steadily a little at a time ("trickle"), so a
// client's time-outs can be seen without a sleep in the test.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class TestServer {
public:
    TestServer() {
        server_.set_keep_alive_max_count(1);
        // One route a path; a later one for the same path replaces it.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                ++counts_[req.path];
                auto it = routes_.find(req.path);
                if (it != routes_.end()) handler = it->second;
            }
            if (handler)
                handler(req, res);
            else
                res.status = 404;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be lost, and the loop would never end.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedSignal_.notify_all();
        server_.stop();
        thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Answers GET `path` with the body.
    void file(const std::string& path, std::string body, std::string type = "application/octet-stream") {
        route(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type.c_str());
        });
    }
    void status(const std::string& path, int code) {
        route(path, [code](const httplib::Request&, httplib::Response& res) { res.status = code; });
    }
    void redirect(const std::string& path, std::string location) {
        route(path, [location](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", location);
        });
    }
    // Sends a few bytes, then nothing until the server goes.
    void stall(const std::string& path) {
        route(path, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/json",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) return sink.write("{\"Ver", 5);
                                         std::unique_lock lock(mutex_);
                                         releasedSignal_.wait(lock, [this] { return released_; });
                                         return false;
                                     });
        });
    }

    // Sends `size` bytes of `fill`, `chunk` bytes every few milliseconds: a slow link that never stalls.
    void trickle(const std::string& path, size_t size, size_t chunk, char fill = 'x') {
        route(path, [this, size, chunk, fill](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(
                size, "application/octet-stream",
                [this, size, chunk, fill](size_t offset, size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex_);
                    // The pace of the link; the end of the test cuts it short.
                    if (releasedSignal_.wait_for(lock, std::chrono::milliseconds(5),
                                                 [this] { return released_; }))
                        return false;
                    lock.unlock();
                    std::string bytes(std::min(chunk, size - offset), fill);
                    return sink.write(bytes.data(), bytes.size());
                });
        });
    }

    int requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    int requests() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, c] : counts_) n += c;
        return n;
    }

private:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    void route(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable releasedSignal_;
    bool released_ = false;
    std::map<std::string, int> counts_;
    std::map<std::string, Handler> routes_;
};

}  // namespace test_support
