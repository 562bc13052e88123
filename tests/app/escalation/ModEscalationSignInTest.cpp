/*
 * Checks the sign-in tab of the escalation dialog as the session manager moves through its steps.
 * The test sets the step directly, and the tab reacts by showing or hiding the password field,
 * moving the focus or opening the identity provider's page in a recording workspace. The view
 * model also joins several sources into one start button and decides which pages may be opened.
 * The fixture starts no flow here, so a test that needs one starts it itself.
 */
#include "app/escalation/ModEscalationSignInViewController.h"
#include "app/escalation/ModEscalationSignInViewModel.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "tests/app/escalation/EscalationScreensFixture.h"

#include <algorithm>

using namespace app;
using app::SignInState;
using State = ValidatingTextFieldState;

namespace {

class ModEscalationSignInTest : public escalationtest::EscalationScreensFixture {
protected:
    // The container has to be set before loading, as the tab's model takes its services from
    // there.
    std::shared_ptr<ModEscalationSignInViewController> makeTab()
    {
        auto tab = std::make_shared<ModEscalationSignInViewController>();
        tab->setContainer(services.container);
        tab->loadViewIfNeeded();
        return tab;
    }
    // Fields and labels are shown by putting them in the stack and hidden by taking them out, so
    // being arranged is the test for being visible. Pointers are compared, so it must be the very
    // same view.
    static bool inStack(const ModEscalationSignInViewController& tab, const std::shared_ptr<kit::View>& view)
    {
        const auto& arranged = tab.stackView->arrangedSubviews();
        return std::find(arranged.begin(), arranged.end(), view) != arranged.end();
    }
    // The result is dereferenced without a check, so the text must be one that parses as a URL.
    static foundation::URL url(const char* text) { return *foundation::URL::fromString(text); }
};

} // namespace

TEST_F(ModEscalationSignInTest, TheStartButtonSpinsWhileAnyOfTheThreeConditionsHolds)
{
    auto model = ModEscalationSignInViewModel::create(services.container);
    struct Case {
        bool escalating;
        State username;
        State password;
        bool loading;
    };
    // One condition is enough to spin: with escalating false, the user name validating and the
    // password none, the button is loading, disabled and untitled. The last row shows that invalid
    // and valid count as finished, so neither keeps it spinning.
    const Case cases[] = {
        {false, State::none, State::none, false},      {true, State::none, State::none, true},
        {false, State::validating, State::none, true}, {false, State::none, State::validating, true},
        {false, State::invalid, State::valid, false},
    };
    for (const auto& c : cases) {
        // One model serves all the rows, so each row sets all three inputs; leaving one out would
        // carry over the value of the row before.
        core->escalating->setValue(c.escalating);
        model->usernameValidatingState()->setValue(c.username);
        model->passwordValidatingState()->setValue(c.password);
        SCOPED_TRACE(testing::Message() << c.escalating << int(c.username) << int(c.password));
        EXPECT_EQ(model->startButtonLoadingState()->value() == SpinnerButtonState::loading, c.loading);
        EXPECT_EQ(model->startButtonEnabled()->value(), !c.loading);
        EXPECT_EQ(model->startButtonText()->value(),
                  c.loading ? std::nullopt : std::optional<std::string>("START AS MODERATOR"));
    }
}

