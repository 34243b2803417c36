// What the steps of a running script work with: the world, the driver, the window (if any), and the
// tally of the lines that checked something.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace rt {
class Driver;
class Presenter;
class World;
}  // namespace rt

namespace rt::scenario {

class Session {
public:
    // Failure lines go to `out` as they happen, when given.
    // The driver's failures (a tap the player could not make) become failures of the running line.
    Session(World& world, Driver& driver, Presenter* presenter = nullptr, std::ostream* out = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() const { return world_; }
    Driver& driver() const { return driver_; }
    // The window's presenter; none in a headless run.
    Presenter* presenter() const { return presenter_; }

    // The scene a `start` without a name begins at; empty: the first of the scene list.
    std::string startScene;
    // Each line that checked something and held is written to `out` too ("FILE:LINE: held"), for a
    // reader that follows the run as it goes (a browser page and the test that drives it).
    bool reportPasses = false;

    // A step that checked something reports how it went; a line counts once, as failed if anything on it
    // failed. The run goes on after a failure.
    void pass();
    void fail(const std::string& expected, const std::string& found);

    // The runner moves from line to line.
    void beginLine(std::string file, int line);
    void endLine();

    int passed() const { return passed_; }
    int failed() const { return failed_; }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    World& world_;
    Driver& driver_;
    Presenter* presenter_;
    std::ostream* out_;
    std::string file_;
    int line_ = 0;
    bool linePassed_ = false, lineFailed_ = false;
    int passed_ = 0, failed_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace rt::scenario
