/*
 * Checks that the dialogs over a meeting follow the state of the escalation manager. A presenter
 * is attached to the meeting screen first; from then on the tests change the manager's state,
 * directly, by signing in, by clicks or by answering requests, and look at which dialog the
 * presenter holds. They count the dialog hosts on the screen to prove that an old dialog is gone
 * when a new one appears. The chosen tab belongs to the manager, so it is also followed from one
 * dialog to the next.
 */
#include "app/escalation/ModEscalationDialogPresenter.h"
#include "app/escalation/ModEscalationPasscodeViewController.h"
#include "app/escalation/ModEscalationSignInViewController.h"
#include "app/escalation/ModEscalationTabController.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/TabButton.h"
#include "app/ui/foundation/DialogViewController.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "tests/app/escalation/EscalationScreensFixture.h"
#include "tests/app/support/ScreenCheck.h"

using namespace app;
using clientcore::MeetingJoinFailureReason;
using UIState = ModEscalationUIState;

namespace {

class ModEscalationDialogsTest : public escalationtest::EscalationScreensFixture {
protected:
    // Sets screen, which hosts() reads, so it has to run before hosts(). The presenter finds the
    // fixture's manager through the container.
    std::shared_ptr<ModEscalationDialogPresenter> presentOverTheMeeting()
    {
        screen = inMeetingScreen();
        return ModEscalationDialogPresenter::create(screen, services.container);
    }
    // Looks through the direct children alone and returns null when none is a tab controller.
    static std::shared_ptr<ModEscalationTabController> tabsOf(const ModEscalationDialog& dialog)
    {
        for (const auto& child : dialog.children())
            if (auto tabs = std::dynamic_pointer_cast<ModEscalationTabController>(child))
                return tabs;
        return nullptr;
    }
    static std::string shownTab(const ModEscalationTabController& tabs)
    {
        return tabs.switchingViewController()->currentViewControllerId().value_or("");
    }
    // Runs pending work and lays out before the position is read; otherwise the click could land
    // where the view used to be.
    void clickAt(const kit::View& view)
    {
        clock.runUntilIdle();
        window->contentView()->layoutSubtreeIfNeeded();
        // The null target asks for window coordinates, which the mouse events carry. A view 100 by
        // 30 starts from the local point (50, 15).
        const auto centre =
            view.convertPointTo(kit::Point{view.bounds().width() / 2, view.bounds().height() / 2}, nullptr);
        // The release is queued before the press is sent, so a control that waits for the release
        // while handling the press finds it already there.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, centre, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, centre, 0, window));
        clock.runUntilIdle();
    }
    // Adds 1 for each child that is a dialog host and 0 for the others. The dialog itself may be
    // replaced without a gap, so a count of 2 would show an old host left behind.
    size_t hosts() const
    {
        size_t count = 0;
        for (const auto& child : screen->children())
            count += std::dynamic_pointer_cast<DialogViewController>(child) != nullptr;
        return count;
    }

    std::shared_ptr<kit::ViewController> screen;
};

} // namespace

TEST_F(ModEscalationDialogsTest, EachStateChangeReplacesTheDialog)
{
    auto presenter = presentOverTheMeeting();
    EXPECT_EQ(presenter->dialog(), nullptr);
    manager->startModeratorEscalationFlow();
    ASSERT_TRUE(std::dynamic_pointer_cast<SignedOutModEscalationDialog>(presenter->dialog()));
    EXPECT_EQ(hosts(), 1u);
    // Kept past its replacement, so that its view can still be asked whether it left the window.
    auto signedOut = presenter->dialog();

    // Signing in, then a refused token: one change, the signed-in dialog in place of the other.
    signIn();
    // Signing in during the flow has sent one request by itself; nothing here called escalate yet.
    ASSERT_EQ(zelk->requests.size(), 1u);
    zelk->requests.back().onFail(MeetingJoinFailureReason::notAuthorizedToStart);
    ASSERT_TRUE(std::dynamic_pointer_cast<SignedInModEscalationDialog>(presenter->dialog()));
    EXPECT_EQ(hosts(), 1u) << "the signed-out dialog went first";
    EXPECT_EQ(signedOut->view()->window(), nullptr);

    // Adds a passcode request after the token request, so back() now means this one. Its success
    // ends the flow and leaves no host.
    manager->escalate("9876", [] {});
    zelk->requests.back().onSucceed();
    EXPECT_EQ(presenter->dialog(), nullptr);
    EXPECT_EQ(hosts(), 0u);
}

