#pragma once

#include "app/phoneaudio/PSTNDefaultsManager.h"
#include "app/phoneaudio/PhoneNumberDropdownModels.h"
#include "app/services/InMeetingUIServices.h"
#include "app/ui/controls/RoomSystemTextField.h"
#include "app/ui/controls/SpinnerButton.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Analytics;
class Container;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class JoinModeManagerProtocol;
class MeetingSessionProtocol;
class PairedConnectionManagerProtocol;
} // namespace clientcore
namespace common {
class WorkspaceProtocol;
}

namespace app {

class JoinFlowUIManagerProtocol;
class PrimaryControlUIManagerProtocol;

template <typename T> using Stored = std::shared_ptr<talvo::StoredProperty<T>>;
template <typename T> using Read = std::shared_ptr<const talvo::Property<T>>;

// The phone dialog: its remembered tab ("phoneAudioSelectedTab": 0 dial in, 1 call me; any other stored
// value opens dial in) and its buttons, which only tell the join flow. While it exists the call
// controls stay shown.
class PSTNDialogViewModel final {
public:
    explicit PSTNDialogViewModel(basecore::Container& container);
    ~PSTNDialogViewModel();
    PSTNDialogViewModel(const PSTNDialogViewModel&) = delete;
    PSTNDialogViewModel& operator=(const PSTNDialogViewModel&) = delete;

    Read<bool> isBackButtonVisible() const { return _isBackButtonVisible; }
    Read<bool> isComputerButtonVisible() const { return _isComputerButtonVisible; }
    bool isPSTNDialOutEnabled() const { return _isPSTNDialOutEnabled; }
    bool isPartnerIntegrated() const { return _isPartnerIntegrated; }
    Read<int> tabButtonSelected() const { return _tabButtonSelected; }

    void alreadyOnPhone();
    void useComputerAudio();
    void back();
    void dialogCloseButtonClicked();
    // Shows the tab and remembers it at once.
    void selectedTabButton(int tag);

private:
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<PrimaryControlUIManagerProtocol> _primaryControlUIManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    Read<bool> _isBackButtonVisible;
    Read<bool> _isComputerButtonVisible;
    bool _isPSTNDialOutEnabled = false;
    bool _isPartnerIntegrated = false;
    const Stored<bool> _shouldShowCallControlButtons = std::make_shared<talvo::StoredProperty<bool>>(true);
    Stored<int> _tabButtonSelected = std::make_shared<talvo::StoredProperty<int>>(0);
};

// The dial-in tab: the chosen number (remembered), and the pairing code or the meeting ID and passcode.
class PSTNDialInViewModel final {
public:
    explicit PSTNDialInViewModel(basecore::Container& container);

    const std::shared_ptr<DialInNumberDropdownViewModel>& numberDropdownModel() const
    {
        return _numberDropdownModel;
    }
    Read<std::string> phoneNumber() const { return _phoneNumber; }
    Read<std::string> pairingCode() const { return _pairingCode; }
    bool isPSTNPairingEnabled() const { return _isPSTNPairingEnabled; }
    const std::string& meetingID() const { return _meetingID; }
    const std::string& participantPasscode() const { return _participantPasscode; }
    const std::string& meetingDescriptionLabel() const { return _meetingDescriptionLabel; }

    // The one entry point of a chosen number: shown, selected in the dropdown and remembered.
    void select(const std::optional<api::AllQVXNumbersInfo>& number);

private:
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    std::shared_ptr<PSTNDefaultsManagerProtocol> _pstnDefaultsManager;
    std::shared_ptr<DialInNumberDropdownViewModel> _numberDropdownModel;
    Stored<std::string> _phoneNumber = std::make_shared<talvo::StoredProperty<std::string>>("");
    Read<std::string> _pairingCode;
    bool _isPSTNPairingEnabled = false;
    std::string _meetingID;
    std::string _participantPasscode;
    std::string _meetingDescriptionLabel;
};

// The pairing code as the dial-in tabs show it: the code and "#", or "loading…" until it is there.
Read<std::string> pairingCodeText(const clientcore::PairedConnectionManagerProtocol& manager);

// The dial-in tab of a telephony partner's meeting: two numbers, the link to all of them, the meeting ID,
// one passcode and the pairing code, with captions the account may replace.
class PSTNDialInPartnerIntegratedViewModel final {
public:
    explicit PSTNDialInPartnerIntegratedViewModel(basecore::Container& container);

