/*
 * Tests the main view controller: which screen it shows, when it opens and closes the update
 * windows, and how it presents alerts and the administrator dialog. The tests set properties and
 * trigger events on the fakes of MainWindowFixture, and a MainViewModel over those fakes turns
 * them into what the controller shows. Other tests go through the real main window's storyboard to
 * check the spinner and the blocker in the head view. Alerts and the start of the spinner's
 * animation show only after the test clock has run.
 */
#include "MainWindowFakes.h"

#include "app/shell/BlockerView.h"
#include "app/shell/ContactAdministratorDialogViewController.h"
#include "app/shell/HeadViewController.h"
#include "app/shell/MainViewController.h"
#include "app/shell/MainViewModel.h"
#include "app/shell/MainWindowController.h"
#include "app/shell/MainWindowStoryboard.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/DialogViewController.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using app::MainViewChildIds;
using app::UpdateStatuses;
using namespace mainwintest;

namespace {

// Builds controllers over the fixture's fakes and records what they ask for: the windows made, the
// dialogs requested and the alerts shown.
class MainViewControllerTest : public MainWindowFixture {
protected:
    MainViewControllerTest()
    {
        // Returning nullopt leaves the alert unanswered, so it stays attached as a sheet until a
        // test ends it.
        kit::Alert::setAnswerProviderForTesting(
            [this](kit::Alert& alert) -> std::optional<kit::ModalResponse> {
                shownAlerts.emplace_back(alert.messageText(), alert.informativeText());
                return std::nullopt;
            });
    }
    // The provider captures this and is set on the Alert class rather than on one alert, so it has
    // to be taken away before the fixture's members are destroyed.
    ~MainViewControllerTest() override { kit::Alert::setAnswerProviderForTesting(nullptr); }

    // The factories and the dialog presenter capture this, so the controller must not outlive the
    // test object. The presenter only records who asked; no dialog appears with a controller made
    // here.
    std::shared_ptr<app::MainViewController> makeController()
    {
        app::MainViewController::UpdateWindowFactories factories;
        factories.confirmation = [this] { return makeWindowController(confirmations); };
        factories.status = [this] { return makeWindowController(statuses); };
        auto model = app::MainViewModel::create(
            {dashboard->value, joinManager->state, signIn->showing, userSession->signedInFlag}, joinManager,
            updateManager);
        return std::make_shared<app::MainViewController>(
            model, std::move(factories),
            [this](kit::ViewController& presenter) { dialogPresenters.push_back(&presenter); });
    }

    std::shared_ptr<kit::WindowController> makeWindowController(std::vector<std::weak_ptr<kit::Window>>& made)
    {
        auto window = kit::Window::make({{0, 0}, {300, 200}}, kit::WindowStyleMask::titled);
        // Held weakly so that the record doesn't keep a window alive after its controller has been
        // dropped.
        made.push_back(window);
        return std::make_shared<kit::WindowController>(window);
    }

    // The controller's view as the content of a shown window.
    std::shared_ptr<kit::Window> showInWindow(app::MainViewController& controller)
    {
        auto window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
        window->setContentView(controller.view());
        window->orderFront();
        return window;
    }

    std::vector<std::weak_ptr<kit::Window>> confirmations;
    std::vector<std::weak_ptr<kit::Window>> statuses;
    // Used only to compare addresses, never dereferenced.
    std::vector<kit::ViewController*> dialogPresenters;
    std::vector<std::pair<std::string, std::string>> shownAlerts;
};

TEST_F(MainViewControllerTest, ShowsTheChosenScreenMakingDashboardsOnceAndOtherScreensEachTime)
{
    auto controller = makeController();
    // Loading the view already picks the first screen; no window is needed for that.
    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::signedOutDashboard());
    // Kept strongly to compare identity later. As this object stays alive, a newly made dashboard
    // can't have the same address and pass for it.
    const auto signedOut = controller->currentViewController();

