#pragma once

#include "app/escalation/ModEscalationTabState.h"
#include "app/ui/controls/ValidatingTextField.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class ModEscalationUIManagerProtocol;

// The moderator passcode entry: the field's "incorrect" mark, the start button's spinner, title and
// enabled state (all three from the core's escalation-in-progress flag, so one request runs at a time)
// and the text of the last failure.
//
// The field is marked "Passcode is incorrect" after a start with no passcode and after a refusal for the
// passcode itself; any edit clears the mark. Other failures (the network, the service) leave the field
// unmarked and show their own text: they say nothing about the passcode. Main thread only.
class ModEscalationPasscodeViewModel final
    : public ModEscalationTabState,
      public std::enable_shared_from_this<ModEscalationPasscodeViewModel> {
public:
    // Resolves the meeting's escalation manager and the core's join manager; both must be registered.
    static std::shared_ptr<ModEscalationPasscodeViewModel>
    create(const std::shared_ptr<basecore::Container>& container);

    ModEscalationPasscodeViewModel(
        std::shared_ptr<ModEscalationUIManagerProtocol> modEscalationUIManager,
        std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager);

    // Marks the field when there is no passcode; otherwise sends it unchanged (an empty text too).
    void startAsModerator();
    void setPasscode(std::optional<std::string> passcode);

    const std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>>& passcodeValidatingState() const
    {
        return _passcodeValidatingState;
    }
    std::shared_ptr<const talvo::Property<std::string>> passcodeValidationText() const
    {
        return _passcodeValidationText;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> passcode() const { return _passcode; }

private:
    void setUp();

    std::shared_ptr<ModEscalationUIManagerProtocol> _modEscalationUIManager;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<talvo::StoredProperty<ValidatingTextFieldState>> _passcodeValidatingState =
        std::make_shared<talvo::StoredProperty<ValidatingTextFieldState>>(ValidatingTextFieldState::none);
    std::shared_ptr<const talvo::Property<std::string>> _passcodeValidationText;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _passcode =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    talvo::Lifetime _lifetime;
};

} // namespace app
