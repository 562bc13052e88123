// A new user's first start, from an untouched home, as the user sees it on the screen: the welcome card
// comes with its confetti, the confetti falls and is gone, the card stays whole, and once it is
// dismissed (and the audio-connection prompt answered) the sign-in screen shows. At each step the
// window's picture is read from the X server, not only the accessibility bus: a window whose frames fail
// to draw keeps its views on the bus behind a black picture. Once on a quiet machine, once with
// processes spinning beside it.

#include "tests/e2e/CorvanaTest.h"
#include "tests/e2e/support/RoadChecks.h"
#include "tests/e2e/support/ScreenPicture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The confetti's colours (those of the welcome card's emitter cells), as the screen shows them where a
// particle is opaque.
constexpr std::array<std::uint32_t, 5> kConfettiColours{0xf26645, 0xffc75c, 0x7ac7a3, 0x4dc2d9, 0x94638c};

bool isConfetti(std::uint32_t pixel)
{
    for (std::uint32_t colour : kConfettiColours) {
        const auto near = [&](int shift) {
            return std::abs(int((pixel >> shift) & 0xff) - int((colour >> shift) & 0xff)) <= 3;
        };
        if (near(16) && near(8) && near(0))
            return true;
    }
    return false;
}

class FirstStart : public CorvanaTest {
protected:
    // From an untouched home: nothing of the first run is behind the user.
    bool firstRunDone() const override { return false; }

    // The window the welcome card shows in, as it stands on the screen.
    ScreenRect windowOf(const Accessible& node)
    {
        const auto box = node.extents();
        const auto window = windowAt(_desktop->display(), box.centerX(), box.centerY());
        return window ? *window : ScreenRect{};
    }

    // Pixels of the window in the confetti's colours.
    int confettiPixels(const ScreenPicture& picture)
    {
        int count = 0;
        const auto& area = picture.area();
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                count += isConfetti(picture.at(x, y));
        return count;
    }

    // The window shows something below its title bar (it is not one colour there).
    void expectWindowDrawn(const ScreenPicture& picture, const std::string& when)
    {
        ScreenRect content = picture.area();
        content.y += 32;
        content.height -= 32;
        const auto colour = picture.singleColour(content);
        EXPECT_FALSE(colour) << when << ": the window shows nothing but " << colourName(colour.value_or(0))
                             << " below its title bar";
        if (colour)
            picture.save((_desktop->folder() / "blank-window.ppm").string());
    }

    void expectNoDrawingFailure(const std::string& when)
    {
        const std::string log = corvana().log();
        const auto at = log.find("drawing failure");
        EXPECT_EQ(at, std::string::npos) << when << ": " << log.substr(at == std::string::npos ? 0 : at, 200);
    }