    signIn->showing->setValue(true);
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::signIn());
    // Held weakly, unlike the dashboard, so that expired() can show that the controller let go of
    // the sign-in screen.
    std::weak_ptr<kit::ViewController> firstSignIn = controller->currentViewController();
    signIn->showing->setValue(false);
    EXPECT_TRUE(firstSignIn.expired());
    EXPECT_EQ(controller->currentViewController(), signedOut);

    // Asked for while signed in, the sign-in view wins over the signed-in dashboard, made anew.
    userSession->signedInFlag->setValue(true);
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::signedInDashboard());
    const auto signedInDashboard = controller->currentViewController();
    signIn->showing->setValue(true);
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::signIn());
    signIn->showing->setValue(false);
    EXPECT_EQ(controller->currentViewController(), signedInDashboard);
    // A dashboard that is used again must also be put back into the controller's view, not just be
    // named as the current one.
    EXPECT_EQ(controller->currentViewController()->view()->superview(), controller->view().get());
}

TEST_F(MainViewControllerTest, EachMeetingGetsANewRootBoundToItsOwnContainer)
{
    auto controller = makeController();
    controller->loadViewIfNeeded();

    auto first = startMeeting("111222333");
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::inMeeting());
    auto root = std::dynamic_pointer_cast<shelltest::StandInScreen>(controller->currentViewController());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->container(), first->meetingContainer);
    std::weak_ptr<kit::ViewController> firstRoot = root;
    // Without this the test's own pointer would keep the first root alive, and firstRoot could not
    // expire below.
    root.reset();

    endMeeting();
    EXPECT_EQ(controller->currentViewControllerId(), MainViewChildIds::signedOutDashboard());
    EXPECT_TRUE(firstRoot.expired());

    auto second = startMeeting("444555666");
    auto secondRoot =
        std::dynamic_pointer_cast<shelltest::StandInScreen>(controller->currentViewController());
    ASSERT_NE(secondRoot, nullptr);
    EXPECT_EQ(secondRoot->container(), second->meetingContainer);
}

TEST_F(MainViewControllerTest, UpdateWindowsOpenAndCloseOnChangesOfTheirFlags)
{
    // A flag already true when the view loads opens nothing: only changes do.
    updateManager->status->setValue(UpdateStatuses::confirmingUpdate);
    auto controller = makeController();
    controller->loadViewIfNeeded();
    EXPECT_TRUE(confirmations.empty());

    // The flag has to fall first, so that the next confirmingUpdate counts as a change.
    updateManager->status->setValue(UpdateStatuses::noUpdate);
    updateManager->status->setValue(UpdateStatuses::confirmingUpdate);
    ASSERT_EQ(confirmations.size(), 1u);
    EXPECT_TRUE(confirmations[0].lock()->isVisible());
    updateManager->status->setValue(UpdateStatuses::updateDownloading);
    EXPECT_EQ(controller->updateConfirmationWindowController(), nullptr);
    // Either is accepted: the window is destroyed, or something still holds it but it is hidden.
    // The order matters, as lock() gives null for an expired pointer.
    EXPECT_TRUE(confirmations[0].expired() || !confirmations[0].lock()->isVisible());

    // The status window only while the user is shown the check, and a new one each time.
    EXPECT_TRUE(statuses.empty());
    updateManager->displayStatus->setValue(true);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(statuses[0].lock()->isVisible());
    // The window depends on the status as well as on displayStatus. Installing keeps the one
    // window open, updateError closes it though displayStatus is still true, and
    // searchingForUpdate then opens a second one.
    updateManager->status->setValue(UpdateStatuses::updateInstalling);
    EXPECT_EQ(statuses.size(), 1u);
    updateManager->status->setValue(UpdateStatuses::updateError);
    EXPECT_EQ(controller->updateStatusWindowController(), nullptr);
    updateManager->status->setValue(UpdateStatuses::searchingForUpdate);
    EXPECT_EQ(statuses.size(), 2u);
    updateManager->displayStatus->setValue(false);
    EXPECT_EQ(controller->updateStatusWindowController(), nullptr);
}

