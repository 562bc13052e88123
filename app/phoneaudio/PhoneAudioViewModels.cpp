/*
 * Holds the state and actions behind the phone, call-progress, room-pairing and confirmation
 * dialogs. Constructors resolve services from the container, copy the meeting facts that are read
 * once, and build derived properties, so that later changes in the managers reach the views
 * without further calls. User actions run the other way, into the join-flow or paired-connection
 * manager. Phone choices also pass through one defaults manager, which both remembers them and
 * supplies the next preselection. Models with callbacks that may outlast them are made by a create
 * function and are captured weakly there.
 */
#include "app/phoneaudio/PhoneAudioViewModels.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/phoneaudio/PSTNDialOutUIManager.h"
#include "app/phoneaudio/PhoneDialogParts.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/UserDefaultsKeys.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/api/QACError.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/URL.h"

#include <charconv>

namespace app {

namespace {

std::string plusCode(const std::string& code)
{
    // The plus sign comes from a localized format, so a translation can place it. Code "44"
    // becomes "+44".
    return foundation::Text::localizedFormat(
        "", foundation::localized("+%@", "Country code for phone number"), code);
}

} // namespace

// ---- Phone dialog ---------------------------------------------------------------------------------

PSTNDialogViewModel::PSTNDialogViewModel(basecore::Container& container)
    : _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _primaryControlUIManager(container.resolveRequired<PrimaryControlUIManagerProtocol>())
    , _defaults(container.resolveRequired<basecore::UserDefaultsProtocol>())
{
    auto session = container.resolveRequired<clientcore::MeetingSessionProtocol>();
    // Both flags are read once, so a change to the session while the dialog is open does not reach
    // this model.
    _isPSTNDialOutEnabled = session->features().pstnDialOut;
    _isPartnerIntegrated = session->phoneContactInfo().partnerIntegratedMeeting;
    // With dial out off, the stored tab is not read at all: a remembered 1 would otherwise select
    // the call-me tab in a meeting that does not offer it. With it on, a stored 7 becomes 0.
    if (_isPSTNDialOutEnabled) {
        // Only the two tabs are remembered; anything else opens dial in.
        auto stored = _defaults->integer(UserDefaultsKeys::PhoneAudioSelectedTab);
        _tabButtonSelected->setValue(stored == 1 ? 1 : 0);
    }
    // Depends on the state before the current one: going back makes sense only if the user came
    // here from the audio choice.
    _isBackButtonVisible = talvo::DerivedProperty<bool>::create(
        _joinFlowUIManager->previousState(),
        [](JoinFlowUIState previous) { return previous == JoinFlowUIState::audioSelection; });
    // Derived from the back button's property rather than from the join-flow state, so the two can
    // never both be visible or both be hidden.
    _isComputerButtonVisible =
        talvo::DerivedProperty<bool>::create(_isBackButtonVisible, [](bool back) { return !back; });
    // The manager is given the property itself, not its present value. The destructor must
    // withdraw the same property, or the manager would go on counting a dialog that is gone.
    _primaryControlUIManager->addForceControlsShownContributor(_shouldShowCallControlButtons);
    // A function-local static is initialised once, so the class is registered by the first
    // instance and later instances skip it. The names are plain strings and do not follow a
    // renamed member. The other constructors use the same pattern.
    static const bool reflected = foundation::reflectClass(
        "PSTNDialogViewModel",
        foundation::StoredProperties<PSTNDialogViewModel>()
            .add("isBackButtonVisible", &PSTNDialogViewModel::_isBackButtonVisible)
            .add("isComputerButtonVisible", &PSTNDialogViewModel::_isComputerButtonVisible)
            .add("isPSTNDialOutEnabled", &PSTNDialogViewModel::_isPSTNDialOutEnabled)
            .add("isPartnerIntegrated", &PSTNDialogViewModel::_isPartnerIntegrated)
            .add("tabButtonSelected", &PSTNDialogViewModel::_tabButtonSelected));
    (void)reflected;
}

PSTNDialogViewModel::~PSTNDialogViewModel()
{
    // Balances the constructor's registration, so this dialog stops forcing the controls to be
    // shown however it was closed.
    _primaryControlUIManager->removeForceControlsShownContributor(_shouldShowCallControlButtons);
}

void PSTNDialogViewModel::alreadyOnPhone()
{
    // This method and the next three hand the choice to the join-flow manager and leave this model
    // unchanged.
    _joinFlowUIManager->alreadyOnThePhoneSelected();
}

void PSTNDialogViewModel::useComputerAudio()
{
    _joinFlowUIManager->computerAudioSelected();
}

void PSTNDialogViewModel::back()
{
    _joinFlowUIManager->goBackFromPhoneSelection();
}

void PSTNDialogViewModel::dialogCloseButtonClicked()
{
    _joinFlowUIManager->closePhoneSelectionDialog();
}

void PSTNDialogViewModel::selectedTabButton(int tag)
{
    // Publishes first, then stores. The tag is saved as given, because the constructor is the
    // place that reduces a stored value to 0 or 1.
    _tabButtonSelected->setValue(tag);
    _defaults->set(foundation::PropertyValue(tag), UserDefaultsKeys::PhoneAudioSelectedTab);
}

// ---- Dial-in --------------------------------------------------------------------------------------

Read<std::string> pairingCodeText(const clientcore::PairedConnectionManagerProtocol& manager)
{
    // Used by both dial-in models. Until a code exists the loading text is shown; once it arrives,
    // the derived value changes by itself, so that "4821" is shown as "4821#". Callers only need
    // to request the code.
    return talvo::DerivedProperty<std::string>::create(
        manager.pairingCode(), [](const std::optional<std::string>& code) {
            return code ? *code + "#"
                        : foundation::localized("loading\u2026", "requesting pstn pairing code...");
        });
}

PSTNDialInViewModel::PSTNDialInViewModel(basecore::Container& container)
    : _pairedConnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
    , _pstnDefaultsManager(container.resolveRequired<PSTNDefaultsManagerProtocol>())
{
    auto session = container.resolveRequired<clientcore::MeetingSessionProtocol>();
    _isPSTNPairingEnabled = session->features().pstnPairing;
    _meetingID = session->phoneContactInfo().meetingID.value_or("");
    _participantPasscode = session->phoneContactInfo().participantPasscode.value_or("");
    // Only the heading is chosen here. The meeting ID and passcode are filled in either way, and
    // the view picks what to show from the pairing flag.
    _meetingDescriptionLabel =
        _isPSTNPairingEnabled
            ? foundation::localized("Enter audio code on phone", "Enter audio code on phone")
            : foundation::localized("Enter meeting information", "Enter meeting information");
    // Has to exist before the preselection below, which searches this dropdown's entries.
    _numberDropdownModel = std::make_shared<DialInNumberDropdownViewModel>(container);
    _pairingCode = pairingCodeText(*_pairedConnectionManager);

    // The remembered number when the meeting offers it, else the first.
    std::optional<api::AllQVXNumbersInfo> preselected;
    const auto& remembered = _pstnDefaultsManager->mostRecentDialInNumberId()->value();
    const auto& entries = _numberDropdownModel->numberEntries();
    if (remembered) {
        // The list can hold entries that are not phone numbers; for those the cast gives null and
        // they are passed over. The match is by id, so a number whose printed form has changed is
        // still found.
        for (const auto& entry : entries) {
            auto phone = std::dynamic_pointer_cast<PhoneNumberDropdownEntry>(entry);
            if (phone && phone->number.id() == *remembered) {
                preselected = phone->number;
                break;
            }
        }
    }
    // Covers both a first use and a remembered id that this meeting does not offer. The front()
    // call is guarded by the empty check, since it is undefined on an empty list.
    if (!preselected && !entries.empty()) {
        if (auto first = std::dynamic_pointer_cast<PhoneNumberDropdownEntry>(entries.front()))
            preselected = first->number;
    }
    // With no number to offer, this passes an empty optional and select leaves everything as it
    // was.
    select(preselected);
    _pairedConnectionManager->requestPhonePairingCode();
    static const bool reflected = foundation::reflectClass(
        "PSTNDialInViewModel",
        foundation::StoredProperties<PSTNDialInViewModel>()
            .add("phoneNumber", &PSTNDialInViewModel::_phoneNumber)
            .add("isPSTNPairingEnabled", &PSTNDialInViewModel::_isPSTNPairingEnabled)
            .add("meetingID", &PSTNDialInViewModel::_meetingID)
            .add("participantPasscode", &PSTNDialInViewModel::_participantPasscode)
            .add("meetingDescriptionLabel", &PSTNDialInViewModel::_meetingDescriptionLabel));
    (void)reflected;
}

void PSTNDialInViewModel::select(const std::optional<api::AllQVXNumbersInfo>& number)
{
    // Nothing is cleared for an empty choice. For a real one, the shown number, the dropdown's
    // selection and the remembered number are set together, which keeps the three in step; change
    // the number through here and not through one of them.
    if (!number)
        return;
    _phoneNumber->setValue(number->number());
    _numberDropdownModel->selectedNumberStore()->setValue(number);
    _pstnDefaultsManager->userSelectedDialInNumber(*number);
}

// ---- Partner-integrated dial-in -------------------------------------------------------------------

PSTNDialInPartnerIntegratedViewModel::PSTNDialInPartnerIntegratedViewModel(basecore::Container& container)
    : _pairedConnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
    , _meetingSession(container.resolveRequired<clientcore::MeetingSessionProtocol>())
    , _workspace(container.resolveRequired<common::WorkspaceProtocol>())
{
    // References into the session, used only during construction. What is kept is copied into the
    // fields below, so those stay fixed for the life of the model.
    const auto& info = _meetingSession->phoneContactInfo();
    const auto& attributes = _meetingSession->attributeInfo();
    meetingID = info.meetingID.value_or("");
    moderatorPasscode = info.moderatorPasscode.value_or("");
    participantPasscode = info.participantPasscode.value_or("");
    // A label supplied with the meeting wins over the app's own wording; the localized text stands
    // in only when the optional is absent. The same holds for the three labels that follow.
    meetingIDLabel = attributes.meetingIDLabel.value_or(foundation::localized("MEETING ID", "meeting id"));
    moderatorPasscodeLabel = attributes.moderatorPasscodeLabel.value_or(
        foundation::localized("MODERATOR PASSCODE", "moderator passcode"));
    participantPasscodeLabel = attributes.participantPasscodeLabel.value_or(
        foundation::localized("PARTICIPANT PASSCODE", "participant passcode"));
    pairingCodeLabel =
        attributes.pairingCodeLabel.value_or(foundation::localized("Enter pairing code", "pairing code"));
    // The size checks guard the indexing. One number fills only the first field and leaves the
    // second container hidden; with three, the first two are shown here and the third is not.
    if (!info.allQVXNumbersInfo.empty())
        phoneNumberOne = info.allQVXNumbersInfo[0].number();
    if (info.allQVXNumbersInfo.size() > 1)
        phoneNumberTwo = info.allQVXNumbersInfo[1].number();
    isPhoneNumberTwoContainerVisible = !phoneNumberTwo.empty();
    // The pointer-like test comes first because the address is optional; reading it while absent
    // would be undefined.
    isSeeAllNumbersVisible = info.pstnNumbersURL && !info.pstnNumbersURL->empty();
    isMeetingIDVisible = !meetingID.empty();
    isModeratorPasscodeVisible = !moderatorPasscode.empty();
    // The two passcodes are not shown together: a moderator passcode takes the place of the
    // participant one. This relies on moderatorPasscode having been filled in above.
    isParticipantPasscodeVisible = info.hasParticipantPasscode && moderatorPasscode.empty();
    // The one live value in this model, since the code may arrive after the dialog is already on
    // screen.
    _pairingCode = pairingCodeText(*_pairedConnectionManager);
    _pairedConnectionManager->requestPhonePairingCode();
    static const bool reflected = foundation::reflectClass(
        "PSTNDialInPartnerIntegratedViewModel",
        foundation::StoredProperties<PSTNDialInPartnerIntegratedViewModel>().add(
            "isPhoneNumberTwoContainerVisible",
            &PSTNDialInPartnerIntegratedViewModel::isPhoneNumberTwoContainerVisible));
    (void)reflected;
}

void PSTNDialInPartnerIntegratedViewModel::openAllNumbersURLForPartner()
{
    const auto& address = _meetingSession->phoneContactInfo().pstnNumbersURL;
    // An absent address ends quietly, without the warning below, because a meeting without a
    // numbers page is an ordinary case.
    if (!address || address->empty())
        return;
    // Parsing can fail, so the result is tested before its scheme is read. An address with no
    // scheme at all is refused too, as an absent scheme does not equal "https"; so is plain http.
    auto url = foundation::URL::fromString(*address);
    // The address comes from the service: only a web page is opened, never a file or a custom scheme.
    if (!url || url->scheme() != std::optional<std::string>("https")) {
        LOG_WARNING("Phone dial-in: the numbers page is not an https address; not opened");
        return;
    }
    _workspace->open(*url);
}

// ---- Call me --------------------------------------------------------------------------------------

bool isPartialIntegerValid(const std::string& text)
{
    // Judges text while it is being typed, so an empty field must count as valid or the user could
    // not clear it.
    if (text.empty())
        return true;
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A leading "+" is a sign the platform's formatter reads too.
    if (*first == '+')
        ++first;
    // A lone "+" leaves nothing to parse. "+-5" needs its own test: with the plus skipped, the
    // parser would see "-5" and accept it.
    if (first == last || (*first == '-' && text.front() == '+'))
        return false;
    // from_chars skips no spaces and stops at the first character that does not fit, hence the
    // check that it reached the end: "12a" stops at the "a" and is refused, while "007" passes.
    // Overflow is refused as well: 9223372036854775807 is the largest value accepted, and one more
    // gives an error.
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

std::shared_ptr<PSTNDialOutViewModel> PSTNDialOutViewModel::create(basecore::Container& container)
{
    // Two steps, because start calls weak_from_this, which yields an empty pointer until a
    // shared_ptr owns the object. A model that was constructed but not started lacks its derived
    // properties.
    auto model = std::shared_ptr<PSTNDialOutViewModel>(new PSTNDialOutViewModel(container));
    model->start();
    return model;
}

PSTNDialOutViewModel::PSTNDialOutViewModel(basecore::Container& container)
    : _pstnDefaultsManager(container.resolveRequired<PSTNDefaultsManagerProtocol>())
    , _pairedConnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
    , _numberDropdownModel(std::make_shared<DialOutNumberDropdownViewModel>(container))
{
    // Runs before start has created the derived properties, which works because the registration
    // takes pointers to members and not their values.
    static const bool reflected = foundation::reflectClass(
        "PSTNDialOutViewModel",
        foundation::StoredProperties<PSTNDialOutViewModel>()
            .add("phone", &PSTNDialOutViewModel::_phone)
            .add("errorMessage", &PSTNDialOutViewModel::_errorMessage)
            .add("callMeButtonIsEnabled", &PSTNDialOutViewModel::_callMeButtonIsEnabled)
            .add("countryCode", &PSTNDialOutViewModel::_countryCode)
            .add("countryCodeText", &PSTNDialOutViewModel::_countryCodeText)
            .add("flagEmoji", &PSTNDialOutViewModel::_flagEmoji));
    (void)reflected;
}

void PSTNDialOutViewModel::start()
{
    // Keeps the digits of the remembered number and drops everything else, so "(12) 34-5" becomes
    // "12345". With no remembered number the result is empty.
    std::string digits;
    for (char character : _pstnDefaultsManager->mostRecentDialOutNumber()->value().value_or("")) {
        if (character >= '0' && character <= '9')
            digits.push_back(character);
    }
    _phone->setValue(digits);
    // An error outranks the number: the border is watermelon while a message is set, whatever the
    // field holds. Otherwise it is grey when empty and paradise once something is typed.
    _phoneFieldBorderColor = talvo::DerivedProperty<kit::Color>::create(
        _phone, _errorMessage, [](const std::string& phone, const std::optional<std::string>& error) {
            if (error)
                return Colors::watermelon();
            return phone.empty() ? Colors::martinGrey() : Colors::paradise();
        });
    // An absent status does not compare equal to idle, so without a dial-out status the button
    // depends only on the number being non-empty. A change to either input recomputes it.
    _callMeButtonIsEnabled = talvo::DerivedProperty<bool>::create(
        _pairedConnectionManager->dialOutStatus(), _phone,
        [](const std::optional<clientcore::DialOutStatus>& status, const std::string& phone) {
            if (status == clientcore::DialOutStatus::idle)
                return false;
            return !phone.empty();
        });
    _countryCodeText = talvo::DerivedProperty<std::string>::create(_countryCode, plusCode);
    std::weak_ptr<PSTNDialOutViewModel> weakSelf = weak_from_this();
    // Any new number makes the last failure out of date, so the message goes and the border colour
    // follows. The capture is weak because the model owns the property that keeps this callback; a
    // strong one would form a cycle and the model would never be freed.
    _phone->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_errorMessage->setValue(std::nullopt);
    });

