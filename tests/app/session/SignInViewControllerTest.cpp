/*
 * Loads the real sign-in screen from its storyboard on top of fake services and checks what the
 * user sees and sets off. Tests push state in from two sides: through the fakes, by setting the
 * manager's step, the dashboard's state or the fraud flag, and through the view, by typing,
 * clicking and sending events. Results are read from the outlets, the form's view model and the
 * calls the fakes recorded. Delayed work, such as animations and focus changes, moves on when the
 * test clock is run, so a test that depends on it drives the clock before checking.
 */
#include "app/session/SignInViewController.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/SignInFormViewModel.h"
#include "app/session/SignInFraudAlertDialogViewController.h"
#include "app/session/SignInViewModel.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/UnderlinedButton.h"
#include "app/ui/controls/ValidatingTextField.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/controls/TextFieldDelegate.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/Menu.h"
#include "tests/app/session/SignInFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/ScreenCheck.h"

#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/DialogChainFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace sessiontest;

// Consent succeeds at once and on the caller's stack; the failure callback is ignored.
class PageGDPRManager final : public clientcore::GDPRManagerProtocol {
public:
    void logConsent(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
    foundation::URL termsOfServiceURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/terms");
    }
    foundation::URL privacyPolicyURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/privacy");
    }
};

// Adds to the services of SignInScreenServices those that the whole screen needs beyond the form.
// They are registered before load() runs, since the controller gets its services from this
// container.
class SignInViewControllerTest : public ::testing::Test, protected SignInScreenServices {
protected:
    SignInViewControllerTest()
    {
        // The application object is shared by the tests of a process, so it is reset before and
        // after each one to keep windows and pending events from leaking into the next.
        kit::Application::shared().resetForTesting();
        container->registerService<clientcore::GDPRManagerProtocol>(
            [this](basecore::Resolver&) { return gdpr; });
        container->registerService<basecore::Analytics>([this](basecore::Resolver&) { return analytics; });
        container->registerService<app::OutOfMeetingDialogUIManagerProtocol>(
            [](basecore::Resolver&) { return std::make_shared<apptest::QuietDialogChain>(); });
        container->registerService<clientcore::PermissionManagerProtocol>(
            [](basecore::Resolver&) { return clientcore::PermissionManager::create(); });
    }
    ~SignInViewControllerTest() override { kit::Application::shared().resetForTesting(); }

    std::shared_ptr<app::SignInViewController> load()
    {
        // The storyboard has to be registered before it can be looked up by name, and the
        // container set before the view loads, as loading is what binds the outlets to the view
        // model.
        app::SignInViewController::registerStoryboard();
        auto controller = kit::Storyboard::named(std::string(app::SignInViewController::StoryboardName))
                              ->instantiateInitialControllerAs<app::SignInViewController>();
        controller->setContainer(container);
        controller->loadViewIfNeeded();
        return controller;
    }
    // The field's delegate hears a change of its text, as the field editor tells it.
    static void typeInto(kit::TextField& field, const std::string& text)
    {
        // Setting the text comes first, so that the delegate finds the new text in the field when
        // it is told of the change.
        field.setStringValue(text);
        foundation::Notification notification;
        notification.name = kit::kControlTextDidChangeNotification;
        notification.object = std::static_pointer_cast<kit::View>(field.shared_from_this());
        field.delegate()->controlTextDidChange(notification);
    }
    static foundation::URL idp(const char* url) { return *foundation::URL::fromString(url); }

    foundation::TestClock clock;
    std::shared_ptr<PageGDPRManager> gdpr = std::make_shared<PageGDPRManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
};

