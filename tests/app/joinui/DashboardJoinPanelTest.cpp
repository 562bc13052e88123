/*
 * Runs the dashboard join panel inside a kit window, with its services resolved from a container
 * full of fakes. Tests type into the fields, click the buttons or move the pointer, then read the
 * result from the panel's controls or from what the fakes recorded. Failures travel the other way:
 * a test triggers them on the core fake and looks at the panel. Time comes from a test clock, so a
 * step that needs time to pass has to advance it before checking.
 */
#include "JoinFakes.h"

#include "app/joinui/DashboardJoinViewController.h"
#include "app/joinui/DashboardJoinViewModel.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/MeetingLinkParser.h"
#include "app/session/URLLaunchManager.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/views/VisualEffectView.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

namespace {

using app::DashboardJoinViewController;
using app::ZelkJoinMode;
using namespace jointest;

class DashboardJoinPanelTest : public ::testing::Test {
protected:
    DashboardJoinPanelTest()
    {
        // The application object is shared by the whole process, so it is reset both before and
        // after a test. Otherwise state left by one test's window could reach the next.
        kit::Application::shared().resetForTesting();
        add<app::ZelkMeetingJoinManagerProtocol>(joinManager);
        add<app::UserDefaultsManagerProtocol>(defaults);
        add<basecore::UserSessionProtocol>(session);
        add<app::URLLaunchManagerProtocol>(launches);
        add<app::MeetingLinkParserProtocol>(std::make_shared<app::MeetingLinkParser>());
        add<app::ClusterSelectionUIManagerProtocol>(clusterMenus);
        add<app::ApplicationStateProtocol>(applicationState);
        add<basecore::AppOwnerFeatureManagerProtocol>(features);
        add<clientcore::MeetingJoinManagerProtocol>(core);
        add<app::AnalyticsUtilProtocol>(analyticsUtil);
        window = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~DashboardJoinPanelTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
    }
    // Registers a factory that returns the fixture's own object, so the panel and the test look at
    // the same fake. Service has to be named by the caller because it cannot be deduced; the
    // captured pointer keeps the instance alive as long as the registration.
    template <typename Service, typename Instance> void add(const std::shared_ptr<Instance>& instance)
    {
        container->registerService<Service>([instance](basecore::Resolver&) { return instance; });
    }
    // Builds the panel, lays it out and lets queued work finish, so callers start from a settled
    // screen. Whatever a test puts into the fakes before this call is the panel's starting state;
    // what it changes later tests the updates.
    std::shared_ptr<DashboardJoinViewController> makePanel()
    {
        auto panel = std::make_shared<DashboardJoinViewController>(container);
        window->contentView()->addSubview(panel->view());
        panel->view()->setFrameOrigin({40, 40});
        window->contentView()->layoutSubtreeIfNeeded();
        clock.runUntilIdle();
        return panel;
    }
    // Stands in for a user's edit by setting the text and then telling the delegate directly. The
    // field must already have a delegate and be owned by a shared_ptr, since shared_from_this is
    // used to name it as the sender.
    static void typeInto(kit::TextField& field, const std::string& text)
    {
        field.setStringValue(text);
        foundation::Notification notification;
        notification.name = kit::kControlTextDidChangeNotification;
        notification.object = std::static_pointer_cast<kit::View>(field.shared_from_this());
        field.delegate()->controlTextDidChange(notification);
    }
    void movePointer(kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, window));
        // Lets a fade started by the move run to its end, because the tests compare alpha with
        // exact resting and hover values.
        clock.advance(1000);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<RecordingZelkJoinManager> joinManager = std::make_shared<RecordingZelkJoinManager>();
    std::shared_ptr<FakeUserDefaultsManager> defaults = std::make_shared<FakeUserDefaultsManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<FakeURLLaunchManager> launches = std::make_shared<FakeURLLaunchManager>();
    std::shared_ptr<FakeClusterSelectionUIManager> clusterMenus =
        std::make_shared<FakeClusterSelectionUIManager>();
    std::shared_ptr<FakeApplicationState> applicationState = std::make_shared<FakeApplicationState>();
    std::shared_ptr<FakeFeatureManager> features = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<apptest::RecordingAnalyticsUtil> analyticsUtil =
        std::make_shared<apptest::RecordingAnalyticsUtil>();
    std::shared_ptr<kit::Window> window;
};

} // namespace

