/*
 * Checks how a passcode gets from the field to an escalation request and how the answer comes back
 * to the screen. Text typed in the field reaches the view model, which sends a request through the
 * manager; the test then fails that request and reads the field's mark and the error text. A
 * missing passcode and an empty one are different values throughout: the missing one is stopped in
 * the model, the empty one is sent. Further tests cover the keys, the button's spinner, repeated
 * appearances and a tab destroyed while its request is open.
 */
#include "app/escalation/ModEscalationPasscodeViewController.h"
#include "app/escalation/ModEscalationPasscodeViewModel.h"
#include "app/escalation/ModEscalationTextField.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "tests/app/escalation/EscalationScreensFixture.h"

using namespace app;
using clientcore::MeetingJoinFailureReason;
using escalationtest::Reason;

namespace {

class ModEscalationPasscodeTest : public escalationtest::EscalationScreensFixture {
protected:
    // The base fixture has made the manager by the time this body runs, so each test here begins
    // with a flow already started.
    ModEscalationPasscodeTest() { manager->startModeratorEscalationFlow(); }

    // The container is set before the view is loaded, so that it is there when loading needs it.
    // The tab is loaded but not in the window; a test that depends on focus calls show as well.
    std::shared_ptr<ModEscalationPasscodeViewController> makeTab()
    {
        auto tab = std::make_shared<ModEscalationPasscodeViewController>();
        tab->setContainer(services.container);
        tab->loadViewIfNeeded();
        return tab;
    }
    // Counts active constraints that fix the height to a constant. One that ties the height to
    // another view has a second item and is left out, as are constraints held by other views.
    static int heightConstraints(const kit::View& view)
    {
        int count = 0;
        for (const auto& constraint : view.constraints())
            if (constraint->isActive() && constraint->firstAttribute() == kit::LayoutAttribute::height &&
                !constraint->secondItem())
                ++count;
        return count;
    }
};

} // namespace

