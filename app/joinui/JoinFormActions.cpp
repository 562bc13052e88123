/*
 * Wires a form's controls to its model. Clicks run from the combo button or its menu through
 * `joinMeeting` to the model, while the model's events run back into the fields, the hint and the
 * button. The callbacks hold the controller weakly and lock it on each call, so they neither keep
 * it alive nor touch it once it is gone. The outlets and the model must exist before
 * `connectJoinForm`, and the analytics helper before the first click.
 */
#include "app/joinui/JoinFormActions.h"

#include "app/join/MeetingStartSources.h"
#include "app/joinui/JoinViewViewModel.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/text/Font.h"

namespace app {

JoinFormActions::JoinFormActions()
    : _secondaryJoinModeMenu(std::make_shared<SecondaryJoinModeMenu>())
{
}

JoinFormActions::~JoinFormActions() = default;

void JoinFormActions::joinClicked()
{
    // The join reads the model and not the fields, so editing has to end first. A view that is in
    // no window has no editing to end, and the join goes straight on.
    if (auto* window = joinFormController().view()->window())
        window->endEditingFor(nullptr);
    joinMeeting(ZelkJoinMode::useAudioPreference);
}

void JoinFormActions::popoverButtonClicked()
{
    _analyticsUtil->trackJoinOptionClicked();
    _secondaryJoinModeMenu->attachToView(*joinFormButton().popoverButton);
}

void JoinFormActions::selected(SecondaryJoinModes mode)
{
    _secondaryJoinModeMenu->dismiss();
    joinMeeting(app::joinMode(mode));
}

void JoinFormActions::connectJoinButtonActions(const std::shared_ptr<JoinFormActions>& self)
{
    // A strong `self` in the actions would make a cycle, since the form owns the button that holds
    // them.
    std::weak_ptr<JoinFormActions> weakSelf = self;
    ComboButton& button = joinFormButton();
    button.mainButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->joinClicked();
    });
    button.popoverButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->popoverButtonClicked();
    });
    _secondaryJoinModeMenu->delegate = std::static_pointer_cast<SecondaryJoinModesListItemDelegate>(self);
}

void JoinFormActions::followMergeJoinButtons(const std::shared_ptr<JoinFormActions>& self,
                                             const basecore::EventWithHistoryAndMetadata<bool>& setting,
                                             talvo::Lifetime& lifetime)
{
    std::weak_ptr<JoinFormActions> weakSelf = self;
    setting.subscribe(lifetime, [weakSelf](const bool& merge) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Both branches set the button and the menu together, so a later change of the setting
        // replaces all that the earlier one did.
        if (merge) {
            self->joinFormButton().mergeButtons();
            self->_secondaryJoinModeMenu->includeAllJoinModes();
        } else {
            // A virtual call: a form that overrides it decides how its unmerged button and menu
            // look.
            self->unmergeJoinButtons();
        }
    });
}

void JoinFormActions::unmergeJoinButtons()
{
    joinFormButton().unmergeButtons();
    _secondaryJoinModeMenu->joinModeOptions->setValue(usualSecondaryJoinModes());
}

void JoinForm::setUpFields(std::span<const Field> fields, kit::TextFieldDelegate& delegate,
                           const std::function<void(QVXFancyTextField&)>& style)
{
    for (const auto& setUp : fields) {
        // The style goes first so that the settings below win where both touch the same thing; an
        // empty function is skipped.
        if (style)
            style(*setUp.field);
        auto& inner = *setUp.field->textField();
        inner.setDelegate(&delegate);
        setUp.field->hideLabel();
        inner.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 16));
        inner.setPlaceholderString(setUp.placeholder);
        // Follows the font and the placeholder so that it works on their final values.
        setUp.field->textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
        inner.setAccessibilityIdentifier(foundation::localized(setUp.identifier, ""));
        if (setUp.next)
            inner.setNextKeyView(setUp.next->textField().get());
    }
}

void JoinForm::connectJoinForm(const std::shared_ptr<JoinForm>& self, talvo::Lifetime& lifetime)
{
    JoinViewViewModel& model = joinFormModel();
    ComboButton& button = joinFormButton();
    connectJoinButtonActions(self);
    button.mainButton->setKeyEquivalent("\r");
    // Both halves follow the same property, so the menu cannot be opened from the button while a
    // plain join is not allowed.
    button.mainButton->enabledProperty->connect(model.joinButtonEnabled());
    button.popoverButton->enabledProperty->connect(model.joinButtonEnabled());
    button.separatingLineColor->connect(talvo::derive(model.joinButtonEnabled(), [](bool enabled) {
        return std::optional<kit::Color>(enabled ? kit::Color::white() : kit::Color::white(1, 0.6));
    }));

    std::weak_ptr<JoinForm> weakSelf = self;
    model.events().focusMeetingId.subscribe(lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto& field = *self->meetingIDField->textField();
        if (auto* window = self->joinFormController().view()->window())
            window->makeFirstResponder(&field);
        // With the old ID selected, the next typing replaces it.
        field.selectText();
    });
    model.events().passcodeNeeded.subscribe(
        lifetime, [weakSelf](const clientcore::MeetingJoinFailureReason& reason) {
            if (auto self = weakSelf.lock())
                askForPasscode(*self->joinFormController().view(), *self->passcodeHintLabel,
                               *self->passcodeField, reason);
        });
    // The setting is a plain pointer that the model's constructor fills in, so it is checked
    // before it is dereferenced below.
    foundation::precondition(model.events().mergeJoinButtons != nullptr,
                             "the join form needs the merge-join-buttons feature");
    followMergeJoinButtons(self, *model.events().mergeJoinButtons, lifetime);
}

void JoinForm::joinMeeting(ZelkJoinMode joinMode)
{
    JoinViewViewModel& model = joinFormModel();
    // Recorded before the join is sent, so the time the join takes counts from here. The ID goes
    // in as the model holds it, spaces included, or as an empty string when there is none.
    _analyticsUtil->trackMeetingTimeZero(model.meetingID()->value().value_or(""),
                                         MeetingStartSources::meetingID().rawValue());
    // Clears the reason left by an earlier refusal; a new refusal shows the label again through
    // `passcodeNeeded`.
    passcodeHintLabel->setHidden(true);
    model.joinMeeting(joinMode);
}

void askForPasscode(kit::View& form, kit::TextField& hint, QVXFancyTextField& passcodeField,
                    clientcore::MeetingJoinFailureReason reason)
{
    // Just `invalidPasscode` gets the first text and every other reason reads as a missing
    // passcode. That fits the model, which raises its event for these two reasons alone.
    hint.setStringValue(
        reason == clientcore::MeetingJoinFailureReason::invalidPasscode
            ? foundation::localized("That passcode is not right. Please try again.",
                                    "join as guest - hint after a wrong passcode")
            : foundation::localized("This meeting needs a passcode.",
                                    "join as guest - hint after a join without the needed passcode"));
    hint.setHidden(false);
    auto& field = *passcodeField.textField();
    if (auto* window = form.window())
        window->makeFirstResponder(&field);
    field.selectText();
}

void showTextUnlessShown(QVXFancyTextField& field, const std::string& text)
{
    // Compares with the text on display: "1234" over "1234" writes nothing, while "1234" over "12
    // 34" is written.
    if (field.textField()->stringValue() != text)
        field.textField()->setStringValue(text);
}

} // namespace app
