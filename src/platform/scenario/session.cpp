/*
 * Keeps the tally of a running script, one result per line. A step's pass() and fail() only set
 * flags between beginLine() and endLine(), and endLine() turns them into a single count. Failure
 * texts are stored and printed at once.
 */
#include "platform/scenario/session.h"

#include "platform/driver.h"
#include "platform/scenario/words.h"

namespace rt::scenario {

Session::Session(World& world, Driver& driver, Presenter* presenter, std::ostream* out)
    : world_(world), driver_(driver), presenter_(presenter), out_(out) {
    driver_.setFailureHandler(
        [this](const std::string& expected, const std::string& found) { fail(expected, found); });
}

Session::~Session() {
    // The handler holds `this`, so it must not outlive the session.
    driver_.setFailureHandler({});
}

void Session::pass() {
    linePassed_ = true;
}

void Session::fail(const std::string& expected, const std::string& found) {
    lineFailed_ = true;
    std::string text =
        printable(file_ + ":" + std::to_string(line_) + ": expected " + expected + ", found " + found);
    if (out_) *out_ << text << std::endl;
    failures_.push_back(std::move(text));
}

void Session::beginLine(std::string file, int line) {
    file_ = std::move(file);
    line_ = line;
    linePassed_ = lineFailed_ = false;
}

void Session::endLine() {
    // Failure wins over any pass on the line; a line that reported neither is not counted.
    if (lineFailed_) {
        ++failed_;
    } else if (linePassed_) {
        ++passed_;
        if (reportPasses && out_)
            *out_ << printable(file_ + ":" + std::to_string(line_) + ": held") << std::endl;
    }
    linePassed_ = lineFailed_ = false;
}

}  // namespace rt::scenario