    // The whole road; `busy` says what runs beside it, for the messages.
    void welcomeWithConfettiThenTheSignInScreen(const std::string& busy)
    {
        SCOPED_TRACE(busy);
        auto gotIt = corvana().waitFor("push button", "GOT IT!", 30s);
        ASSERT_TRUE(gotIt) << "the welcome card\n" << corvana().dump();
        ASSERT_TRUE(corvana().waitFor("label", "Welcome to Corvana!")) << corvana().dump();
        const auto cardSeen = std::chrono::steady_clock::now();
        const ScreenRect window = windowOf(gotIt);
        ASSERT_FALSE(window.empty()) << "no window on the screen under the card";

        // The burst: its births stop 2.3 s after it starts, and it is gone 4.8 s after.
        // The confetti shows while it lasts, and the card's window stays drawn all along.
        int mostConfetti = 0;
        int looks = 0;
        while (std::chrono::steady_clock::now() - cardSeen < 4s) {
            const auto picture = ScreenPicture::take(_desktop->display(), window);
            ASSERT_FALSE(picture.empty()) << "the X server gives no picture of the window";
            if (const int confetti = confettiPixels(picture); confetti > mostConfetti) {
                mostConfetti = confetti;
                if (const char* folder = std::getenv("CORVANA_E2E_SHOTS"))
                    picture.save(std::string(folder) + "/first-start-most-confetti.ppm");
            }
            expectWindowDrawn(picture, "while the confetti falls");
            ++looks;
            if (HasFailure())
                break;
            std::this_thread::sleep_for(100ms);
        }
        shoot("first-start-confetti");
        // Waits the confetti out, with some time to spare for a slow frame.
        std::this_thread::sleep_until(cardSeen + 7s);
        const auto after = ScreenPicture::take(_desktop->display(), window);
        ASSERT_FALSE(after.empty());
        expectWindowDrawn(after, "after the confetti");
        const int restingConfetti = confettiPixels(after);
        std::cout << "confetti: at most " << mostConfetti << " pixels of its colours in " << looks
                  << " looks while it fell, " << restingConfetti << " once it was over\n";
        EXPECT_GE(mostConfetti, restingConfetti + 200)
            << "the confetti never showed: at most " << mostConfetti << " pixels of its colours in " << looks
            << " looks, " << restingConfetti << " once it is over";
        checkShownOnScreen(_desktop->display(), gotIt, "the welcome card's button", _desktop->folder(), 2s);
        checkShownOnScreen(_desktop->display(), corvana().waitFor("label", "Welcome to Corvana!"),
                           "the welcome card's title", _desktop->folder(), 2s);
        expectNoDrawingFailure("after the confetti");
        shoot("first-start-after-confetti");

        corvana().click(gotIt);
        EXPECT_TRUE(corvana().waitForGone("push button", "GOT IT!")) << corvana().dump();
        // The audio-connection prompt comes next in the chain: answered, it leaves the sign-in screen.
        auto save = corvana().waitFor("push button", "SAVE & CONTINUE", 20s);
        ASSERT_TRUE(save) << "the audio-connection prompt\n" << corvana().dump();
        // Its choices are radio buttons.
        auto computer = corvana().waitFor("radio button", "Use computer audio");
        ASSERT_TRUE(computer) << corvana().dump();
        corvana().click(computer);
        ASSERT_TRUE(waitUntil([&] { return save.hasState("enabled"); })) << corvana().dump();
        corvana().click(save);
        EXPECT_TRUE(corvana().waitForGone("push button", "SAVE & CONTINUE")) << corvana().dump();

        auto username = corvana().waitFor("entry", "Username", 20s);
        ASSERT_TRUE(username) << "the sign-in screen\n" << corvana().dump();
        auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
        ASSERT_TRUE(guest) << corvana().dump();
        checkShownOnScreen(_desktop->display(), guest, "the sign-in screen's guest button",
                           _desktop->folder(), 5s);
        const auto signIn = ScreenPicture::take(_desktop->display(), windowOf(username));
        ASSERT_FALSE(signIn.empty());
        expectWindowDrawn(signIn, "on the sign-in screen");
        expectNoDrawingFailure("on the sign-in screen");
        shoot("first-start-sign-in");
    }
};

TEST_F(FirstStart, welcomeWithConfettiThenTheSignInScreen)
{
    welcomeWithConfettiThenTheSignInScreen("a quiet machine");
}

// The same first start while the machine is busy: a few processes spin beside Corvana from before it
// starts, so that its frames come late and unevenly, as on a loaded machine.
class FirstStartOnABusyMachine : public FirstStart {
protected:
    void prepareHome() override
    {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < std::min(6u, cores / 2); ++i) {
            const pid_t spinner =
                _desktop->spawn({"sh", "-c", "while :; do :; done"}, _desktop->folder() / "spinners.log");
            ASSERT_GT(spinner, 0);
            _spinners.push_back(spinner);
        }
    }
    void TearDown() override
    {
        for (pid_t spinner : _spinners)
            Desktop::stop(spinner, 1s);
        FirstStart::TearDown();
    }
    std::vector<pid_t> _spinners;
};

TEST_F(FirstStartOnABusyMachine, welcomeWithConfettiThenTheSignInScreen)
{
    welcomeWithConfettiThenTheSignInScreen("processes spinning beside it");
}

} // namespace
} // namespace e2e
