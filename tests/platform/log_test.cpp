// The developer log: every line is kept, and once echoing is on every line reaches stderr, also those
// written before it was switched on.
#include <gtest/gtest.h>

#include "platform/log.h"

namespace {

TEST(Log, SwitchingEchoOnPrintsWhatCameBeforeThenEachNewLineOnce) {
    rt::Log log;
    log.error("read before the front end was ready");
    log.info("also early");
    testing::internal::CaptureStderr();
    log.setEcho(true);
    log.warning("later");
    log.setEcho(true);  // again: nothing twice
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[error] read before the front end was ready\n[info] also early\n[warning] later\n");
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(Log, LinesWrittenWhileEchoIsOffArePrintedWhenItComesBack) {
    rt::Log log;
    log.setEcho(true);
    testing::internal::CaptureStderr();
    log.setEcho(false);
    log.error("quiet");
    std::string quiet = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    log.setEcho(true);
    std::string later = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "");
    EXPECT_EQ(later, "[error] quiet\n");
}

}  // namespace