    const auto& entries = _numberDropdownModel->numberEntries();
    // Returns the first match in dropdown order, or nothing. Entries of other kinds are skipped,
    // so a predicate sees only phone numbers.
    auto find = [&](auto predicate) -> std::optional<api::AllQVXNumbersInfo> {
        for (const auto& entry : entries) {
            auto phone = std::dynamic_pointer_cast<PhoneNumberDropdownEntry>(entry);
            if (phone && predicate(phone->number))
                return phone->number;
        }
        return std::nullopt;
    };
    std::optional<api::AllQVXNumbersInfo> choice;
    // Both code and id must match. Calling codes are shared, as the United States and Canada share
    // 1, so the code alone could bring back the wrong country.
    if (const auto& saved = _pstnDefaultsManager->mostRecentDialOutCountryCode()->value()) {
        LOG_DEBUG("Saved dialout countryCode found, attempting to select it from dropdown");
        choice = find([&](const api::AllQVXNumbersInfo& number) {
            return number.number() == saved->countryCode && number.id() == saved->id;
        });
    }
    if (!choice) {
        // Reached when nothing was saved or the saved country is not in the list. The name is
        // tested along with the code because "1" is not unique to one country.
        choice = find([](const api::AllQVXNumbersInfo& number) {
            return number.number() == "1" &&
                   number.countryName == std::optional<std::string>("United States");
        });
        if (choice)
            LOG_DEBUG("Found US in dropdown selecting it");
    }
    if (!choice) {
        LOG_DEBUG("All else failed attempting to select first dropdown");
        // The predicate accepts everything, so this yields the first phone entry even when other
        // kinds of entry stand before it.
        choice = find([](const api::AllQVXNumbersInfo&) { return true; });
    }
    select(choice);
}

