// A small HTTP server on 127.0.0.1 that serves the files of one folder, for a run that plays against
// downloads it provides itself (scenario scripts, a designer trying out a promotion folder). It listens
// on a free port of the loopback address only, and serves plain files under the folder and nothing
// else: no listing, no hidden files, no way out of the folder.
#pragma once

#include <memory>
#include <string>

namespace rt {

class LoopbackServer {
public:
    // None, with the reason, when the folder is not there or no port can be had.
    static std::unique_ptr<LoopbackServer> serve(const std::string& folder, std::string& error);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT/"
    const std::string& address() const { return address_; }
    int requests() const;

private:
    struct State;
    LoopbackServer();
    std::unique_ptr<State> state_;
    std::string address_;
};

}  // namespace rt