TEST_F(ModEscalationDialogsTest, TheCloseButtonAndTheDimmedAreaBothCancel)
{
    auto presenter = presentOverTheMeeting();
    manager->startModeratorEscalationFlow();
    clock.runUntilIdle();
    clickAt(*presenter->dialog()->closeButton);
    EXPECT_EQ(manager->state()->value(), UIState::notStarted);
    EXPECT_EQ(presenter->dialog(), nullptr);

    // A second start also shows that a cancelled flow can begin again.
    manager->startModeratorEscalationFlow();
    clock.runUntilIdle();
    // The point (15, 15) lies near the window's corner, away from the dialog. Both events go
    // straight to the window, with no release queued beforehand.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {15, 15}, 0, window));
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, {15, 15}, 0, window));
    clock.runUntilIdle();
    EXPECT_EQ(manager->state()->value(), UIState::notStarted) << "a click on the dimmed area";
}

TEST_F(ModEscalationDialogsTest, TheTabsFollowTheManagerAndTheChoiceOutlivesTheDialog)
{
    auto presenter = presentOverTheMeeting();
    manager->startModeratorEscalationFlow();
    auto tabs = tabsOf(*presenter->dialog());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(shownTab(*tabs), "signIn") << "the first time: the sign-in tab";
    EXPECT_TRUE(std::dynamic_pointer_cast<ModEscalationSignInViewController>(
        tabs->switchingViewController()->currentViewController()));
    // Tag 0 stands for the sign-in tab and tag 1 for the passcode tab.
    EXPECT_EQ(tabs->logInTab->selectedButtonTag->value(), 0);

    clickAt(*tabs->passcodeTab);
    EXPECT_EQ(manager->currentTab()->value(), ModEscalationTab::passcode);
    EXPECT_EQ(shownTab(*tabs), "passcode");
    EXPECT_EQ(tabs->passcodeTab->selectedButtonTag->value(), 1);
    // Held so that later checks compare the identity of the controller and not just its
    // identifier: a tab rebuilt on a click would lose what was typed in it.
    auto passcodeTab = tabs->switchingViewController()->currentViewController();
    clickAt(*tabs->passcodeTab);
    EXPECT_EQ(tabs->switchingViewController()->currentViewController(), passcodeTab) << "the same tab again";

    // Goes to the model directly, since neither tab button used here carries tag 7.
    tabs->model()->selectTab(7);
    EXPECT_EQ(manager->currentTab()->value(), ModEscalationTab::passcode) << "an unknown tag does nothing";
    clickAt(*tabs->logInTab);
    clickAt(*tabs->passcodeTab);
    EXPECT_EQ(tabs->switchingViewController()->currentViewController(), passcodeTab)
        << "made once, then kept";

    // The manager keeps the chosen tab across cancel, while the tab controller is made anew. The
    // old controller is still owned by tabs, so the new one cannot turn up at the same address and
    // defeat the comparison.
    manager->cancel();
    manager->startModeratorEscalationFlow();
    auto reopened = tabsOf(*presenter->dialog());
    ASSERT_NE(reopened, tabs);
    EXPECT_EQ(shownTab(*reopened), "passcode") << "reopened on the tab last chosen";
}

TEST_F(ModEscalationDialogsTest, TheGuestEntersThePasscodeInTheSignedOutDialog)
{
    auto presenter = presentOverTheMeeting();
    // Chosen before the flow starts, so the dialog opens on the passcode tab without a click.
    // Nobody signs in here, so the one request expected below is the one with the passcode.
    manager->selectTab(ModEscalationTab::passcode);
    manager->startModeratorEscalationFlow();
    // Return goes to whatever has the focus, so the pending focus change must run before the key
    // is pressed.
    clock.runUntilIdle();
    auto passcode = std::dynamic_pointer_cast<ModEscalationPasscodeViewController>(
        tabsOf(*presenter->dialog())->switchingViewController()->currentViewController());
    ASSERT_NE(passcode, nullptr);
    typeInto(*passcode->passcodeField->textField(), "9876");
    pressReturn();
    ASSERT_EQ(zelk->requests.size(), 1u);
    EXPECT_EQ(zelk->requests.back().passcode, "9876");
    zelk->requests.back().onSucceed();
    EXPECT_EQ(presenter->dialog(), nullptr);
}

// Pictures of both dialogs in the tests' temporary folder, and no text of theirs cut off.
TEST_F(ModEscalationDialogsTest, Snapshots)
{
    auto presenter = presentOverTheMeeting();
    manager->startModeratorEscalationFlow();
    clock.runUntilIdle();
    apptest::checkScreen(window, "moderator-signed-out-sign-in");
    manager->selectTab(ModEscalationTab::passcode);
    clock.runUntilIdle();
    apptest::checkScreen(window, "moderator-signed-out-passcode");

    manager->cancel();
    // The session is signed in before the flow starts, so the last picture is of the signed-in
    // dialog, showing the text for the failed request.
    signIn();
    manager->startModeratorEscalationFlow();
    clock.runUntilIdle();
    manager->escalate("1", [] {});
    zelk->requests.back().onFail(MeetingJoinFailureReason::networkError);
    clock.runUntilIdle();
    apptest::checkScreen(window, "moderator-signed-in-network-error");
}
