#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RDCInputInjector.h"
#include "frameworks/clientcore/RosterManager.h"
#include "tests/support/clientcore/CoreFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace clientcore;

namespace {

// A desktop of two displays side by side (the shared one second, 1000 x 500 at x 1920), recording
// what is injected.
class FakeDesktop final : public DesktopInputProtocol {
public:
    std::vector<std::string> injected;

    std::optional<DesktopRect> screenFrame(int index) const override
    {
        if (index == 0)
            return DesktopRect{0, 0, 1920, 1080};
        if (index == 1)
            return DesktopRect{1920, 0, 1000, 500};
        return std::nullopt;
    }
    void moveMouse(double x, double y) override
    {
        injected.push_back("move " + std::to_string(static_cast<int>(x)) + "," +
                           std::to_string(static_cast<int>(y)));
    }
    void mouseButton(int button, bool down) override
    {
        injected.push_back("button " + std::to_string(button) + (down ? " down" : " up"));
    }
    void key(std::uint16_t keyCode, bool down) override
    {
        injected.push_back("key " + std::to_string(keyCode) + (down ? " down" : " up"));
    }
};

std::shared_ptr<Participant> someone(const std::string& guid)
{
    return std::make_shared<Participant>(guid, guid, ParticipantEndpointType::currentApp, false);
}

struct InjectionFixture {
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::shared_ptr<talvo::StoredProperty<bool>> sharing =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    std::shared_ptr<talvo::StoredProperty<std::optional<ShareableScreen>>> screen =
        std::make_shared<talvo::StoredProperty<std::optional<ShareableScreen>>>(
            ShareableScreen{1, "Display 2"});
    std::shared_ptr<RDCControlleeManager> controllee = std::make_shared<RDCControlleeManager>(sharing);
    std::unique_ptr<RDCInputInjector> injector =
        std::make_unique<RDCInputInjector>(desktop, controllee, screen);
    std::shared_ptr<Participant> henry = someone("henry");