TEST_F(SignInViewControllerTest, TheSubmitButtonFollowsTheStepAndTheIdentityProviderPageOpensOncePerStep)
{
    auto view = load();
    // Two constraints place the submit button, one under each field, and exactly one is active at
    // a time. Both active would tie the button to two fields at once.
    EXPECT_TRUE(view->nextButtonToUsernameField->isActive());
    EXPECT_FALSE(view->nextButtonToPasswordField->isActive());
    EXPECT_TRUE(view->passwordField->isHidden());
    EXPECT_EQ(view->nextButton->button()->title(), "NEXT");

    manager->state->setValue(SignInState::needPassword());
    EXPECT_FALSE(view->nextButtonToUsernameField->isActive());
    EXPECT_TRUE(view->nextButtonToPasswordField->isActive());
    EXPECT_FALSE(view->passwordField->isHidden());
    EXPECT_FALSE(view->forgotPasswordButton->isHidden());
    // Equal constants keep the same gap above the button, whichever field it hangs from.
    EXPECT_EQ(view->nextButtonToUsernameField->constant(), view->nextButtonToPasswordField->constant());

    manager->state->setValue(SignInState::needSSO(idp("https://idp.example/login?SAMLRequest=a")));
    // The password field is hidden on this step as well, so the button goes back under the user
    // name.
    EXPECT_TRUE(view->nextButtonToUsernameField->isActive());
    EXPECT_TRUE(view->guestButton->isHidden());
    EXPECT_EQ(workspace->openedStrings(),
              (std::vector<std::string>{"https://idp.example/login?SAMLRequest=a"}));
    // The step is of the same kind with another address: the state's value changes, but the
    // browser is not sent to a second page.
    manager->state->setValue(SignInState::needSSO(idp("https://idp.example/other")));
    EXPECT_EQ(workspace->openedStrings().size(), 1u) << "a new page in the same step is no new step";
}

TEST_F(SignInViewControllerTest, TypingKeepsOneLineAndEditingTheUserNameClearsThePassword)
{
    auto view = load();
    const auto& form = view->model()->signInFormViewModel();
    // A line break becomes one space, in the field and in the model alike.
    typeInto(*view->usernameField->textField(), "ann@\nexample.com");
    EXPECT_EQ(view->usernameField->textField()->stringValue(), "ann@ example.com");
    EXPECT_EQ(form->username()->value(), "ann@ example.com");

    manager->state->setValue(SignInState::needPassword());
    // The pair \r\n counts as one break: "se\r\ncret" gives "se cret" with one space and not two.
    typeInto(*view->passwordField->textField(), "se\r\ncret");
    EXPECT_EQ(form->password()->value(), "se cret");
    // Editing the name during the password step empties the password in the model and in its
    // field, so an old password cannot go out with a new name.
    typeInto(*view->usernameField->textField(), "ann@example.com");
    EXPECT_EQ(form->password()->value(), std::nullopt);
    EXPECT_EQ(view->passwordField->textField()->stringValue(), "");
    // Return reaches the submit button through its key equivalent.
    EXPECT_EQ(view->nextButton->button()->keyEquivalent(), "\r");
}

TEST_F(SignInViewControllerTest, GoingIntoTheUserNameFieldOnALaterStepGoesBack)
{
    auto view = load();
    manager->state->setValue(SignInState::needPassword());
    // The test runs the closure the field calls when it gains focus, so no window is needed.
    view->usernameField->textFieldAsQVXCustomizable()->onBecomeFirstResponder()();
    EXPECT_EQ(manager->cancels, (std::vector<std::string>{"password"}));
    // The first cancel put the manager back at the user name step, where going back does nothing.
    view->usernameField->textFieldAsQVXCustomizable()->onBecomeFirstResponder()();
    EXPECT_EQ(manager->cancels.size(), 1u) << "at the user name it does not cancel again";
}

TEST_F(SignInViewControllerTest, TheFraudAlertFollowsTheFlag)
{
    // The flag is set before the view loads, so the controller has to act on the present value and
    // not only on later changes.
    ui->fraud->setValue(true);
    ui->dismissClearsFlag = false;
    auto view = load();
    ASSERT_TRUE(view->signInFraudAlertDialogViewController) << "a lock reported earlier shows at once";
    // Keeping the host in a pointer of its own lets the test tell, after the click, that the same
    // dialog is still up and was not closed and made anew.
    auto host = view->signInFraudAlertDialogViewController;
    ASSERT_EQ(view->children().size(), 1u);

    std::shared_ptr<app::SignInFraudAlertDialogViewController> alert;
    // The alert is a child of the host that presents it, not the host itself, so it has to be
    // searched for by type.
    for (const auto& child : host->children())
        if (auto found = std::dynamic_pointer_cast<app::SignInFraudAlertDialogViewController>(child))
            alert = found;
    ASSERT_TRUE(alert);
    alert->okayButton.lock()->performClick();
    EXPECT_EQ(ui->dismissals, 1);
    EXPECT_EQ(view->signInFraudAlertDialogViewController, host) << "the button alone does not close it";

    // Clearing the flag is what takes the dialog down, and its host must leave the view's children
    // too.
    ui->fraud->setValue(false);
    EXPECT_FALSE(view->signInFraudAlertDialogViewController);
    EXPECT_TRUE(view->children().empty());
}