void PSTNDialOutViewModel::select(const std::optional<api::AllQVXNumbersInfo>& number)
{
    if (!number)
        return;
    // In this dropdown number() holds a calling code such as "1", not a full phone number. The
    // "+1" text is derived from it and needs no separate update.
    _countryCode->setValue(number->number());
    _numberDropdownModel->selectedNumberStore()->setValue(number);
    // Stores the id beside the code, since the lookup in start needs the two to tell countries
    // with the same code apart.
    _pstnDefaultsManager->userSelectedCountryCode(DialOutCountryCode{number->id(), number->number()});
    if (number->country)
        _flagEmoji->setValue(PhoneNumberDropdownViewModelHelper::emojiFlag(number->country));
}

void PSTNDialOutViewModel::setPhoneNumber(const std::string& text)
{
    // Setting the property runs the handler from start, so editing also removes an old error. The
    // number is remembered on every edit, not only when a call is made.
    _phone->setValue(text);
    _pstnDefaultsManager->userUpdatedDialOutNumber(_phone->value());
}

void PSTNDialOutViewModel::onClickCallMe()
{
    // Saved here as well because a number prefilled by start goes straight into the property
    // without passing through setPhoneNumber. A user who calls without editing thus has the
    // digits-only form remembered.
    _pstnDefaultsManager->userUpdatedDialOutNumber(_phone->value());
    std::weak_ptr<PSTNDialOutViewModel> weakSelf = weak_from_this();
    // The dialog may be closed before the callback runs; the weak pointer then fails to lock and
    // the error is dropped. Otherwise the translated message is published, which also turns the
    // field border to the error colour.
    _pairedConnectionManager->dialOut(
        _countryCode->value(), _phone->value(), [weakSelf](api::QACError error) {
            if (auto self = weakSelf.lock())
                self->_errorMessage->setValue(PSTNDialOutUIManager::translate(error));
        });
}

