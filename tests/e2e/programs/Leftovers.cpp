// The end of a test run: fails when a program of the build that the run started is still running.
// Every process of the run carries the run's mark, CORVANA_TEST_RUN=<name>, in its environment
// (scripts/test.sh sets it, the roads' desktops pass it on, and programs hand it to what they start).
//
//     corvana-e2e-leftovers <build folder>
//
// Prints each such program with its process and command line and exits 1; exits 0 when none runs.

#include "tests/e2e/support/Desktop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* run = std::getenv("CORVANA_TEST_RUN");
    if (argc != 2 || !run || !*run) {
        std::fprintf(stderr, "usage: CORVANA_TEST_RUN=<the run's name> %s <build folder>\n", argv[0]);
        return 2;
    }
    const auto left = e2e::programsLeftRunning(std::string("CORVANA_TEST_RUN=") + run, argv[1]);
    if (left.empty()) {
        std::printf("No program of the build that the tests started is still running.\n");
        return 0;
    }
    std::printf("Programs of the build that the tests started and left running:\n");
    for (const auto& program : left)
        std::printf("    %d %s\n", static_cast<int>(program.pid), program.commandLine.c_str());
    return 1;
}