TEST_F(ModEscalationSignInTest, OnlyHttpsOrLoopbackSingleSignOnPagesAreOpened)
{
    struct Case {
        const char* page;
        bool opened;
    };
    // Plain http passes for a loopback host alone. The fifth row has a host that merely begins
    // with the loopback address, so comparing just the start of the host would wrongly open it.
    // The last two rows are refused for their scheme.
    const Case cases[] = {
        {"https://idp.corvana.example/v1/sso/idp?SAMLRequest=x", true},
        {"http://127.0.0.1:43123/v1/sso/idp", true},
        {"http://localhost:43123/v1/sso/idp", true},
        {"http://idp.corvana.example/v1/sso/idp", false},
        {"http://127.0.0.1.evil.example/v1/sso/idp", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
    };
    auto model = ModEscalationSignInViewModel::create(services.container);
    for (const auto& c : cases) {
        // The workspace keeps its pages across the rows: the count goes from 0 to 3 over the first
        // three and then stays there. Checking it besides the return value shows that a refused
        // page never reached the workspace.
        const auto before = services.workspace->opened.size();
        EXPECT_EQ(model->openSingleSignOnPage(url(c.page)), c.opened) << c.page;
        EXPECT_EQ(services.workspace->opened.size(), before + (c.opened ? 1 : 0)) << c.page;
    }
}

TEST_F(ModEscalationSignInTest, TheStepsShowThePasswordFocusTheFieldsAndOpenTheIdentityProvider)
{
    auto tab = makeTab();
    show(tab);
    EXPECT_EQ(window->firstResponder(), tab->usernameField->textField()->currentEditor());
    EXPECT_FALSE(inStack(*tab, tab->passwordField));

    services.manager->state->setValue(SignInState::needPassword());
    // The focus moves with work that is put off, so the clock has to run before the first
    // responder is checked.
    clock.runUntilIdle();
    EXPECT_TRUE(inStack(*tab, tab->passwordField));
    EXPECT_EQ(window->firstResponder(), tab->passwordField->textField()->currentEditor());

    // Leaving the password step takes the field out at once, even though this page is refused.
    services.manager->state->setValue(SignInState::needSSO(url("http://idp.corvana.example/sso")));
    EXPECT_FALSE(inStack(*tab, tab->passwordField));
    EXPECT_TRUE(services.workspace->opened.empty()) << "a page in the clear is not opened";
    // Steps back to the user name in between, so that the second page arrives as a new step.
    services.manager->state->setValue(SignInState::needUsername());
    services.manager->state->setValue(SignInState::needSSO(url("https://idp.corvana.example/sso")));
    ASSERT_EQ(services.workspace->opened.size(), 1u);
    EXPECT_EQ(services.workspace->opened.front().absoluteString(), "https://idp.corvana.example/sso");

    // With the page step current, next cancels that step instead of going forward, and the session
    // manager records "sso".
    tab->next();
    EXPECT_EQ(services.manager->cancels, (std::vector<std::string>{"sso"}))
        << "Start on the page step goes back";
}

TEST_F(ModEscalationSignInTest, AChangedUserNameDropsThePassword)
{
    auto tab = makeTab();
    show(tab);
    // The user name comes first because any later change to it drops the password.
    typeInto(*tab->usernameField->textField(), "alice@corvana.example");
    services.manager->state->setValue(SignInState::needPassword());
    typeInto(*tab->passwordField->textField(), "secret");
    EXPECT_EQ(tab->model()->password()->value(), "secret");
    // Both copies of the password must go: the model's value becomes nullopt and the field's text
    // becomes empty. Otherwise the password typed for one user could be sent with the name of
    // another.
    typeInto(*tab->usernameField->textField(), "bob@corvana.example");
    EXPECT_EQ(tab->model()->username()->value(), "bob@corvana.example");
    EXPECT_EQ(tab->model()->password()->value(), std::nullopt);
    EXPECT_EQ(tab->passwordField->textField()->stringValue(), "");
}

TEST_F(ModEscalationSignInTest, TheAccountLockedMessageShowsUntilTheFlowEnds)
{
    // Started here because the cancel below needs a running flow to end.
    manager->startModeratorEscalationFlow();
    auto tab = makeTab();
    show(tab);
    EXPECT_FALSE(inStack(*tab, tab->errorLabel));
    services.ui->fraud->setValue(true);
    EXPECT_TRUE(inStack(*tab, tab->errorLabel));
    EXPECT_EQ(tab->errorLabel->stringValue(), "Your account is temporarily locked due to possible fraudulent "
                                              "activity. To unlock, please check your email.");
    // The test does not lower the fraud flag itself, so it is the end of the flow that has to hide
    // the message, both in the model and in the stack.
    manager->cancel();
    EXPECT_FALSE(tab->model()->errorMessageVisible()->value());
    EXPECT_FALSE(inStack(*tab, tab->errorLabel));
}
