/*
 * Drives the sign-in form's view model through its three steps, user name, password and single
 * sign-on, and checks what a view bound to it would show. The sign-in manager is a fake: next()
 * ends in a recorded call with stored closures, and the tests then play the manager's part by
 * setting its state or running a closure such as startFailure or signInSuccess. Order matters,
 * because what next() does and which field enables the button depend on the state set last.
 */
#include "app/session/SignInFormViewModel.h"
#include "app/services/UserDefaultsManager.h"
#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "tests/app/session/SignInFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sessiontest;
using app::LoadingButtonState;
using app::SignInState;
using app::ValidatingTextFieldState;
using basecore::Cluster;

class SignInFormViewModelTest : public ::testing::Test, protected SignInScreenServices {
protected:
    // The base class SignInScreenServices is built before this body runs, so its container can
    // already hand out the services the form asks for.
    SignInFormViewModelTest() { form = app::SignInFormViewModel::create(container); }

    // Leaving out the password sets it to nullopt, so type("ann") also empties the password. Tests
    // that change one field and must leave the other alone set that field's property directly.
    void type(const std::optional<std::string>& username,
              const std::optional<std::string>& password = std::nullopt)
    {
        form->username()->setValue(username);
        form->password()->setValue(password);
    }
    // Ann's name is checked and the manager moves on to the password.
    void reachPasswordStep()
    {
        type("ann@example.com");
        form->next();
        // next() hands the name to the fake, which records it and leaves the state alone, so the
        // step has to be changed here by hand.
        manager->state->setValue(SignInState::needPassword());
    }
    void signSessionIn()
    {
        session->setUserToken(std::make_shared<basecore::ZelkUserToken>(std::string("t"), std::nullopt));
        session->setUserID(11);
        session->setCluster(clusterOf("https://corvana.example"));
    }

    std::shared_ptr<app::SignInFormViewModel> form;
};

TEST_F(SignInFormViewModelTest, EachStepShowsItsFieldsTitleColoursAndInstruction)
{
    using Set = app::GenericSignInFormViewModel::ColorSet;
    const kit::Color green = app::Colors::green();
    const kit::Color dim = kit::Color::white(1, 0.15);
    struct Case {
        SignInState state;
        bool passwordHidden, clusterHidden;
        std::string title;
        Set background, border;
        std::string instruction;
    };
    const std::string usual = "Sign in for the best video conferencing experience";
    // The rows run on one form in this order, so a row also checks that the values of the step
    // before it are replaced: the clear background of the last row follows a green one.
    const Case cases[] = {
        {SignInState::needUsername(), true, false, "NEXT", Set{green, dim, green, green},
         Set::all(std::nullopt), usual},
        {SignInState::needPassword(), false, true, "SIGN IN", Set{green, dim, green, green},
         Set::all(std::nullopt), usual},
        {SignInState::needSSO(*foundation::URL::fromString("https://idp.example/login")), true, true,
         "CANCEL", Set{kit::Color::clear(), dim, kit::Color::clear(), kit::Color::clear()},
         Set{kit::Color::white(), std::nullopt, kit::Color::white(), kit::Color::white()},
         "To finish signing in, use your browser"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state.name()));
        manager->state->setValue(c.state);
        EXPECT_EQ(form->passwordHidden()->value(), c.passwordHidden);
        // Read by key, the value arrives as a std::any, and any_cast<bool> throws unless it holds
        // exactly a bool, so the type is checked too. The forgot-password link shares its expected
        // value with the password field: they show and hide together.
        EXPECT_EQ(std::any_cast<bool>(form->forgotPasswordHidden()->valueForKey("value")), c.passwordHidden);
        EXPECT_EQ(form->clusterHidden()->value(), c.clusterHidden);
        EXPECT_EQ(form->submitButtonTitle()->value(), c.title);
        EXPECT_EQ(form->submitButtonBackgroundColor()->value(), c.background);
        EXPECT_EQ(form->submitButtonBorderColor()->value(), c.border);
        EXPECT_EQ(form->instructionText()->value(), c.instruction);
    }
}