// While the sign-in view is the window's content it follows the dashboards' state machine: a join
// error with a message is its sheet, acknowledged when the sheet ends; the return to the dashboard is
// completed at once; a reason without a message, or a view in no window, shows nothing.
TEST_F(SignInViewControllerTest, JoinStatesShowTheJoinErrorAndCompleteTheReturn)
{
    using clientcore::MeetingJoinFailureReason;
    using State = app::DashboardUIState;
    std::vector<std::pair<std::string, std::string>> sheets;
    // The provider answers in place of a user: it notes the sheet's two texts and returns the
    // first button, so the alert ends and the acknowledgement can follow.
    kit::Alert::setAnswerProviderForTesting([&](kit::Alert& alert) -> std::optional<kit::ModalResponse> {
        sheets.emplace_back(alert.messageText(), alert.informativeText());
        return kit::kAlertFirstButtonReturn;
    });
    struct Case {
        const char* name;
        bool inWindow;
        State state;
        std::optional<MeetingJoinFailureReason> reason;
        std::vector<std::pair<std::string, std::string>> sheets;
        std::vector<std::string> calls;
    };
    // The return to the dashboard runs without a window and is still completed, whereas the join
    // error in no window is neither shown nor acknowledged. The joining row carries a reason that
    // has a message, which shows that the reason alone opens no sheet.
    const std::vector<Case> cases = {
        {"locked meeting",
         true,
         State::joinError,
         MeetingJoinFailureReason::meetingLocked,
         {{"The meeting is locked", "You cannot join this meeting until the moderator unlocks the meeting."}},
         {"errorAcknowledged"}},
        {"reason without a message",
         true,
         State::joinError,
         MeetingJoinFailureReason::invalidPasscode,
         {},
         {}},
        {"no reason", true, State::joinError, std::nullopt, {}, {}},
        {"in no window", false, State::joinError, MeetingJoinFailureReason::tooManyParticipants, {}, {}},
        {"return to the dashboard",
         false,
         State::transitioningToDashboard,
         std::nullopt,
         {},
         {"transitionToDashboardComplete"}},
        {"joining", true, State::joining, MeetingJoinFailureReason::meetingLocked, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sheets.clear();
        dashboard->calls.clear();
        // Back to a neutral state before the new view loads, so that setting c.state below is a
        // change this view gets to hear.
        dashboard->value->setValue(State::dashboard);
        auto view = load();
        auto window = kit::Window::make({{0, 0}, {800, 600}}, kit::WindowStyleMask::titled);
        if (c.inWindow) {
            window->setContentView(view->view());
            window->orderFront();
        }
        // The reason goes in before the state, because the change to joinError is what makes the
        // view look for it.
        dashboard->reason->setValue(c.reason);
        dashboard->value->setValue(c.state);
        // Lets queued work run, so that both the sheet and the acknowledgement after it are in
        // before the comparison.
        clock.runUntilIdle();
        EXPECT_EQ(sheets, c.sheets);
        EXPECT_EQ(dashboard->calls, c.calls);
        window->close();
        clock.runUntilIdle();
    }
    // The provider holds a reference to the local sheets, so it must be taken out before this
    // function returns.
    kit::Alert::setAnswerProviderForTesting({});
}

TEST_F(SignInViewControllerTest, NoticeLinksGuestLinkAndForgotPassword)
{
    auto view = load();
    auto& model = *view->model();
    // Index 0 opens the terms and 1 the privacy policy; 2 and -1 belong to no link and must
    // neither open a page nor log an event.
    for (int index : {0, 1, 2, -1})
        model.handleGDPR(index);
    EXPECT_EQ(workspace->openedStrings(),
              (std::vector<std::string>{"https://corvana.example/terms", "https://corvana.example/privacy"}));
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{
                  "gdprLinkSelected gdpr_link_type=terms_of_service gdpr_link_source=signing_in",
                  "gdprLinkSelected gdpr_link_type=privacy_policy gdpr_link_source=signing_in"}));

    view->forgotPasswordButton->performClick();
    EXPECT_EQ(workspace->openedStrings().back(), "https://corvana.example/forgot_password");
    // Going on as a guest hides the sign-in UI without a sign-in.
    view->guestButton->performClick();
    EXPECT_EQ(ui->hides, 1);
    EXPECT_FALSE(ui->showing->value());
}

} // namespace

