// A signed-in user quits Corvana and starts it again: the session comes back and the service still
// honours it. When the simulated service has lost what it issued (its kept sessions removed between
// the runs), the restored session's refresh is refused and the user is signed out, back at the sign-in
// screen, instead of a signed-in look with nothing behind it.

#include "tests/e2e/CorvanaTest.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class SessionRestart : public CorvanaTest {
protected:
    std::filesystem::path serviceState() const
    {
        return _desktop->home() / ".local" / "share" / "corvana" / "simservice" / "issued-tokens.json";
    }

    // Quits the running Corvana as the session does, runs `whileStopped`, and starts a new one; the new
    // run's log is what `logSinceStart` reads.
    void restart(const std::function<void()>& whileStopped = {})
    {
        ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
        if (whileStopped)
            whileStopped();
        _corvana = std::make_unique<Program>(*_desktop);
        _logOffset = _corvana->log().size();
        ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
        ASSERT_TRUE(_corvana->application()) << "Corvana did not come back\n" << logSinceStart();
    }
    std::string logSinceStart() const { return _corvana->log().substr(_logOffset); }
    bool logShows(const std::string& line)
    {
        return waitUntil([&] { return logSinceStart().find(line) != std::string::npos; });
    }

    std::size_t _logOffset = 0;
};

TEST_F(SessionRestart, theSessionOutlivesARestartUntilTheServiceForgetsIt)
{
    auto email = corvana().waitFor("entry", "Username");
    ASSERT_TRUE(email) << corvana().dump();
    corvana().click(email);
    input().type("alice@corvana.example");
    corvana().click(corvana().waitFor("push button", "NEXT"));
    auto password = corvana().waitFor("password text", "Password");
    ASSERT_TRUE(password) << corvana().dump();
    corvana().click(password);
    input().type("alice-demo-pass");
    corvana().click(corvana().waitFor("push button", "SIGN IN"));
    ASSERT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();

    // The service keeps what it issued in a file of its owner only.
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(serviceState()); }));
    struct stat info {};
    ASSERT_EQ(stat(serviceState().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Quit and start again: signed in, and the service answers the restored session's requests.
    restart();
    EXPECT_TRUE(corvana().waitFor("label", "Alice Andersen")) << corvana().dump();
    EXPECT_TRUE(logShows("Got the signed-in user's enterprise ID")) << logSinceStart();
    EXPECT_EQ(logSinceStart().find("answered GenericError.unauthorized"), std::string::npos)
        << logSinceStart();
    EXPECT_FALSE(corvana().application().find("entry", "Username")) << "signed out after the restart";

    // The service forgets what it issued: the restored session is refused, its refresh too, and the
    // user is back at the sign-in screen.
    restart([&] { ASSERT_TRUE(std::filesystem::remove(serviceState())); });
    EXPECT_TRUE(corvana().waitFor("entry", "Username")) << corvana().dump() << logSinceStart();
    EXPECT_TRUE(corvana().waitForGone("label", "Alice Andersen")) << corvana().dump();
    EXPECT_TRUE(logShows("The service refused to refresh the user's token")) << logSinceStart();
    EXPECT_TRUE(logShows("The session has expired; signing the user out")) << logSinceStart();
}

} // namespace
} // namespace e2e