// ---- Dial-out state dialogs -----------------------------------------------------------------------

PSTNDialOutCallingViewModel::PSTNDialOutCallingViewModel(basecore::Container& container)
    : _pairedConnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
{
    // Taken once from the manager at construction, as the number actually dialed, and not from the
    // call-me field, which may be edited later.
    _phoneNumber = PSTNDialOutUIManager::formatPhoneNumber(_pairedConnectionManager->dialedNumber());
    _countryCode =
        plusCode(PSTNDialOutUIManager::formatPhoneNumber(_pairedConnectionManager->dialedCallingCode()));
    static const bool reflected = foundation::reflectClass(
        "PSTNDialOutCallingViewModel", foundation::StoredProperties<PSTNDialOutCallingViewModel>()
                                           .add("phoneNumber", &PSTNDialOutCallingViewModel::_phoneNumber)
                                           .add("countryCode", &PSTNDialOutCallingViewModel::_countryCode));
    (void)reflected;
}

void PSTNDialOutCallingViewModel::onClickCancelCall()
{
    // Tests only that a status exists, not which one it is, so a call can be cancelled at any
    // stage. With no dial-out there is nothing to end.
    if (_pairedConnectionManager->dialOutStatus()->value())
        _pairedConnectionManager->endDialOut();
}