    std::string phoneNumberOne, phoneNumberTwo, meetingID, meetingIDLabel, moderatorPasscode,
        moderatorPasscodeLabel, participantPasscode, participantPasscodeLabel, pairingCodeLabel;
    bool isPhoneNumberTwoContainerVisible = false, isSeeAllNumbersVisible = false, isMeetingIDVisible = false,
         isModeratorPasscodeVisible = false, isParticipantPasscodeVisible = false;
    Read<std::string> pairingCode() const { return _pairingCode; }

    // Opens the page of all numbers in the browser; only an https address is opened.
    void openAllNumbersURLForPartner();

private:
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<common::WorkspaceProtocol> _workspace;
    Read<std::string> _pairingCode;
};

// Accepts "" and exactly the texts that read whole as a signed 64-bit decimal integer.
bool isPartialIntegerValid(const std::string& text);

// The call-me form: the number (remembered at every keystroke), the country (remembered at every
// choice, the first automatic one included) and the error of a refused request.
class PSTNDialOutViewModel final : public std::enable_shared_from_this<PSTNDialOutViewModel> {
public:
    static std::shared_ptr<PSTNDialOutViewModel> create(basecore::Container& container);

    const std::shared_ptr<DialOutNumberDropdownViewModel>& numberDropdownModel() const
    {
        return _numberDropdownModel;
    }
    Read<std::string> phone() const { return _phone; }
    Read<std::optional<std::string>> errorMessage() const { return _errorMessage; }
    Read<kit::Color> phoneFieldBorderColor() const { return _phoneFieldBorderColor; }
    Read<bool> callMeButtonIsEnabled() const { return _callMeButtonIsEnabled; }
    Read<std::string> countryCode() const { return _countryCodeText; }
    Read<std::string> flagEmoji() const { return _flagEmoji; }
    const std::string& callingCode() const { return _countryCode->value(); }

    void select(const std::optional<api::AllQVXNumbersInfo>& number);
    void setPhoneNumber(const std::string& text);
    void onClickCallMe();

private:
    explicit PSTNDialOutViewModel(basecore::Container& container);
    void start();