namespace {

TEST_F(SignInViewControllerTest, TheClusterSelectorShowsOnTheUserNameStepWhileClusterMenusAreOffered)
{
    auto view = load();
    const auto& selection = view->model()->signInFormViewModel()->clusterSelectionViewModel();
    EXPECT_TRUE(view->clusterDropdown->isHidden()) << "cluster menus are off unless turned on";
    clusterMenus->updateClusterMenuVisibility(true);
    EXPECT_FALSE(view->clusterDropdown->isHidden());
    // The remembered login cluster is a custom one: "Other" with its URL.
    EXPECT_FALSE(view->clusterURLField->isHidden());
    EXPECT_EQ(view->clusterURLField->stringValue(), "https://eu.corvana.example");

    // A built-in entry carries a cluster type; the entry with nullopt is "Other" and brings the
    // URL field back.
    selection->selectEntry(app::ClusterForDisplay{basecore::KnownClusterType::stage});
    EXPECT_TRUE(view->clusterURLField->isHidden()) << "a built-in cluster needs no URL";
    selection->selectEntry(app::ClusterForDisplay{std::nullopt});
    EXPECT_FALSE(view->clusterURLField->isHidden());
    // For "Other" the selection is built from the text in the URL field, so typing alone changes
    // the cluster it returns.
    typeInto(*view->clusterURLField, "https://us.corvana.example");
    EXPECT_EQ(selection->getClusterForSelection(), clusterOf("https://us.corvana.example"));

    // Leaving the user name step hides both controls, although cluster menus are still turned on
    // and "Other" is still selected.
    manager->state->setValue(SignInState::needPassword());
    EXPECT_TRUE(view->clusterDropdown->isHidden());
    EXPECT_TRUE(view->clusterURLField->isHidden());
}

} // namespace

namespace {

TEST_F(SignInViewControllerTest, APasswordSignInClosesTheSignInUIOnceTheSuccessAnimationHasEnded)
{
    auto view = load();
    const auto& form = view->model()->signInFormViewModel();
    typeInto(*view->usernameField->textField(), "ann@example.com");
    // next() starts the sign-in, but the fake does not change the step, so the test does.
    view->next();
    manager->state->setValue(SignInState::needPassword());
    typeInto(*view->passwordField->textField(), "ann-pass");
    view->next();
    // The session is signed in before the success is reported, and even then the UI stays until
    // the animation is over.
    session->setUserToken(std::make_shared<basecore::ZelkUserToken>(std::string("t"), std::nullopt));
    session->setUserID(11);
    session->setCluster(clusterOf("https://corvana.example"));
    manager->signInSuccess();
    EXPECT_EQ(form->submitButtonLoadingState()->value(), app::LoadingButtonState::loading);
    EXPECT_EQ(ui->hides, 0) << "not before the animation has shown the success";

    // The spinner turns once, takes the success mark and ends; then the screen goes.
    for (int i = 0; i < 100 && ui->hides == 0; ++i)
        clock.advance(100);
    EXPECT_TRUE(form->submitButtonAnimationReadyToStop()->value());
    EXPECT_EQ(form->submitButtonLoadingState()->value(), app::LoadingButtonState::loadedSuccess);
    EXPECT_EQ(ui->hides, 1);
}

} // namespace

