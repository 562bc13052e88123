/*
 * Turns a tab's two inputs, its loading state and its optional message, into the button and error
 * properties the dialog binds to. Title and enabled state derive from the same loading property,
 * so they cannot disagree about whether the tab is busy.
 */
#include "app/escalation/ModEscalationTabState.h"

#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"

namespace app {

std::optional<std::string> startAsModeratorTitle(SpinnerButtonState state)
{
    if (state == SpinnerButtonState::loading)
        return std::nullopt;
    return foundation::Text::uppercased(foundation::localized("Start as Moderator", ""));
}

void ModEscalationTabState::showStartButtonAndError(
    std::shared_ptr<const talvo::Property<SpinnerButtonState>> loading,
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> message)
{
    // Stored first because the derivations below read the members, not the moved-from parameters.
    _startButtonLoadingState = std::move(loading);
    _startButtonText = talvo::derive(_startButtonLoadingState, startAsModeratorTitle);
    _startButtonEnabled = talvo::derive(_startButtonLoadingState, [](SpinnerButtonState state) {
        return state != SpinnerButtonState::loading;
    });
    _errorMessage = std::move(message);
    // Visibility means having a value: an empty string would still count as a message.
    _errorMessageVisible =
        talvo::derive(_errorMessage, [](const std::optional<std::string>& text) { return text.has_value(); });
    _errorMessageKVO = talvo::makeKvoCompatible(_errorMessage);
    _errorMessageVisibleKVO = talvo::makeKvoCompatible(_errorMessageVisible);
}

} // namespace app
