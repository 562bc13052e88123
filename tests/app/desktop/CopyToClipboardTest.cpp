// The personal room's link copied by the card reaches the desktop's clipboard, where another program
// reads it. Skipped where Xvfb, dbus-daemon or xclip is absent.

#include "app/dashboard/PersonalMeetingViewModel.h"
#include "app/services/PasteboardProtocol.h"
#include "platform/foundation/Pasteboard.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RoomFakes.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using display::testing::turnUntil;

// Runs `argv` with `input` on its standard input (when given) and gives back what it printed once it
// has ended; the main loop turns meanwhile, so that this process can answer the clipboard's requests.
// With `keepRunning` the program is left running and its id is given in `pid`.
std::optional<std::string> run(std::vector<std::string> argv, std::optional<std::string> input = std::nullopt,
                               pid_t* pid = nullptr)
{
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[1]);
        close(out[0]);
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (input && write(in[1], input->data(), input->size()) != static_cast<ssize_t>(input->size()))
        return std::nullopt;
    close(in[1]);
    if (pid) {
        *pid = child;
        close(out[0]);
        return std::string();
    }
    int status = 0;
    bool ended =
        turnUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(10));
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    ssize_t count;
    while ((count = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(count));
    close(out[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

bool haveXclip()
{
    return system("command -v xclip >/dev/null 2>&1") == 0;
}

// No test clock: the real main loop has to turn for the clipboard to answer.
class CopyToClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server or session bus here (scripts/install-deps.sh installs them)";
        if (!haveXclip())
            GTEST_SKIP() << "no xclip here (scripts/install-deps.sh installs it)";
        app::PersonalMeetingViewModel::Services services;
        services.zelkRoomJoinManager = std::make_shared<apptest::RecordingRoomJoinManager>();
        services.roomManager = room;
        services.meetingJoinManager = std::make_shared<apptest::FakeMeetingJoinManager>();
        services.zelkMeetingJoinManager = std::make_shared<apptest::RecordingZelkJoinManager>();
        services.pasteboard = std::make_shared<app::SystemPasteboard>(foundation::Pasteboard::general());
        services.featureManager = std::make_shared<apptest::SettableFeatureManager>();
        services.analytics = std::make_shared<apptest::EventNamesAnalytics>();
        model = app::PersonalMeetingViewModel::create(std::move(services));
    }
    void TearDown() override
    {
        if (holder > 0) {
            kill(holder, SIGTERM);
            waitpid(holder, nullptr, 0);
        }
    }
    static std::optional<std::string> clipboardAsAnotherProgramSeesIt()
    {
        return run({"xclip", "-o", "-selection", "clipboard"});
    }

    std::shared_ptr<apptest::FakeRoomManager> room = std::make_shared<apptest::FakeRoomManager>();
    std::shared_ptr<app::PersonalMeetingViewModel> model;
    pid_t holder = -1;
};

} // namespace

TEST_F(CopyToClipboardTest, AnotherProgramReadsTheCopiedLink)
{
    room->load("111222333", "https://corvana.example/alice");
    model->copyLink();
    ASSERT_TRUE(model->linkCopied()->value());
    EXPECT_EQ(clipboardAsAnotherProgramSeesIt(), "https://corvana.example/alice");
}

TEST_F(CopyToClipboardTest, WithNoLinkWhatAnotherProgramCopiedStays)
{
    // Another program owns the clipboard, as after the user copied something there.
    ASSERT_TRUE(run({"xclip", "-quiet", "-i", "-selection", "clipboard"}, std::string("the user's own text"),
                    &holder));
    ASSERT_TRUE(turnUntil([] { return clipboardAsAnotherProgramSeesIt() == "the user's own text"; }));
    model->copyLink();
    EXPECT_FALSE(model->linkCopied()->value());
    EXPECT_EQ(clipboardAsAnotherProgramSeesIt(), "the user's own text");
}