namespace {

// Each step of the screen, the cluster selector open and the fraud alert, in a window of the main
// window's size and a smaller one: no text is cut off, the instruction line is centred over the
// fields, and the logo is the title bar's size.
TEST_F(SignInViewControllerTest, EveryStepDrawsItsTextsWholeAndCentred)
{
    // Both sizes run within one test, so each pass starts by resetting the application and the
    // step that the pass before left behind.
    for (const kit::Size size : {kit::Size{1420, 798.75}, kit::Size{960, 540}}) {
        kit::Application::shared().resetForTesting();
        manager->state->setValue(SignInState::needUsername());
        // The width goes into the name given to each check: the first pass uses
        // "sign-in-1420-user-name", the second "sign-in-960-user-name".
        const std::string prefix = "sign-in-" + std::to_string(int(size.width)) + "-";
        auto view = load();
        auto window = kit::Window::make({{0, 0}, size});
        window->setContentView(view->view());
        window->orderFront();
        kit::Application::shared().makeKey(*window);
        // Queued work runs first and the layout after it, so that frames are measured once nothing
        // is left to move them.
        clock.runUntilIdle();
        window->layoutIfNeeded();

        // Converting to a null view gives window coordinates, so views with different parents can
        // be compared.
        auto middle = [&](const kit::View& v) { return v.convertRectTo(v.bounds(), nullptr).midX(); };
        // Where the instruction's characters are drawn, not only its frame.
        auto middleOfText = [&](kit::TextField& label) {
            // One rectangle comes back for each drawn line, and their union is the area the text
            // really covers. A label wider than its text could look centred by its frame while the
            // text is not. There must be at least one line, as front() is taken without a check.
            const auto lines = label.rects({0, label.attributedStringValue().length()});
            kit::Rect drawn = lines.front();
            for (const kit::Rect& line : lines)
                drawn = drawn.unionWith(line);
            return label.convertRectTo(drawn, nullptr).midX();
        };
        EXPECT_NEAR(middleOfText(*view->instructionLabel), middle(*view->usernameField), 0.5);
        EXPECT_EQ(view->brandingLogo->frame().size, (kit::Size{73, 18}));
        apptest::checkScreen(window, prefix + "user-name");
        {
            // The word mark (right of the mark) is light on the black screen.
            render::WindowRenderer renderer(window, 1);
            renderer.display();
            const auto& bitmap = *renderer.bitmap();
            const kit::Rect logo = view->brandingLogo->convertRectTo(view->brandingLogo->bounds(), nullptr);
            double brightest = 0;
            // Bitmap rows count from the top while window coordinates count from the bottom, hence
            // the subtraction. In a window 540 high, a logo from y 512 to 530 covers rows 10 to
            // 27.
            for (int y = int(bitmap.pixelsHigh() - logo.maxY()); y < int(bitmap.pixelsHigh() - logo.minY());
                 ++y)
                for (int x = int(logo.minX() + 22); x < int(logo.maxX()); ++x) {
                    const kit::Color c = bitmap.colorAt(x, y);
                    // The brightness is the mean of the three colour parts, and the largest one
                    // found is kept, so a single light pixel is enough to pass and smoothed edges
                    // do no harm.
                    brightest =
                        std::max(brightest, (c.redComponent() + c.greenComponent() + c.blueComponent()) / 3);
                }
            EXPECT_GT(brightest, 0.9);
        }

        clusterMenus->updateClusterMenuVisibility(true);
        window->layoutIfNeeded();
        apptest::checkScreen(window, prefix + "user-name-clusters");
        // Open, the selector's menu is a window of its own.
        bool opened = false;
        // The mouse-down sent further down does not return while the menu is open, so the check is
        // queued beforehand and runs from inside the menu's tracking.
        foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
            auto menu = view->clusterDropdown->menu();
            // A failure here leaves only this closure, with opened still false, and the test
            // reports it once more after the mouse-down returns.
            ASSERT_TRUE(menu->isTracking());
            opened = true;
            apptest::checkScreen(menu->window(), prefix + "cluster-menu");
            // Escape closes the menu; without it the tracking would go on and the mouse-down would
            // not come back.
            kit::Application::shared().sendEvent(
                kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, window));
        });
        const kit::Rect dropdown =
            view->clusterDropdown->convertRectTo(view->clusterDropdown->bounds(), nullptr);
        const kit::Point at{dropdown.midX(), dropdown.midY()};
        // The mouse-up is queued before the mouse-down is sent, because the latter keeps control
        // and takes its further events from the queue.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        EXPECT_TRUE(opened);
        // Turned off again so that the next pass starts with the selector hidden, as its first
        // check expects.
        clusterMenus->updateClusterMenuVisibility(false);

        manager->state->setValue(SignInState::needPassword());
        window->layoutIfNeeded();
        apptest::checkScreen(window, prefix + "password");
        manager->state->setValue(SignInState::needSSO(idp("https://idp.example/sso")));
        window->layoutIfNeeded();
        // The instruction has a different text on this step, so its centring is measured anew.
        EXPECT_NEAR(middleOfText(*view->instructionLabel), middle(*view->usernameField), 0.5);
        apptest::checkScreen(window, prefix + "single-sign-on");

        // The alert is drawn over the user name step, so the state goes back there first.
        manager->state->setValue(SignInState::needUsername());
        ui->fraud->setValue(true);
        clock.runUntilIdle();
        window->layoutIfNeeded();
        ASSERT_TRUE(view->signInFraudAlertDialogViewController);
        apptest::checkScreen(window, prefix + "fraud-alert");
        // The flag lives in the fixture and outlasts this view; left set, it would bring up the
        // alert as soon as the next pass loads its own.
        ui->fraud->setValue(false);
    }
}

} // namespace

