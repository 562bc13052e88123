/*
 * Holds the typed passcode, sends it to the escalation manager and derives what the entry shows.
 * create resolves the two services, the constructor builds the derived properties, and setUp adds
 * the subscription that needs a shared owner. startAsModerator hands the passcode over, and its
 * completion does no more than mark the field. The spinner and the error text do not wait for that
 * completion: they follow the join manager's progress flag and the escalation manager's failure
 * reason directly.
 */
#include "app/escalation/ModEscalationPasscodeViewModel.h"

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/services/JoinErrorMessages.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"

namespace app {

namespace {

// The refusals that are about the passcode typed.
bool isPasscodeRefusal(const std::optional<clientcore::MeetingJoinFailureReason>& reason)
{
    // An empty optional equals neither value, so having no failure reason counts as no refusal.
    return reason == clientcore::MeetingJoinFailureReason::invalidPasscode ||
           reason == clientcore::MeetingJoinFailureReason::passcodeRequired;
}

} // namespace

// Construction takes two steps because weak_from_this is still empty inside the constructor. An
// instance made without this method misses setUp, and its mark would then stay after an edit.
std::shared_ptr<ModEscalationPasscodeViewModel>
ModEscalationPasscodeViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    foundation::precondition(container != nullptr, "the passcode tab needs the meeting's container");
    auto model = std::make_shared<ModEscalationPasscodeViewModel>(
        container->resolveRequired<ModEscalationUIManagerProtocol>(),
        container->resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    model->setUp();
    return model;
}

ModEscalationPasscodeViewModel::ModEscalationPasscodeViewModel(
    std::shared_ptr<ModEscalationUIManagerProtocol> modEscalationUIManager,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _modEscalationUIManager(std::move(modEscalationUIManager))
    , _meetingJoinManager(std::move(meetingJoinManager))
{
    // The text follows the state alone: setting the state to invalid shows it, and going back to
    // none empties it.
    _passcodeValidationText = talvo::derive(_passcodeValidatingState, [](ValidatingTextFieldState state) {
        return state == ValidatingTextFieldState::invalid ? foundation::localized("Passcode is incorrect", "")
                                                          : std::string();
    });
    auto loading = talvo::derive(_meetingJoinManager->escalationInProgress(), [](bool escalating) {
        return escalating ? SpinnerButtonState::loading : SpinnerButtonState::notLoading;
    });
    // Title and detail are joined into one line, so "Cannot join" and "Try again" give "Cannot
    // join. Try again". No message results when there is no reason, or when the reason has no
    // texts.
    auto message = talvo::derive(
        _modEscalationUIManager->joinFailureReason(),
        [](const std::optional<clientcore::MeetingJoinFailureReason>& reason) -> std::optional<std::string> {
            if (!reason)
                return std::nullopt;
            auto texts = JoinErrorMessages::get(*reason);
            if (!texts)
                return std::nullopt;
            return texts->title + ". " + texts->detail;
        });
    showStartButtonAndError(std::move(loading), std::move(message));
    // The button and error entries are read through lambdas because those properties are kept by
    // the base class and have no member here to point to. The static makes the registration run
    // once, at the first construction.
    static const bool reflected = foundation::reflectClass(
        "ModEscalationPasscodeViewModel",
        foundation::StoredProperties<ModEscalationPasscodeViewModel>()
            .add("passcodeValidatingState", &ModEscalationPasscodeViewModel::_passcodeValidatingState)
            .add("passcodeValidationText", &ModEscalationPasscodeViewModel::_passcodeValidationText)
            .addReactive(
                "startButtonLoadingState",
                [](const ModEscalationPasscodeViewModel& m) { return m.startButtonLoadingState()->value(); })
            .addReactive("startButtonText",
                         [](const ModEscalationPasscodeViewModel& m) { return m.startButtonText()->value(); })
            .addReactive(
                "startButtonEnabled",
                [](const ModEscalationPasscodeViewModel& m) { return m.startButtonEnabled()->value(); })
            .addReactive("errorMessage",
                         [](const ModEscalationPasscodeViewModel& m) { return m.errorMessage()->value(); })
            .addReactive(
                "errorMessageVisible",
                [](const ModEscalationPasscodeViewModel& m) { return m.errorMessageVisible()->value(); })
            .add("passcode", &ModEscalationPasscodeViewModel::_passcode));
    (void)reflected;
}

void ModEscalationPasscodeViewModel::setUp()
{
    std::weak_ptr<ModEscalationPasscodeViewModel> weakSelf = weak_from_this();
    // Every change of the passcode resets the mark, including the nullopt set by the field's icon.
    // The subscription is bound to the model's own lifetime, and the weak capture keeps the
    // property from owning the model that owns it.
    _passcode->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_passcodeValidatingState->setValue(ValidatingTextFieldState::none);
    });
}

// Nullopt means that nothing was entered, while an empty string counts as a passcode;
// startAsModerator treats the two differently.
void ModEscalationPasscodeViewModel::setPasscode(std::optional<std::string> passcode)
{
    _passcode->setValue(std::move(passcode));
}

// With nullopt the field is marked and no request is made. With "1234", or with an empty text, the
// manager gets the text as it is and the mark waits for the answer.
void ModEscalationPasscodeViewModel::startAsModerator()
{
    const auto& passcode = _passcode->value();
    if (!passcode) {
        _passcodeValidatingState->setValue(ValidatingTextFieldState::invalid);
        return;
    }
    // The request can outlast the entry, for instance when the dialog closes meanwhile, so the
    // completion must not keep the model alive. The manager is held weakly too, since it is the
    // one given this callback and could otherwise end up owning itself.
    std::weak_ptr<ModEscalationPasscodeViewModel> weakSelf = weak_from_this();
    std::weak_ptr<ModEscalationUIManagerProtocol> weakManager = _modEscalationUIManager;
    _modEscalationUIManager->escalate(*passcode, [weakSelf, weakManager] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // The manager stores the reason before it tells us.
        auto manager = weakManager.lock();
        // Without a reason, or with one that is not about the passcode, the state stays as it was
        // and the error text speaks for itself.
        if (manager && isPasscodeRefusal(manager->joinFailureReason()->value()))
            self->_passcodeValidatingState->setValue(ValidatingTextFieldState::invalid);
    });
}

} // namespace app
