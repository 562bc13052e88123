// Alice takes a meeting's audio by phone: the service calls the number of her profile, and the meeting
// goes on with her phone as its audio.

#include "tests/e2e/CorvanaTest.h"

#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

class PhoneAudio : public CorvanaTest {
protected:
    // Nobody shares in the stand-up: a received share keeps Corvana's main loop busy, and the road reads
    // dialogs that stand for a few seconds only.
    void prepareHome() override { useWorldWhereNobodyShares("100200300"); }

    // The meeting's dialog with this title. Only the meeting panel's own children are looked at, and of
    // each only its name until one has the title: every call waits for a turn of Corvana's main loop, and
    // a look that asks more can take longer than a confirmation stays up. The panel is found anew at each
    // look: the one shown while joining gives way to the meeting's.
    Accessible waitForDialog(const std::string& title, std::chrono::milliseconds limit)
    {
        Accessible found;
        waitUntil(
            [&] {
                const auto meeting = corvana().application().find("panel", "Meeting");
                for (const auto& child : meeting ? meeting.children() : std::vector<Accessible>{}) {
                    if (child.name() == title && child.role() == "panel" && child.hasState("showing")) {
                        found = child;
                        return true;
                    }
                }
                return false;
            },
            limit);
        return found;
    }
};

TEST_F(PhoneAudio, aliceIsCalledOnHerProfileNumberAndTheMeetingUsesHerPhone)
{
    signInAsAlice();
    typeInto("Meeting ID", "100200300");
    auto join = corvana().waitFor("push button", "JOIN");
    ASSERT_TRUE(join) << corvana().dump();
    corvana().click(join);
    // With no audio choice saved, Join asks how.
    auto phone = corvana().waitFor("menu item", "Join with Phone Audio");
    ASSERT_TRUE(phone) << corvana().dump();
    corvana().click(phone);
    auto meeting = corvana().waitFor("panel", "Meeting", 40s);
    ASSERT_TRUE(meeting) << corvana().dump();

    // The phone dialog opens on dial in, with the meeting's number and the pairing code.
    ASSERT_TRUE(corvana().waitFor("label", "Phone audio", 20s)) << corvana().dump();
    auto dialIn = corvana().waitFor("label", "Number to dial");
    ASSERT_TRUE(dialIn) << corvana().dump();
    EXPECT_EQ(dialIn.text(), "+1 555 0199");
    auto code = corvana().waitFor("label", "Pairing code");
    ASSERT_TRUE(code) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return code.text().ends_with("#"); })) << code.text();
    shoot("phone-dial-in");

    auto callMeTab = corvana().waitFor("push button", "Call Me tab");
    ASSERT_TRUE(callMeTab) << corvana().dump();
    corvana().click(callMeTab);
    auto number = corvana().waitFor("entry", "Phone number");
    ASSERT_TRUE(number) << corvana().dump();
    EXPECT_TRUE(waitUntil([&] { return number.text() == "4085550100"; }))
        << "her profile's number: " << number.text();
    shoot("phone-call-me");
    auto callMe = corvana().waitFor("push button", "CALL ME");
    ASSERT_TRUE(callMe) << corvana().dump();
    ASSERT_TRUE(waitUntil([&] { return callMe.hasState("enabled"); })) << corvana().dump();
    corvana().click(callMe);

    // The call rings, connects and is confirmed with its check mark.
    ASSERT_TRUE(corvana().waitFor("push button", "CANCEL CALL", 10s)) << "the calling dialog\n"
                                                                      << corvana().dump();
    // The calling dialog shows the number being called while the phone rings.
    auto called = corvana().waitFor("label", "Number being called", 8s);
    ASSERT_TRUE(called) << corvana().dump();
    EXPECT_EQ(called.text(), "+1 408.555.0100");
    shoot("phone-calling");
    auto confirmation = waitForDialog("Audio connected", 20s);
    ASSERT_TRUE(confirmation) << corvana().dump();
    EXPECT_TRUE(confirmation.find("label", "You are now using your phone for audio in this meeting"))
        << confirmation.dump();
    EXPECT_TRUE(waitUntil(
        [&] {
            auto mark = confirmation.find("image", "Connected");
            return mark && mark.hasState("showing");
        },
        10s))
        << "the check mark\n"
        << confirmation.dump();
    shoot("phone-connected");
    EXPECT_TRUE(corvana().waitForGone("label", "You are now using your phone for audio in this meeting", 20s))
        << corvana().dump();

    // The meeting's audio is the phone's now: the audio menu offers the computer back.
    auto switchAudio = wakeControls("Switch Audio");
    ASSERT_TRUE(switchAudio) << corvana().dump();
    corvana().click(switchAudio);
    EXPECT_TRUE(corvana().waitFor("menu item", "Switch to computer audio", 10s)) << corvana().dump();
    input().key("Escape");
}

} // namespace
} // namespace e2e