    void controlledByHenry()
    {
        controllee->controlRequested(henry);
        controllee->accept();
    }
};

TEST(RDCInputInjector, onlyTheAcceptedControllerWhileControllingReachesTheDesktop)
{
    InjectionFixture f;
    const RDCControlEvent move = RDCMoveEvent{RDCMoveEvent::Kind::moved, 0, 0};
    EXPECT_FALSE(f.injector->apply(f.henry, move)); // not controlled yet
    f.controlledByHenry();
    EXPECT_FALSE(f.injector->apply(someone("iris"), move)); // not the controller
    EXPECT_FALSE(f.injector->apply(nullptr, move));
    EXPECT_TRUE(f.injector->apply(f.henry, move));
    f.controllee->end();
    EXPECT_FALSE(f.injector->apply(f.henry, move));
    EXPECT_EQ(f.desktop->injected, std::vector<std::string>{"move 1920,499"});
}

TEST(RDCInputInjector, positionsLandInsideTheSharedDisplayClampedToItsEdges)
{
    struct Case {
        double x, y;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "move 1920,499"},       // top left (y from the top; the desktop's y is up)
        {65535, 65535, "move 2919,0"}, // bottom right
        {32767.5, 32767.5, "move 2420,250"},
        {-500, 90000, "move 1920,0"}, // beyond the edges: clamped
        {1e9, -1e9, "move 2919,499"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        InjectionFixture f;
        f.controlledByHenry();
        EXPECT_TRUE(f.injector->apply(f.henry, RDCMoveEvent{RDCMoveEvent::Kind::moved, c.x, c.y}));
        EXPECT_EQ(f.desktop->injected, std::vector<std::string>{c.expected});
    }
    // No shared display known: nothing lands anywhere.
    InjectionFixture f;
    f.controlledByHenry();
    f.screen->setValue(ShareableScreen{7, "gone"});
    EXPECT_FALSE(f.injector->apply(f.henry, RDCMoveEvent{RDCMoveEvent::Kind::moved, 0, 0}));
    EXPECT_TRUE(f.desktop->injected.empty());
}

TEST(RDCInputInjector, heldKeysAndButtonsAreLetGoWhenControlEndsOrTheControllerLeaves)
{
    for (const char* ending : {"end", "leave", "injector gone", "release all"}) {
        SCOPED_TRACE(ending);
        InjectionFixture f;
        f.controlledByHenry();
        f.injector->apply(f.henry,
                          RDCPointerEvent{RDCPointerEvent::Kind::pressed, 0, 0, RDCMouseButton::right, 1});
        f.injector->apply(f.henry, RDCKeyEvent{RDCKeyEvent::Kind::keyDown, 38, 0});
        f.injector->apply(f.henry, RDCKeyEvent{RDCKeyEvent::Kind::keyUp, 12, 0}); // never pressed: dropped
        f.desktop->injected.clear();
        const std::string what = ending;
        if (what == "end")
            f.controllee->end();
        else if (what == "leave")
            f.controllee->participantLeft(f.henry);
        else if (what == "injector gone")
            f.injector.reset();
        else
            f.injector->apply(f.henry, RDCReleaseAll{});
        EXPECT_EQ(f.desktop->injected, (std::vector<std::string>{"key 38 up", "button 1 up"}));
        if (f.injector) {
            EXPECT_TRUE(f.injector->heldKeys().empty());
            EXPECT_TRUE(f.injector->heldButtons().empty());
        }
    }
}

class RemoteControlMeetingTest : public clientcoretest::CoreFixture {
protected:
    ~RemoteControlMeetingTest() override { setDesktopInput(nullptr); }
};

TEST_F(RemoteControlMeetingTest, HenryAcceptsControlWhileHeSharesAndNotAfter)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto controller = meetingService<RDCControllerManagerProtocol>();
    auto roster = meetingService<RosterManagerProtocol>();
    clock.advance(23'000); // Henry shares from 22 s
    std::shared_ptr<Participant> henry;
    for (const auto& p : roster->participants()->value())
        if (p->name()->value() == std::optional<std::string>("Henry Hughes"))
            henry = p;
    ASSERT_TRUE(henry);
    EXPECT_TRUE(controller->controllability(henry)->value());
    controller->requestControl(henry);
    EXPECT_EQ(controller->requestedControllee()->value(), henry);
    clock.advance(1000);
    EXPECT_TRUE(controller->controlling()->value());
    EXPECT_EQ(controller->currentControllee()->value(), henry);

    // His share ends at 45 s, and the control with it, without a revoked event.
    talvo::Lifetime lifetime;
    int revoked = 0;
    controller->events().rdcRevoked.subscribe(lifetime, [&] { ++revoked; });
    clock.advance(22'000);
    EXPECT_FALSE(controller->controlling()->value());
    EXPECT_EQ(revoked, 0);

    int denied = 0;
    controller->events().requestDenied.subscribe(lifetime,
                                                 [&](const std::shared_ptr<Participant>&) { ++denied; });
    controller->requestControl(henry); // no longer sharing: he says no
    clock.advance(1000);
    EXPECT_EQ(denied, 1);
    EXPECT_FALSE(controller->controlling()->value());
}

TEST_F(RemoteControlMeetingTest, HenrysPointerMovesReachThisDesktopOnceHeControlsIt)
{
    auto desktop = std::make_shared<FakeDesktop>();
    setDesktopInput(desktop);
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto controllee = meetingService<RDCControlleeManagerProtocol>();
    auto share = meetingService<ContentShareManagerProtocol>();
    clock.advance(50'500);
    ASSERT_TRUE(controllee->requester()->value());
    controllee->accept();
    share->share(ShareableScreen{0, "Display 1"}, false);
    ASSERT_EQ(controllee->state()->value(), RDCControlleeState::beingControlled);
    clock.advance(7'000); // his moves from 52 to 57 s
    ASSERT_EQ(desktop->injected.size(), 6u);
    EXPECT_EQ(desktop->injected.back(), "move 959,540");
    clock.advance(1'000); // he leaves at 58 s
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::noSession);
}

// The local configuration's switches win over the enterprise's features; "zelk_mac_rdc" off leaves
// Henry uncontrollable and his own request for control unasked.
TEST_F(RemoteControlMeetingTest, LocalFeatureOverridesTurnChatSharingAndRemoteControlOff)
{
    struct Case {
        std::map<std::string, bool> overrides;
        bool chat, contentSharing, remoteControl;
    };
    const Case cases[] = {
        {{}, true, true, true},
        {{{"chat", false}}, false, true, true},
        {{{"disable_content_sharing", true}}, true, false, true},
        {{{"disable_content_sharing", false}}, true, true, true},
        {{{"zelk_mac_rdc", false}}, true, true, false},
    };
    auto overrides = core->container()->resolveRequired<basecore::FeatureOverrideManagerProtocol>();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.overrides));
        overrides->setFeatureOverrides(c.overrides);
        ASSERT_TRUE(joinAndWait(information("100200300")));
        auto session = joinManager->currentMeetingSession()->value();
        EXPECT_EQ(session->features().chat, c.chat);
        EXPECT_EQ(session->features().contentSharing, c.contentSharing);
        EXPECT_EQ(session->features().remoteControl, c.remoteControl);

        auto controller = meetingService<RDCControllerManagerProtocol>();
        auto controllee = meetingService<RDCControlleeManagerProtocol>();
        clock.advance(23'000); // Henry shares from 22 s
        std::shared_ptr<Participant> henry;
        for (const auto& p : meetingService<RosterManagerProtocol>()->participants()->value())
            if (p->name()->value() == std::optional<std::string>("Henry Hughes"))
                henry = p;
        ASSERT_TRUE(henry);
        EXPECT_EQ(controller->controllability(henry)->value(), c.remoteControl);
        controller->requestControl(henry);
        EXPECT_EQ(controller->requestedControllee()->value() != nullptr, c.remoteControl);
        controller->cancelRequest();
        clock.advance(27'500); // he asks for control at 50 s
        EXPECT_EQ(controllee->requester()->value() != nullptr, c.remoteControl);
        joinManager->leave();
        clock.runUntilIdle();
    }
}

} // namespace