PSTNDialOutDisconnectedViewModel::PSTNDialOutDisconnectedViewModel(basecore::Container& container)
    : _pairedConnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
    , _pstnDialOutUIManager(container.resolveRequired<PSTNDialOutUIManagerProtocol>())
{
}

void PSTNDialOutDisconnectedViewModel::onClickTryAgain()
{
    // A click that comes after the dial-out has already gone leaves both the timer and the
    // connection alone.
    if (!_pairedConnectionManager->dialOutStatus()->value())
        return;
    // The timer goes first, so its timeout cannot act on a dial-out that the user has already
    // dealt with. This method ends the old attempt and places no new call itself.
    _pstnDialOutUIManager->cancelDisconnectedTimeoutTimer();
    _pairedConnectionManager->endDialOut();
}

// ---- Room-system pairing --------------------------------------------------------------------------

std::shared_ptr<JoinWithRoomSystemDialogViewModel>
JoinWithRoomSystemDialogViewModel::create(basecore::Container& container)
{
    // The object must be owned by a shared_ptr from the start: pairWithRoomSystem captures
    // weak_from_this, and without such an owner its failures would never reach the dialog.
    return std::shared_ptr<JoinWithRoomSystemDialogViewModel>(
        new JoinWithRoomSystemDialogViewModel(container));
}

