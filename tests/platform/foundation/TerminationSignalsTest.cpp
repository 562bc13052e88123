#include "platform/foundation/TerminationSignals.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// In a child process (the watch stays for the life of the process): the signal reaches the callback on
// the main loop, twice when sent twice, and the process goes on instead of dying of it.
[[noreturn]] void receiveTwice(int signalNumber, const char* expectedName)
{
    int received = 0;
    bool rightName = true;
    foundation::watchTerminationSignals([&](const char* name) {
        ++received;
        rightName = rightName && std::strcmp(name, expectedName) == 0;
    });
    for (int sent = 1; sent <= 2; ++sent) {
        ::kill(::getpid(), signalNumber);
        while (received < sent)
            g_main_context_iteration(nullptr, TRUE);
    }
    std::_Exit(rightName ? 0 : 3);
}

} // namespace

TEST(TerminationSignalsTest, HangUpInterruptAndTerminateEachAskTheProgramToEndOnTheMainLoop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int number;
        const char* name;
    } cases[] = {{SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : cases)
        EXPECT_EXIT(receiveTwice(c.number, c.name), testing::ExitedWithCode(0), "") << c.name;
}