TEST_F(SignInFormViewModelTest, TheSubmitButtonIsEnabledByTheFieldOfTheStep)
{
    EXPECT_FALSE(form->submitButtonEnabled()->value());
    // An empty string counts as no input, just like the nullopt the form starts with.
    type("");
    EXPECT_FALSE(form->submitButtonEnabled()->value());
    type("ann");
    EXPECT_TRUE(form->submitButtonEnabled()->value());
    // "ann" is still in the user name field, yet the button turns off: from here on the password
    // decides.
    manager->state->setValue(SignInState::needPassword());
    EXPECT_FALSE(form->submitButtonEnabled()->value()) << "disabled until a password is typed";
    form->password()->setValue("secret");
    EXPECT_TRUE(form->submitButtonEnabled()->value());
    manager->state->setValue(SignInState::needSSO(*foundation::URL::fromString("https://idp.example")));
    // Both fields are emptied, so nothing typed can be what keeps the button enabled.
    type(std::nullopt);
    EXPECT_TRUE(form->submitButtonEnabled()->value()) << "Cancel is always possible";
}

TEST_F(SignInFormViewModelTest, TheUserNameStepStartsTheSignInWithTheLoginCluster)
{
    // With nothing typed the form refuses by itself: the field is marked and the manager is not
    // asked.
    form->next();
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::invalid);
    EXPECT_TRUE(manager->starts.empty());

    type("ann@example.com");
    form->next();
    ASSERT_EQ(manager->starts.size(), 1u);
    EXPECT_EQ(manager->starts[0].first, "ann@example.com");
    // Nothing in this test picks a cluster; the form adds the login cluster that the fixture's
    // services supply.
    EXPECT_EQ(manager->starts[0].second, clusterOf("https://eu.corvana.example"));
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::validating);

    // The manager may move to the password and then report the failure: the password step stays.
    manager->state->setValue(SignInState::needPassword());
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::valid);
    // This is the closure the form passed along with the start. Run after the step has changed, it
    // takes the mark from valid to none but does not lead back to the user name.
    manager->startFailure();
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::none);
    EXPECT_FALSE(form->passwordHidden()->value());
}

TEST_F(SignInFormViewModelTest, APasswordSignInRunsTheLoadingStatesAndNeverShowsTheCheckMark)
{
    reachPasswordStep();
    form->next();
    EXPECT_TRUE(manager->signIns.empty()) << "an empty password is refused without a request";
    // The name was accepted a step earlier, yet both fields are marked and both have a text, so
    // the marks do not tell which of the two was wrong.
    EXPECT_EQ(form->passwordValidatingState()->value(), ValidatingTextFieldState::invalid);
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::invalid);
    EXPECT_EQ(form->passwordValidationText()->value(), "Password is incorrect");
    EXPECT_EQ(form->usernameValidationText()->value(), "Email or username is incorrect");

    form->password()->setValue("ann-pass");
    // Typing into one field clears the marks of both.
    EXPECT_EQ(form->passwordValidatingState()->value(), ValidatingTextFieldState::none);
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::none);
    form->next();
    // The fake joins name and password with a slash. A single entry also shows that the refused
    // attempt above sent nothing.
    EXPECT_EQ(manager->signIns, (std::vector<std::string>{"ann@example.com/ann-pass"}));
    EXPECT_EQ(form->submitButtonLoadingState()->value(), LoadingButtonState::notLoading)
        << "quiet while it runs";

    manager->signInSuccess();
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::valid);
    // The display property stays at none after a success, while the refusal further down does
    // reach it as invalid.
    EXPECT_EQ(form->passwordValidatingStateForDisplay()->value(), ValidatingTextFieldState::none);
    EXPECT_EQ(form->submitButtonLoadingState()->value(), LoadingButtonState::loading);
    // The test stands in for the button's animation here: the success alone gives loading, and
    // loadedSuccess follows once this flag is true.
    form->submitButtonAnimationReadyToStop()->setValue(true);
    EXPECT_EQ(form->submitButtonLoadingState()->value(), LoadingButtonState::loadedSuccess);

    // A refusal marks both fields and brings the button back.
    form->next();
    // The first sign-in left the flag true; next() puts it back, so the new attempt does not begin
    // with its animation already counted as finished.
    EXPECT_EQ(form->submitButtonAnimationReadyToStop()->value(), false);
    manager->signInFailure();
    EXPECT_EQ(form->passwordValidatingStateForDisplay()->value(), ValidatingTextFieldState::invalid);
    EXPECT_EQ(form->submitButtonLoadingState()->value(), LoadingButtonState::notLoading);
}