namespace {

// On screen the user name field is the one being edited: what the user typed into it as the window
// came up stays as typed, the caret after it; and it is taken there when something else was first
// responder.
TEST_F(SignInViewControllerTest, OnScreenTheUserNameFieldIsEditedWithoutStartingItsEditingAgain)
{
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "first responder elsewhere" : "the window's first key view");
        auto controller = load();
        auto window = kit::Window::make({{0, 0}, {1420, 827}}, kit::WindowStyleMask::titled);
        window->setContentView(controller->view());
        const auto field = controller->usernameField->textField();
        const auto& focusable = controller->usernameField->textFieldAsQVXCustomizable();
        int focused = 0;
        // The wrapper counts and then runs the closure the controller had set. That closure is
        // copied into action before it is replaced, so the screen behaves as it would without the
        // counter.
        focusable->setOnBecomeFirstResponder([&focused, action = focusable->onBecomeFirstResponder()] {
            ++focused;
            if (action)
                action();
        });
        window->makeKeyAndOrderFront();
        if (elsewhere) {
            // Takes the focus away from the field, so the screen has to fetch it back when the
            // queued work runs.
            window->makeFirstResponder(nullptr);
        } else {
            ASSERT_NE(field->currentEditor(), nullptr) << "the window starts editing its first key view";
            // Typed before the queued work runs: if the screen started editing again after this,
            // the caret position checked below would show it.
            field->currentEditor()->insertText("ann");
        }
        clock.runUntilIdle();
        ASSERT_NE(field->currentEditor(), nullptr);
        // With the focus elsewhere there are two: one as the window comes up and one as the screen
        // takes the field back. Otherwise the first is the only one, since the field is already
        // being edited.
        EXPECT_EQ(focused, elsewhere ? 2 : 1);
        if (!elsewhere) {
            EXPECT_EQ(field->stringValue(), "ann");
            // The caret is a range of length 0 at position 3, just after the three letters of
            // "ann"; a selection of the whole text would be {0, 3}.
            EXPECT_EQ(field->currentEditor()->selectedRange(), (foundation::TextRange{3, 0}));
        }
        window->close();
    }
}

// The sign-in screen shows no picture of the camera: on screen, it does not have the camera run.
TEST_F(SignInViewControllerTest, OnScreenItDoesNotRunTheCamera)
{
    auto capture = std::make_shared<clientcore::CaptureActivationManager>();
    // Registered before load(), so that the controller could find the manager if it asked for it.
    container->registerService<clientcore::CaptureActivationManagerProtocol>(
        [capture](basecore::Resolver&) { return capture; });
    auto controller = load();
    // The appearance calls are made by hand, as there is no window here to cause them.
    controller->viewWillAppear();
    controller->viewDidAppear();
    clock.runUntilIdle();
    EXPECT_FALSE(capture->captureActive()->value());
    // A screen that does ask for it runs the camera: the manager is live.
    auto shown = std::make_shared<talvo::StoredProperty<bool>>(true);
    // The contributor's value is true, so adding it turns the capture on. Without this
    // counter-check the false above could also come from a manager that does not react at all.
    capture->addContributor(shown);
    EXPECT_TRUE(capture->captureActive()->value());
    capture->removeContributor(shown);
    controller->viewWillDisappear();
    controller->viewDidDisappear();
}

} // namespace
