#include "app/joinui/JoinFormActions.h"

#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/TextField.h"

namespace app {

JoinFormActions::JoinFormActions()
    : _secondaryJoinModeMenu(std::make_shared<SecondaryJoinModeMenu>())
{
}

JoinFormActions::~JoinFormActions() = default;

void JoinFormActions::joinClicked()
{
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

void askForPasscode(kit::View& form, kit::TextField& hint, QVXFancyTextField& passcodeField,
                    clientcore::MeetingJoinFailureReason reason)
{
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
    if (field.textField()->stringValue() != text)
        field.textField()->setStringValue(text);
}

} // namespace app