TEST_F(SignInFormViewModelTest, EditingTheUserNameLeavesThePasswordStepAndBackOnlyLeavesOtherSteps)
{
    reachPasswordStep();
    form->username()->setValue("ann@example.co");
    EXPECT_EQ(manager->cancels, (std::vector<std::string>{"password"}));
    EXPECT_TRUE(manager->state->value().is(SignInState::Kind::needUsername));
    form->next();
    // The first entry comes from reachPasswordStep(); the second shows that the edited name is
    // sent as a new start.
    ASSERT_EQ(manager->starts.size(), 2u);
    EXPECT_EQ(manager->starts[1].first, "ann@example.co");

    // At the user name, back does nothing, not even reset the field's state.
    manager->startFailure = nullptr;
    // next() without a name leaves an invalid mark behind, which gives back() something to disturb
    // if it did more than nothing.
    form->username()->setValue(std::nullopt);
    form->next();
    ASSERT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::invalid);
    form->back();
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::invalid);
    EXPECT_EQ(manager->cancels.size(), 1u);

    // Cancel on the single-sign-on step goes back to the user name.
    manager->state->setValue(SignInState::needSSO(*foundation::URL::fromString("https://idp.example")));
    form->next();
    EXPECT_EQ(manager->cancels.back(), "sso");
    EXPECT_EQ(form->usernameValidatingState()->value(), ValidatingTextFieldState::none);
}

TEST_F(SignInFormViewModelTest, OnlyAFinishedSingleSignOnClosesTheSignInUI)
{
    reachPasswordStep();
    signSessionIn();
    EXPECT_EQ(ui->hides, 0) << "after a password the view closes it after its animation";
    // Without its token the session is no longer signed in, so the second signSessionIn() is a
    // change again and not a repeat.
    session->setUserToken(nullptr);
    manager->state->setValue(SignInState::needSSO(*foundation::URL::fromString("https://idp.example")));
    signSessionIn();
    EXPECT_EQ(ui->hides, 1);
}

TEST_F(SignInFormViewModelTest, AFailedSingleSignOnIsToldUntilTheUserTriesAgain)
{
    type("bob@example.com");
    form->next();
    manager->state->setValue(SignInState::needSSO(*foundation::URL::fromString("https://idp.example")));
    manager->state->setValue(SignInState::needUsername());
    // The state is back at the user name before the event fires, so the message has to show on
    // that step. Bob's name is still in the field, and next() can try again at once.
    manager->sessionEvents.singleSignOnFailed.trigger();
    EXPECT_TRUE(form->singleSignOnFailed()->value());
    EXPECT_EQ(form->instructionText()->value(),
              "Signing in through your browser did not finish. Please try again.");
    form->next();
    EXPECT_FALSE(form->singleSignOnFailed()->value());
    EXPECT_EQ(form->instructionText()->value(), "Sign in for the best video conferencing experience");
}

// The form is shorter-lived than the session manager it watches: once released, none of its closures
// stays behind on the manager's event or state.
TEST_F(SignInFormViewModelTest, AReleasedFormLeavesNoClosureOnTheSessionManager)
{
    // The fixture's own form is already listening, so the counts are compared with these starting
    // values and not with zero.
    const auto& failed = manager->sessionEvents.singleSignOnFailed;
    const std::size_t eventSubscribers = failed.subscriberCount();
    const std::size_t stateSubscribers = manager->state->subscriberCount();
    auto second = app::SignInFormViewModel::create(container);
    EXPECT_GT(failed.subscriberCount(), eventSubscribers);
    EXPECT_GT(manager->state->subscriberCount(), stateSubscribers);

    // A closure that held a strong pointer to the form would keep it alive after reset(), and
    // expired() would then be false.
    std::weak_ptr<app::SignInFormViewModel> released = second;
    second.reset();
    EXPECT_TRUE(released.expired());
    EXPECT_EQ(failed.subscriberCount(), eventSubscribers);
    EXPECT_EQ(manager->state->subscriberCount(), stateSubscribers);
    manager->sessionEvents.singleSignOnFailed.trigger();
    EXPECT_TRUE(form->singleSignOnFailed()->value()) << "the live form still hears the manager";
}

TEST_F(SignInFormViewModelTest, ForgotPasswordOpensTheOutOfMeetingClustersPage)
{
    form->forgotPassword();
    // The login cluster is eu.corvana.example, but the page opens on corvana.example: it does not
    // follow the login cluster.
    EXPECT_EQ(workspace->openedStrings(),
              (std::vector<std::string>{"https://corvana.example/forgot_password"}));
}

} // namespace