TEST_F(MainViewControllerTest, AnAlertRaisedOutsideAWindowWaitsUntilTheViewIsInOne)
{
    auto controller = makeController();
    controller->loadViewIfNeeded();
    updateManager->updateEvents.notifyUserNoUpdateAvailable.trigger();
    // Runs whatever has been deferred, so the empty list below shows that the alert is waiting for
    // a window and not just for its turn.
    clock.runUntilIdle();
    EXPECT_TRUE(shownAlerts.empty());
    EXPECT_EQ(controller->pendingAlerts().size(), 1u);

    auto window = showInWindow(*controller);
    clock.runUntilIdle();
    EXPECT_TRUE(controller->pendingAlerts().empty());
    EXPECT_EQ(shownAlerts, (std::vector<std::pair<std::string, std::string>>{
                               {"You're up-to-date!", "You already have the newest version of Corvana."}}));
    ASSERT_NE(window->attachedSheet(), nullptr);

    // A second alert while the first shows waits for it to end, then shows.
    updateManager->updateEvents.notifyUserUpdateFailed.trigger(
        foundation::ErrorValue("SUUpdaterErrorDomain", 4, "The update feed could not be read."));
    clock.runUntilIdle();
    EXPECT_EQ(shownAlerts.size(), 1u);
    EXPECT_EQ(controller->pendingAlerts().size(), 1u);
    // Ends the sheet in place of a user's answer. The waiting alert appears once the clock has run
    // again.
    window->endSheet(window->attachedSheet());
    clock.runUntilIdle();
    ASSERT_EQ(shownAlerts.size(), 2u);
    // The error's message becomes the informative text; its domain and code are not shown.
    EXPECT_EQ(shownAlerts[1],
              (std::pair<std::string, std::string>{"Update Error!", "The update feed could not be read."}));
    EXPECT_NE(window->attachedSheet(), nullptr);
    EXPECT_TRUE(controller->pendingAlerts().empty());
}

TEST_F(MainViewControllerTest, TheAdministratorDialogIsPutOverTheViewOnce)
{
    auto controller = makeController();
    controller->loadViewIfNeeded();
    EXPECT_TRUE(dialogPresenters.empty());
    updateManager->updateEvents.notifyUserUpdateRequiredByAdministrator.trigger();
    updateManager->updateEvents.notifyUserUpdateRequiredByAdministrator.trigger();
    // Two events but one request, so repeated notices don't stack dialogs on top of each other.
    EXPECT_EQ(dialogPresenters, std::vector<kit::ViewController*>{controller.get()});
}

// The head view of the real main window: the spinner follows the decision, the blocker the dialogs.
TEST_F(MainViewControllerTest, HeadViewShowsTheSpinnerAndTheBlockerAsDecided)
{
    // Comes first because the next statement looks the storyboard up by name.
    app::registerMainWindowStoryboard();
    auto windowController = kit::Storyboard::named("MainWindowController")
                                ->instantiateInitialControllerAs<app::MainWindowController>();
    windowController->showWindow();
    auto head = std::dynamic_pointer_cast<app::HeadViewController>(windowController->contentViewController());
    ASSERT_NE(head, nullptr);
    // The head holds its outlets weakly, so they are locked once here and used through these
    // pointers.
    auto spinner = head->loadingSpinner.lock();
    auto blocker = head->blockerView.lock();
    ASSERT_TRUE(spinner && blocker);
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_TRUE(blocker->isHidden());

    spinnerManager->trackDashBoardState(app::DashboardUIState::joining);
    // The spinner is visible at once but begins to turn only after the clock has advanced by 500.
    // Going back to the dashboard hides and stops it without any such delay.
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_FALSE(spinner->isAnimating());
    clock.advance(500);
    clock.runUntilIdle();
    EXPECT_TRUE(spinner->isAnimating());
    spinnerManager->trackDashBoardState(app::DashboardUIState::dashboard);
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->isAnimating());

    dialogs->blocking->setValue(true);
    EXPECT_FALSE(blocker->isHidden());
    dialogs->blocking->setValue(false);
    EXPECT_TRUE(blocker->isHidden());

    // The main view is embedded in the head's container and shows its first screen.
    auto main = head->children().empty()
                    ? nullptr
                    : std::dynamic_pointer_cast<app::MainViewController>(head->children().front());
    // Null if the head has no child, where front() would be undefined, or if its first child is of
    // another type.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->view()->superview(), head->mainContainerView.lock().get());
    EXPECT_EQ(main->currentViewControllerId(), MainViewChildIds::signedOutDashboard());
}