JoinWithRoomSystemDialogViewModel::JoinWithRoomSystemDialogViewModel(basecore::Container& container)
    : _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _meetingSession(container.resolveRequired<clientcore::MeetingSessionProtocol>())
    , _pairconnectionManager(container.resolveRequired<clientcore::PairedConnectionManagerProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
{
    _roomSystemIPAddress = _meetingSession->attributeInfo().roomSystemPairingIPAddress.value_or("");
    // Counts UTF-16 units, not bytes or visible characters: five digits enable the button, while
    // three digits and one emoji outside the basic plane also count as five.
    _enablePairWithRoomSystem =
        talvo::DerivedProperty<bool>::create(_roomSystemPasscode, [](const std::string& code) {
            return foundation::Text::utf16Length(code) == 5;
        });
    // Only the pairing status gives a spinner. An absent status compares unequal to it, so the
    // button rests before the first attempt.
    _loadingState = talvo::DerivedProperty<SpinnerButtonState>::create(
        _pairconnectionManager->roomPairingStatus(),
        [](const std::optional<clientcore::RoomPairingStatus>& status) {
            return status == clientcore::RoomPairingStatus::pairing ? SpinnerButtonState::loading
                                                                    : SpinnerButtonState::notLoading;
        });
    // Built on the loading state rather than on the pairing status, so text and spinner cannot
    // disagree. No text at all is given while loading.
    _buttonText = talvo::DerivedProperty<std::optional<std::string>>::create(
        _loadingState, [](SpinnerButtonState state) -> std::optional<std::string> {
            if (state == SpinnerButtonState::loading)
                return std::nullopt;
            return upperCased(foundation::localized("Pair with Room System", ""));
        });
    static const bool reflected = foundation::reflectClass(
        "JoinWithRoomSystemDialogViewModel",
        foundation::StoredProperties<JoinWithRoomSystemDialogViewModel>()
            .add("roomSystemPairingFailed", &JoinWithRoomSystemDialogViewModel::_roomSystemPairingFailed)
            .add("roomSystemPasscode", &JoinWithRoomSystemDialogViewModel::_roomSystemPasscode)
            .add("enablePairWithRoomSystem", &JoinWithRoomSystemDialogViewModel::_enablePairWithRoomSystem)
            .add("loadingState", &JoinWithRoomSystemDialogViewModel::_loadingState)
            .add("buttonText", &JoinWithRoomSystemDialogViewModel::_buttonText)
            .add("roomSystemIPAddress", &JoinWithRoomSystemDialogViewModel::_roomSystemIPAddress)
            .add("errorMessage", &JoinWithRoomSystemDialogViewModel::_errorMessage)
            .add("textFieldTagInFocus", &JoinWithRoomSystemDialogViewModel::_textFieldTagInFocus)
            .add("textFieldState", &JoinWithRoomSystemDialogViewModel::_textFieldState));
    (void)reflected;
}

void JoinWithRoomSystemDialogViewModel::pairWithRoomSystem()
{
    // Checks the length again because this method can be called without going through the enabled
    // state of the button. The rule must stay the same as in enablePairWithRoomSystem.
    if (foundation::Text::utf16Length(_roomSystemPasscode->value()) != 5)
        return;
    // Ignores a second request while one is running, so two attempts do not overlap.
    if (_pairconnectionManager->roomPairingStatus()->value() == clientcore::RoomPairingStatus::pairing)
        return;
    // Tracked after both guards, so that refused requests are not counted as attempts.
    _analytics->track(AppAnalyticsEvent::pairWithRoomSystem);
    // Lowered before each attempt so that a second failure in a row is again a change from false
    // to true, which observers can notice.
    _roomSystemPairingFailed->setValue(false);
    std::weak_ptr<JoinWithRoomSystemDialogViewModel> weakSelf = weak_from_this();
    _pairconnectionManager->pair(_roomSystemPasscode->value(), [weakSelf](
                                                                   std::optional<api::QACError> error) {
        // An empty error means success, and this model then has nothing to update; its loading
        // state follows the manager's status.
        if (!error)
            return;
        // Logged before the weak pointer is tried, so a failure is on record even when the dialog
        // has already gone.
        LOG_INFO("Pairing Failed with error {}, showing error message to user", error->debugDescription());
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Only a network failure gets its own wording. Every other error is shown as an invalid
        // code, whatever its cause.
        if (error->is(api::GenericError::networkFailure))
            self->_errorMessage->setValue(foundation::localized(
                "Pairing failed. Check your network connection", "Pairing failed due to network issue"));
        else
            self->_errorMessage->setValue(
                foundation::localized("Invalid pairing code", "Pairing failed due to invalid pair code"));
        // Raised after the message is set, so whoever reacts to the flag finds the text of this
        // failure and not of the one before.
        self->_roomSystemPairingFailed->setValue(true);
    });
}

void JoinWithRoomSystemDialogViewModel::dismissDialog()
{
    _joinFlowUIManager->closeJoinRoomSystemDialog();
    _analytics->track(AppAnalyticsEvent::joinWithRoomSystemDialogClosed);
}

void JoinWithRoomSystemDialogViewModel::updatePasscode(const std::string& code)
{
    // Editing the code lowers the failure flag but leaves the old message text in place; the flag
    // is what says whether the message applies.
    _roomSystemPasscode->setValue(code);
    _roomSystemPairingFailed->setValue(false);
}

// ---- Audio-selection success ----------------------------------------------------------------------

std::shared_ptr<AudioSelectionSuccessDialogViewModel>
AudioSelectionSuccessDialogViewModel::create(basecore::Container& container)
{
    auto model = std::shared_ptr<AudioSelectionSuccessDialogViewModel>(
        new AudioSelectionSuccessDialogViewModel(container));
    std::weak_ptr<AudioSelectionSuccessDialogViewModel> weakModel = model;
    // Scheduled here and not in the constructor, as a weak pointer needs an owning shared_ptr
    // first. Being weak, it does not keep a closed dialog alive for the delay; the block then does
    // nothing.
    foundation::DispatchQueue::main().asyncAfter(checkmarkDelay, [weakModel] {
        if (auto self = weakModel.lock())
            self->_checkmarkVisible->setValue(true);
    });
    return model;
}

AudioSelectionSuccessDialogViewModel::AudioSelectionSuccessDialogViewModel(basecore::Container& container)
    : _joinModeManager(container.resolveRequired<clientcore::JoinModeManagerProtocol>())
{
    using Case = clientcore::JoinMode::Case;
    // Follows the join mode, so the icon changes if the mode does while the dialog is open. Only
    // the computer and phone modes have an icon.
    _connectionIcon = talvo::DerivedProperty<std::string>::create(
        _joinModeManager->joinMode(), [](const clientcore::JoinMode& mode) -> std::string {
            switch (mode.value()) {
            case Case::allCapabilities:
                return "computer_audio";
            case Case::phone:
                return "phone_icon_bigger";
            default:
                // Logged for the icon only. The message below has the same fallback but stays
                // silent, so an unexpected mode is not reported by both.
                LOG_WARNING("Using audio selection success dialog with unexpected join mode: {}",
                            mode.rawValue());
                return "";
            }
        });
    // Switches over the same modes as the icon. A mode added to one needs adding to the other, or
    // an icon would appear without its text.
    _message = talvo::DerivedProperty<std::string>::create(
        _joinModeManager->joinMode(), [](const clientcore::JoinMode& mode) -> std::string {
            switch (mode.value()) {
            case Case::allCapabilities:
                return foundation::localized("You are now using your computer for audio in this meeting", "");
            case Case::phone:
                return foundation::localized("You are now using your phone for audio in this meeting", "");
            default:
                return "";
            }
        });
    static const bool reflected = foundation::reflectClass(
        "AudioSelectionSuccessDialogViewModel",
        foundation::StoredProperties<AudioSelectionSuccessDialogViewModel>()
            .add("connectionIcon", &AudioSelectionSuccessDialogViewModel::_connectionIcon)
            .add("message", &AudioSelectionSuccessDialogViewModel::_message)
            .add("checkmarkVisible", &AudioSelectionSuccessDialogViewModel::_checkmarkVisible));
    (void)reflected;
}

} // namespace app