    std::shared_ptr<PSTNDefaultsManagerProtocol> _pstnDefaultsManager;
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    Stored<std::string> _phone = std::make_shared<talvo::StoredProperty<std::string>>("");
    Stored<std::optional<std::string>> _errorMessage =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    Read<kit::Color> _phoneFieldBorderColor;
    Read<bool> _callMeButtonIsEnabled;
    Stored<std::string> _countryCode = std::make_shared<talvo::StoredProperty<std::string>>("1");
    Read<std::string> _countryCodeText;
    Stored<std::string> _flagEmoji = std::make_shared<talvo::StoredProperty<std::string>>("");
    std::shared_ptr<DialOutNumberDropdownViewModel> _numberDropdownModel;
    talvo::Lifetime _lifetime;
};

// The calling and connecting dialogs: the number being called, read once.
class PSTNDialOutCallingViewModel final {
public:
    explicit PSTNDialOutCallingViewModel(basecore::Container& container);
    const std::string& phoneNumber() const { return _phoneNumber; }
    const std::string& countryCode() const { return _countryCode; }
    // Ends the call while there is one.
    void onClickCancelCall();

private:
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    std::string _phoneNumber;
    std::string _countryCode;
};
using PSTNDialOutConnectingViewModel = PSTNDialOutCallingViewModel;

class PSTNDialOutDisconnectedViewModel final {
public:
    explicit PSTNDialOutDisconnectedViewModel(basecore::Container& container);
    // Stops the time-out, then ends the call, so that the core's report clears the state.
    void onClickTryAgain();

private:
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairedConnectionManager;
    std::shared_ptr<PSTNDialOutUIManagerProtocol> _pstnDialOutUIManager;
};

// The room-system pairing dialog's state: the code from the five boxes, the request and its failure.
class JoinWithRoomSystemDialogViewModel final
    : public std::enable_shared_from_this<JoinWithRoomSystemDialogViewModel> {
public:
    static std::shared_ptr<JoinWithRoomSystemDialogViewModel> create(basecore::Container& container);

    Read<bool> roomSystemPairingFailed() const { return _roomSystemPairingFailed; }
    Read<std::string> roomSystemPasscode() const { return _roomSystemPasscode; }
    Read<bool> enablePairWithRoomSystem() const { return _enablePairWithRoomSystem; }
    Read<SpinnerButtonState> pairWithRoomSystemLoadingState() const { return _loadingState; }
    Read<std::optional<std::string>> pairRoomSystemButtonText() const { return _buttonText; }
    const std::string& roomSystemIPAddress() const { return _roomSystemIPAddress; }
    Read<std::string> errorMessage() const { return _errorMessage; }
    Read<int> textFieldTagInFocus() const { return _textFieldTagInFocus; }
    Read<RoomSystemTextFieldPairedState> textFieldState() const { return _textFieldState; }

    void pairWithRoomSystem();
    void dismissDialog();
    void updatePasscode(const std::string& code);
    void updateInFocusTextFieldTag(int tag) { _textFieldTagInFocus->setValue(tag); }
    void updateTextFieldState(RoomSystemTextFieldPairedState state) { _textFieldState->setValue(state); }

private:
    explicit JoinWithRoomSystemDialogViewModel(basecore::Container& container);

    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> _pairconnectionManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    Stored<bool> _roomSystemPairingFailed = std::make_shared<talvo::StoredProperty<bool>>(false);
    Stored<std::string> _roomSystemPasscode = std::make_shared<talvo::StoredProperty<std::string>>("");
    Read<bool> _enablePairWithRoomSystem;
    Read<SpinnerButtonState> _loadingState;
    Read<std::optional<std::string>> _buttonText;
    std::string _roomSystemIPAddress;
    Stored<std::string> _errorMessage = std::make_shared<talvo::StoredProperty<std::string>>("");
    Stored<int> _textFieldTagInFocus = std::make_shared<talvo::StoredProperty<int>>(1);
    Stored<RoomSystemTextFieldPairedState> _textFieldState =
        std::make_shared<talvo::StoredProperty<RoomSystemTextFieldPairedState>>(
            RoomSystemTextFieldPairedState::normal);
};

// "You are now using your computer/phone for audio": picture and text follow the join mode; the check
// mark is due 2.5 seconds after the model is made.
class AudioSelectionSuccessDialogViewModel final
    : public std::enable_shared_from_this<AudioSelectionSuccessDialogViewModel> {
public:
    static std::shared_ptr<AudioSelectionSuccessDialogViewModel> create(basecore::Container& container);
    static constexpr double checkmarkDelay = 2.5;

    // The image's name; "" for a join mode other than computer or phone audio.
    Read<std::string> connectionIcon() const { return _connectionIcon; }
    Read<std::string> message() const { return _message; }
    Read<bool> checkmarkVisible() const { return _checkmarkVisible; }

private:
    explicit AudioSelectionSuccessDialogViewModel(basecore::Container& container);

    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    Read<std::string> _connectionIcon;
    Read<std::string> _message;
    Stored<bool> _checkmarkVisible = std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