// The spinner's ring is as big as the spinner, and both stand at the middle of the window's content,
// whatever its size.
TEST_F(MainViewControllerTest, TheHeadViewsSpinnerTurnsWholeInTheMiddleOfTheWindow)
{
    app::registerMainWindowStoryboard();
    auto windowController = kit::Storyboard::named("MainWindowController")
                                ->instantiateInitialControllerAs<app::MainWindowController>();
    windowController->showWindow();
    auto head = std::dynamic_pointer_cast<app::HeadViewController>(windowController->contentViewController());
    ASSERT_NE(head, nullptr);
    auto spinner = head->loadingSpinner.lock();
    ASSERT_TRUE(spinner);
    spinnerManager->trackDashBoardState(app::DashboardUIState::joining);
    clock.advance(500);
    clock.runUntilIdle();
    ASSERT_TRUE(spinner->isAnimating());
    const auto& rings = spinner->rotatedContainer()->layer()->sublayers();
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(rings.empty());
    for (const auto& ring : rings) {
        const auto frame = ring->frame();
        EXPECT_NEAR(frame.midX(), spinner->bounds().midX(), 0.5);
        EXPECT_NEAR(frame.midY(), spinner->bounds().midY(), 0.5);
        // A stroke is centred on its path, so half its width lies outside on either side and the
        // frame must be one stroke width smaller than the spinner. With a stroke of 4 and bounds
        // 60 wide, the frame would be 56.
        EXPECT_NEAR(frame.width() + spinner->strokeWidth, spinner->bounds().width(), 0.5)
            << "the ring fills it";
    }
    const auto content = head->view();
    // The spinner's bounds are in its own coordinates; they are converted to those of the content
    // view so that the two centres can be compared.
    const auto place = spinner->convertRectTo(spinner->bounds(), content.get());
    EXPECT_NEAR(place.midX(), content->bounds().midX(), 0.5);
    EXPECT_NEAR(place.midY(), content->bounds().midY(), 0.5);
}

} // namespace

namespace {

TEST_F(MainViewControllerTest, TheAdministratorDialogSaysWhatToDoAndItsButtonQuits)
{
    // Uses the default constructor, because the presenter from makeController only records the
    // request and the dialog has to be really built here.
    auto controller = std::make_shared<app::MainViewController>();
    auto window = showInWindow(*controller);
    updateManager->updateEvents.notifyUserUpdateRequiredByAdministrator.trigger();
    clock.runUntilIdle();

    std::shared_ptr<app::ContactAdministratorDialogViewController> dialog;
    // The dialog is nested two deep: a DialogViewController is a child of the main controller and
    // has the administrator's content as its own child. Children of other types are passed over.
    for (const auto& child : controller->children())
        if (std::dynamic_pointer_cast<app::DialogViewController>(child))
            for (const auto& content : child->children())
                if (auto found =
                        std::dynamic_pointer_cast<app::ContactAdministratorDialogViewController>(content))
                    dialog = found;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->actualMessageText.lock()->stringValue(),
              "This app version is no longer supported. Please contact your administrator.");
    EXPECT_EQ(dialog->okayButton.lock()->text->value(), std::optional<std::string>("QUIT"));
    EXPECT_TRUE(dialog->dialogImageView.lock()->image());
    // Shows that opening the dialog does not quit by itself; only the button may do so.
    EXPECT_EQ(applicationState->quits, 0);
    // The fake application state counts the quit, so the test process goes on and can check it.
    EXPECT_TRUE(dialog->okayButton.lock()->sendAction());
    EXPECT_EQ(applicationState->quits, 1);
}

} // namespace
