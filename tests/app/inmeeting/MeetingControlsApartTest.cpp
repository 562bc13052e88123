#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/controls/CheckboxButton.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Tab = app::SidePanelTab;

// The moderator's leave popover over the meeting window. (Every control of the meeting window in each
// layout, at each size, is checked with the program's other screens in the shell's table of screens.)
class MeetingControlsApartTest : public inmeetingtest::InMeetingFixture {
protected:
    MeetingControlsApartTest() { app::registerInMeetingInterfaceFiles(); }

    // The stand-up, with its moderator passcode: leaving asks whether to drop everyone.
    void joinAsModerator()
    {
        ASSERT_TRUE(joinAndWait(information("100200300", "5555")));
        container = joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
    }
};

// The moderator's leave popover steps aside as a popover does: Escape or a press on anything else in
// the window hides it (the press still acts), keeping the choices for the next time; a press in it or
// on the Leave button it points at leaves it open.
TEST_F(MeetingControlsApartTest, theLeavePopoverStepsAsideForEscapeAndOtherControls)
{
    joinAsModerator();
    auto root = showRoot();
    kit::Application::shared().activate();
    auto leave = container->resolveRequired<app::LeaveMeetingUIManagerProtocol>();
    const auto& confirmation = root->topViewController()->leaveConfirmation();
    auto popover = confirmation->view();
    auto press = [&](const std::shared_ptr<kit::View>& view) {
        const auto at = view->convertRectTo(view->bounds(), nullptr);
        // A button follows the press until the release, which waits in the queue.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, {at.midX(), at.midY()}, 0, window));
        kit::Application::shared().sendEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseDown, {at.midX(), at.midY()}, 0, window));
        clock.advance(100);
    };
    auto shown = [&] { return !popover->isHiddenOrHasHiddenAncestor(); };

    leave->attemptToLeave();
    clock.advance(100);
    ASSERT_TRUE(shown());
    confirmation->model()->selectKickoutDelay(10);
    kit::Application::shared().sendEvent(
        kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, window));
    clock.advance(100);
    EXPECT_FALSE(shown()) << "Escape hides it";

    leave->attemptToLeave();
    clock.advance(100);
    ASSERT_TRUE(shown());
    EXPECT_EQ(confirmation->model()->selectedDelayKickout()->value(), app::SimpleDropdownValue(10))
        << "the choices are kept";
    press(confirmation->delayOptInCheckbox());
    EXPECT_TRUE(shown()) << "a press in the popover is its own";
    press(root->topViewController()->callControls()->leaveButton());
    EXPECT_TRUE(shown()) << "the Leave button it points at keeps it";

    // A press on another control hides the popover and acts as it would without it.
    std::function<std::shared_ptr<kit::View>(const std::shared_ptr<kit::View>&)> find =
        [&](const std::shared_ptr<kit::View>& view) -> std::shared_ptr<kit::View> {
        if (view->accessibilityIdentifier() == "People" && dynamic_cast<kit::Control*>(view.get()))
            return view;
        for (const auto& subview : view->subviews())
            if (auto found = find(subview))
                return found;
        return nullptr;
    };
    auto people = find(root->view());
    ASSERT_TRUE(people);
    press(people);
    EXPECT_FALSE(shown());
    EXPECT_EQ(sidePanel->tab->value(), Tab::people) << "the press reached the tab";
}

} // namespace