TEST_F(ModEscalationPasscodeTest, TheFieldIsMarkedForAMissingOrRefusedPasscodeOnly)
{
    struct Case {
        Reason reason;
        bool fieldInvalid;
        std::optional<std::string> error;
    };
    // A refused passcode marks the field and gives no separate error, because the field shows its
    // own text. A failure without a reason changes neither. The empty error in the
    // notAuthorizedToStart row is not an expected value: that row is checked separately at the end
    // of the loop.
    const Case cases[] = {
        {MeetingJoinFailureReason::invalidPasscode, true, std::nullopt},
        // A network failure says nothing about the passcode: its own text, and the field stays as typed.
        {MeetingJoinFailureReason::networkError, false,
         "Unable to connect to meeting. Please check your network connection and try again."},
        {MeetingJoinFailureReason::notAuthorizedToStart, false, std::nullopt},
        {std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new model for each row starts with no passcode, so the missing-passcode check is
        // repeated every time.
        auto model = ModEscalationPasscodeViewModel::create(services.container);
        model->startAsModerator();
        EXPECT_EQ(model->passcodeValidatingState()->value(), ValidatingTextFieldState::invalid)
            << "no passcode yet";
        EXPECT_EQ(model->passcodeValidationText()->value(), "Passcode is incorrect");
        // Requests pile up across the rows, one per row, so counts are taken relative to this: it
        // is 0 in the first row and 3 in the fourth.
        const auto sent = zelk->requests.size();
        model->setPasscode("1234");
        EXPECT_EQ(model->passcodeValidatingState()->value(), ValidatingTextFieldState::none)
            << "typing clears it";
        EXPECT_EQ(zelk->requests.size(), sent) << "nothing was sent without a passcode";
        model->startAsModerator();
        ASSERT_EQ(zelk->requests.size(), sent + 1);
        EXPECT_EQ(zelk->requests.back().passcode, "1234");
        zelk->requests.back().onFail(c.reason);
        SCOPED_TRACE(c.reason ? std::string(clientcore::kMeetingJoinFailureReasons.rawValue(*c.reason))
                              : "none");
        // Compares whether the state is invalid, not which state it is, so any other state
        // satisfies a row that expects no mark.
        EXPECT_EQ(model->passcodeValidatingState()->value() == ValidatingTextFieldState::invalid,
                  c.fieldInvalid);
        // For this reason the text is put together from a title and a message, so the test looks
        // for the separator and does not fix the wording.
        if (c.reason == MeetingJoinFailureReason::notAuthorizedToStart) {
            EXPECT_TRUE(model->errorMessageVisible()->value());
            EXPECT_TRUE(model->errorMessage()->value()->find(". ") != std::string::npos) << "title. message";
        } else {
            EXPECT_EQ(model->errorMessage()->value(), c.error);
            EXPECT_EQ(model->errorMessageVisible()->value(), c.error.has_value());
        }
    }
}

TEST_F(ModEscalationPasscodeTest, AnEmptiedFieldSendsTheEmptyTextAndTheIconMakesThePasscodeAbsent)
{
    auto tab = makeTab();
    show(tab);
    auto& field = *tab->passcodeField->textField();
    // Typing and then deleting leaves the passcode as "", which is not the same as nullopt. The
    // model holds back nullopt alone, so this start does send a request.
    typeInto(field, "9");
    typeInto(field, "");
    tab->startAsModerator();
    ASSERT_EQ(zelk->requests.size(), 1u);
    EXPECT_EQ(zelk->requests.back().passcode, "") << "present but empty: sent unchanged";
    zelk->requests.back().onFail(MeetingJoinFailureReason::invalidPasscode);
    EXPECT_EQ(tab->passcodeField->validatingState->value(), ValidatingTextFieldState::invalid);
    EXPECT_EQ(tab->passcodeField->label()->text->value(), "Passcode is incorrect");

    // The icon does more than empty the text: it returns the passcode to nullopt and clears the
    // mark. The next start therefore stops in the model and the count stays at 1.
    tab->passcodeField->onIconButtonClicked();
    EXPECT_EQ(field.stringValue(), "");
    EXPECT_EQ(tab->model()->passcode()->value(), std::nullopt);
    EXPECT_EQ(tab->passcodeField->validatingState->value(), ValidatingTextFieldState::none);
    tab->startAsModerator();
    EXPECT_EQ(zelk->requests.size(), 1u) << "an absent passcode is not sent";
}

TEST_F(ModEscalationPasscodeTest, TheStartButtonSpinsUntitledAndDisabledWhileTheCoreEscalates)
{
    auto tab = makeTab();
    const auto& button = *tab->startButton->button();
    EXPECT_EQ(button.text->value(), "START AS MODERATOR");
    EXPECT_TRUE(button.enabledProperty->value());
    // The spinner follows the core's own flag, and no request is made here. The clock is not run
    // either, so the button has to change as soon as the flag does.
    core->escalating->setValue(true);
    EXPECT_EQ(tab->startButton->loadingState->value(), SpinnerButtonState::loading);
    EXPECT_EQ(button.text->value(), std::nullopt);
    EXPECT_FALSE(button.enabledProperty->value());
    core->escalating->setValue(false);
    EXPECT_EQ(button.text->value(), "START AS MODERATOR");
}

TEST_F(ModEscalationPasscodeTest, ReturnStartsAndLineBreakCommandsAreSwallowed)
{
    auto tab = makeTab();
    show(tab);
    auto& field = *tab->passcodeField->textField();
    // While a field is being edited, the first responder is its editor and not the field itself,
    // so the editor is what gets compared.
    EXPECT_EQ(window->firstResponder(), tab->passcodeField->textField()->currentEditor())
        << "the field takes the focus when the view appears";
    typeInto(field, "9876");
    pressReturn();
    ASSERT_EQ(zelk->requests.size(), 1u);
    EXPECT_EQ(zelk->requests.back().passcode, "9876");

    auto* delegate = field.delegate();
    ASSERT_NE(delegate, nullptr);
    auto textView = std::make_shared<kit::TextView>();
    // True means the delegate has dealt with the command, so no line break enters the one-line
    // field. The plain newline must give false, or Return would be swallowed before it could start
    // the escalation; a tab gives false so that it keeps its usual effect.
    EXPECT_TRUE(delegate->control(field, *textView, "insertLineBreak:"));
    EXPECT_TRUE(delegate->control(field, *textView, "insertNewlineIgnoringFieldEditor:"));
    EXPECT_FALSE(delegate->control(field, *textView, "insertNewline:"));
    EXPECT_FALSE(delegate->control(field, *textView, "insertTab:"));
}

TEST_F(ModEscalationPasscodeTest, EveryAppearanceKeepsOneHeightConstraintOnTheField)
{
    auto tab = makeTab();
    for (int appearance = 0; appearance < 3; ++appearance) {
        // Clearing shown drops the fixture's hold, but the local pointer keeps the same tab, so
        // its view appears three times. If each appearance added a constraint without removing the
        // last, the count below would be 3 and not 1.
        show(tab);
        tab->view()->removeFromSuperview();
        shown.clear();
    }
    ASSERT_NE(tab->passcodeFieldHeight, nullptr);
    EXPECT_EQ(heightConstraints(*tab->passcodeField), 1);
    EXPECT_GT(tab->passcodeFieldHeight->constant(), 0);
}

TEST_F(ModEscalationPasscodeTest, AFailureAfterTheTabWentChangesNothing)
{
    auto tab = makeTab();
    typeInto(*tab->passcodeField->textField(), "1");
    tab->startAsModerator();
    // A copy, so the completions can be called whatever happens to the list.
    auto request = zelk->requests.back();
    std::weak_ptr<ModEscalationPasscodeViewModel> model = tab->model();
    // The tab was never shown, so this is its last owner. The model must go with it although the
    // request is still open, which proves that the completions do not own the model.
    tab.reset();
    EXPECT_TRUE(model.expired());
    // The late answer finds no model to update, yet the manager still records the reason.
    request.onFail(MeetingJoinFailureReason::invalidPasscode);
    EXPECT_EQ(manager->joinFailureReason()->value(), MeetingJoinFailureReason::invalidPasscode);
}