TEST_F(DashboardJoinPanelTest, JoinNeedsAMeetingIDAndTheSessionsName)
{
    auto panel = makePanel();
    struct Case {
        std::string name;
        std::string meetingID;
        bool enabled;
    };
    const Case cases[] = {
        {"Alice Andersen", "", false},
        {"Alice Andersen", "   ", false},
        {"Alice Andersen", "100200300", true},
        {"", "100200300", false}, // no display name: no join
    };
    // One panel serves all the rows, so each row starts from what the last one left. The fourth
    // keeps the valid ID 100200300 and empties only the name, which shows that the name alone can
    // disable the button.
    for (const auto& c : cases) {
        session->name->setValue(c.name);
        typeInto(*panel->meetingIDField->textField(), c.meetingID);
        SCOPED_TRACE(c.name + " / '" + c.meetingID + "'");
        EXPECT_EQ(panel->joinButton->mainButton->enabledProperty->value(), c.enabled);
        // The popover half starts joins too, so it has to follow the same rule as the main half.
        EXPECT_EQ(panel->joinButton->popoverButton->enabledProperty->value(), c.enabled);
    }
}

TEST_F(DashboardJoinPanelTest, ThePanelJoinsWithTheSessionsNameAndRecordsTheMeetingIDSource)
{
    session->name->setValue("Alice Andersen");
    auto panel = makePanel();
    typeInto(*panel->meetingIDField->textField(), "300400500");
    typeInto(*panel->passcodeField->textField(), "4321");
    panel->joinButton->mainButton->performClick();
    // Calls the menu's callback directly, as if phone had been picked, so the popover does not
    // have to be opened.
    panel->selected(app::SecondaryJoinModes::phone);
    ASSERT_EQ(joinManager->joins.size(), 2u);
    EXPECT_EQ(joinManager->joins[0].name, "Alice Andersen");
    EXPECT_EQ(joinManager->joins[0].meetingID, "300400500");
    EXPECT_EQ(joinManager->joins[0].passcode, "4321");
    EXPECT_EQ(joinManager->joins[0].joinMode, ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(joinManager->joins[1].joinMode, ZelkJoinMode::phone);
    // Both joins are recorded as pairs of meeting ID and source, so the phone join counts under
    // the same source as the plain one.
    const std::vector<std::pair<std::string, std::string>> timeZero = {{"300400500", "meeting_id"},
                                                                       {"300400500", "meeting_id"}};
    EXPECT_EQ(analyticsUtil->records, timeZero);
}

// Refused for its passcode (missing or wrong), the panel's join says why, as the guest form does, and
// the next join puts the hint away.
TEST_F(DashboardJoinPanelTest, ARefusedPasscodeIsExplainedUnderThePasscodeField)
{
    auto panel = makePanel();
    EXPECT_TRUE(panel->passcodeHintLabel->isHidden());
    const std::pair<clientcore::MeetingJoinFailureReason, const char*> cases[] = {
        {clientcore::MeetingJoinFailureReason::passcodeRequired, "This meeting needs a passcode."},
        {clientcore::MeetingJoinFailureReason::invalidPasscode,
         "That passcode is not right. Please try again."},
    };
    for (const auto& [reason, hint] : cases) {
        typeInto(*panel->meetingIDField->textField(), "300400500");
        panel->joinButton->mainButton->performClick();
        // In the first round the hint is hidden anyway. In the second it is still up from the
        // first refusal, so there this line proves that the click cleared it.
        EXPECT_TRUE(panel->passcodeHintLabel->isHidden()) << "a new join puts the last hint away";
        // The refusal is raised on the core fake, not on the recorder that took the click, so the
        // panel has to be listening to both services.
        core->joinEvents.joinFailed.trigger(reason);
        EXPECT_FALSE(panel->passcodeHintLabel->isHidden());
        EXPECT_EQ(panel->passcodeHintLabel->stringValue(), hint);
        EXPECT_NE(panel->passcodeField->textField()->currentEditor(), nullptr)
            << "the passcode is being edited";
        apptest::checkScreen(window, "dashboard-join-panel-passcode-hint");
    }
    // Another refusal says nothing of the passcode.
    panel->joinButton->mainButton->performClick();
    // The invalid-passcode hint from the last round was showing before this click. The click hides
    // it, and a locked meeting must not bring it back.
    core->joinEvents.joinFailed.trigger(clientcore::MeetingJoinFailureReason::meetingLocked);
    EXPECT_TRUE(panel->passcodeHintLabel->isHidden());
}

TEST_F(DashboardJoinPanelTest, APastedLinkFillsBothFieldsAndTabGoesRoundTheTwo)
{
    auto panel = makePanel();
    // One edit fills two fields: the link splits into 300400500 and 4321, and the meeting ID field
    // no longer holds the pasted text.
    typeInto(*panel->meetingIDField->textField(), "https://corvana.example/300400500/4321");
    EXPECT_EQ(panel->meetingIDField->textField()->stringValue(), "300400500");
    EXPECT_EQ(panel->passcodeField->textField()->stringValue(), "4321");
    // Each field names the other as its next key view, which makes a closed ring of two. Pressing
    // Tab in the passcode field therefore leads back to the meeting ID.
    EXPECT_EQ(panel->passcodeField->textField()->nextKeyView(), panel->meetingIDField->textField().get());
    EXPECT_EQ(panel->meetingIDField->textField()->nextKeyView(), panel->passcodeField->textField().get());
    EXPECT_EQ(panel->passcodeField->textField()->placeholderString(), "Enter passcode (optional)");
}

TEST_F(DashboardJoinPanelTest, TheCardIsOpaqueWhileThePointerIsOverItAndRestsWhenItDisappears)
{
    auto panel = makePanel();
    EXPECT_DOUBLE_EQ(panel->blurView->alphaValue(), DashboardJoinViewController::kRestingAlpha);
    // The panel's origin is at (40, 40), so this point lies 60 in from its corner on both axes.
    // The later point (390, 290) is only 10 from the far corner of the 400 by 300 window, outside
    // the card.
    movePointer({100, 100});
    EXPECT_TRUE(panel->model()->hover()->value());
    EXPECT_DOUBLE_EQ(panel->blurView->alphaValue(), DashboardJoinViewController::kHoverAlpha);
    movePointer({390, 290});
    EXPECT_FALSE(panel->model()->hover()->value());
    EXPECT_DOUBLE_EQ(panel->blurView->alphaValue(), DashboardJoinViewController::kRestingAlpha);

    movePointer({100, 100});
    ASSERT_TRUE(panel->model()->hover()->value());
    // No pointer event is sent after this, so the hover flag can only be cleared by the view going
    // away. If it stayed set, the card would come back opaque.
    panel->view()->removeFromSuperview();
    clock.advance(1000);
    EXPECT_FALSE(panel->model()->hover()->value()) << "hidden with the pointer inside";
    EXPECT_DOUBLE_EQ(panel->blurView->alphaValue(), DashboardJoinViewController::kRestingAlpha);
}

TEST_F(DashboardJoinPanelTest, TheMergeFeatureMakesBothHalvesOpenTheFullMenu)
{
    // Triggered before the panel exists, so the panel has to pick the value up from the event's
    // history. The second trigger below checks that a panel already on screen follows a change as
    // well.
    features->merge.trigger(true);
    auto panel = makePanel();
    EXPECT_TRUE(panel->joinButton->isMerged());
    EXPECT_EQ(panel->secondaryJoinModeMenu()->joinModeOptions->value().front(),
              app::SecondaryJoinModes::computer);
    features->merge.trigger(false);
    EXPECT_EQ(panel->secondaryJoinModeMenu()->joinModeOptions->value(), app::usualSecondaryJoinModes());
}

// A picture of the panel, in the tests' temporary folder, and no text of it cut off.
TEST_F(DashboardJoinPanelTest, Snapshot)
{
    // With a name in the session, typing an ID later enables the join button, so the second
    // picture shows the filled and enabled state.
    session->name->setValue("Alice Andersen");
    auto panel = makePanel();
    apptest::checkScreen(window, "dashboard-join-panel");
    typeInto(*panel->meetingIDField->textField(), "300400500");
    apptest::checkScreen(window, "dashboard-join-panel-filled");
}
