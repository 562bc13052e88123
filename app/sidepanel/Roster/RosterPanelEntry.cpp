#include "app/sidepanel/Roster/RosterPanelEntry.h"

#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/sidepanel/Roster/RosterPanelServices.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

namespace {

using clientcore::Participant;

template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// "<media>_<state>": "roster_mic_local_muted", "roster_camera_unmuted", ...
std::string muteImage(std::string_view media, bool localMuted, bool moderatorMuted)
{
    std::string_view state = localMuted ? "local_muted" : moderatorMuted ? "moderator_muted" : "unmuted";
    return std::string(media) + "_" + std::string(state);
}

} // namespace

std::shared_ptr<RosterPanelEntry>
RosterPanelEntry::create(std::shared_ptr<Participant> participant,
                         const std::shared_ptr<RosterPanelViewModel>& parent, bool canShowMuteFTUE)
{
    auto entry = std::make_shared<RosterPanelEntry>(std::move(participant), parent, canShowMuteFTUE);
    entry->setUp();
    return entry;
}

RosterPanelEntry::RosterPanelEntry(std::shared_ptr<Participant> participant,
                                   const std::shared_ptr<RosterPanelViewModel>& parent, bool canShowMuteFTUE)
    : _parentModel(parent)
    , _services(parent->services())
    , _participant(std::move(participant))
    , _canShowMuteFTUE(canShowMuteFTUE)
    , _isEditingName(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _joiningAnimationCompleted(std::make_shared<talvo::StoredProperty<bool>>(false))
{
}

RosterPanelEntry::~RosterPanelEntry() = default;

std::string RosterPanelEntry::defaultName()
{
    return foundation::localized(
        "Unknown", "An indication of something that is not known - endpoint type, name and call details");
}

void RosterPanelEntry::setUp()
{
    auto parent = _parentModel.lock();
    if (_canShowMuteFTUE)
        _rosterMuteFTUEModel = std::make_shared<FTUEButtonViewModel>(
            _services->hints, FTUELocation::rosterMute, FTUEPersistence::hideOnceShown,
            foundation::localized("Somebody causing echo?", "Roster mute FTUE - title"),
            foundation::localized("Click the microphone to mute individuals.", "Roster mute FTUE - message"));
    _isSelf = _services->roster->selfParticipant()->value() == _participant;
    _amIModerator = _services->session->isModerator()->value();
    _rdcIgnoreBlackListedOstrelEndpoint = parent->rdcIgnoreBlackListedOstrelEndpoint();
    _isModerator = _participant->leader();
    _speaking = _participant->talkDetected();
    _isEntering = _participant->isEntering();
    _isCurrentPresenter = _participant->currentPresenter();

    auto participant = _participant;
    _isSelected =
        talvo::derive(parent->rosterSelection(),
                      [participant](const std::optional<RosterPanelViewModel::RosterSelection>& s) {
                          return s && s->participant &&
                                 s->participant->braskGuid()->value() == participant->braskGuid()->value();
                      });
    _selectedSubCategory =
        talvo::derive(_isSelected, parent->rosterSelection(),
                      [](bool selected, const std::optional<RosterPanelViewModel::RosterSelection>& s) {
                          return selected ? s->subCategory : std::nullopt;
                      });
    _networkStrength = talvo::derive(_participant->callQuality(), _services->roster->callQualityEnabled(),
                                     [](int quality, bool enabled) { return enabled ? quality : 0; });

    bool isSelf = _isSelf;
    auto alpha = [isSelf](bool notAuthorized) { return isSelf && notAuthorized ? 0.6 : 1.0; };
    const auto& muteControl = _services->muteControl;
    _videoButtonAlpha = talvo::derive(muteControl->videoControlNotAuthorized(), alpha);
    _audioButtonAlpha = talvo::derive(muteControl->audioControlNotAuthorized(), alpha);

    parent->events().scrolled.subscribe(_subscriptions, [weak = weak_from_this()] {
        if (auto entry = weak.lock())
            entry->_events.scrolled.trigger();
    });

    bool dropAllowed = _amIModerator && !_isSelf;
    _displayDropParticipantButton =
        talvo::derive(_isModerator, [dropAllowed](bool moderator) { return dropAllowed && !moderator; });
    _canEditName = talvo::derive(_isEditingName, [isSelf](bool editing) { return isSelf && !editing; });

    setUpNameValues();
    setUpSharingIndicator();
    setUpMuteButtons();
    setUpPinValues();
    setUpLeftIndicator();
    setUpRDCValues();
    setUpCallDetails();

    _updater.keepUpToDate({_participant->callQuality()}, [this] {
        if (auto model = _parentModel.lock())
            model->updateParticipantRowFromARosterValueChange(_participant);
    });
}

void RosterPanelEntry::setUpNameValues()
{
    bool isSelf = _isSelf;
    _name = talvo::derive(_participant->name(), _isEditingName,
                          [isSelf](const std::optional<std::string>& name, bool editing) {
                              auto text = name.value_or(defaultName());
                              if (!isSelf || editing)
                                  return text;
                              return foundation::Text::format(
                                  foundation::localized("%@ (me)", "Self entry in the roster, has format "
                                                                   "'<Participant Name> (me)'"),
                                  text);
                          });
    _nameFont = talvo::derive(_speaking, [isSelf](bool speaking) {
        return std::string(speaking ? "ProximaNova-Bold"
                           : isSelf ? "ProximaNova-Semibold"
                                    : "ProximaNova-Regular");
    });
    _nameColor = talvo::derive(_speaking, [](bool speaking) {
        return speaking ? kit::Color::fromBytes(33, 34, 37) : kit::Color::fromBytes(86, 98, 133);
    });
    _tooltip = talvo::derive(_name, _isModerator, [](const std::string& name, bool moderator) {
        if (!moderator)
            return name;
        return foundation::Text::format(
            foundation::localized("%@ (Moderator)", "roster tooltip - name if user is moderator"), name);
    });
}

void RosterPanelEntry::setUpMuteButtons()
{
    const auto& muteControl = _services->muteControl;
    const auto& mute = _services->mute;
    if (_isSelf) {
        auto audioAlways = muteControl->audioControlAlwaysShowsMuted();
        auto videoAlways = muteControl->cameraControlAlwaysShowsMuted();
        _audioMuteButtonImage =
            talvo::derive(mute->localAudioMuted(), audioAlways, mute->audioMutedByModerator(),
                          // The core's audio mute also holds a moderator's mute; the rest is the user's own.
                          [](bool muted, bool always, bool byModerator) {
                              return muteImage("roster_mic", (muted && !byModerator) || always, byModerator);
                          });
        _videoMuteButtonImage =
            talvo::derive(mute->videoMutedLocally(), videoAlways, mute->videoMutedByModerator(),
                          [](bool muted, bool always, bool byModerator) {
                              return muteImage("roster_camera", muted || always, byModerator);
                          });
        _audioMuteButtonEnabled = muteControl->audioControlEnabled();
        _videoMuteButtonEnabled = muteControl->videoControlEnabled();
        return;
    }
    _audioMuteButtonImage =
        talvo::derive(_participant->audioRecvLocalMute(), _participant->audioRecvRemoteMute(),
                      [](bool local, bool remote) { return muteImage("roster_mic", local, remote); });
    _videoMuteButtonImage =
        talvo::derive(_participant->videoRecvLocalMute(), _participant->videoRecvRemoteMute(),
                      [](bool local, bool remote) { return muteImage("roster_camera", local, remote); });
    _audioMuteButtonEnabled = constant(_amIModerator);
    _videoMuteButtonEnabled = constant(_amIModerator);
}

void RosterPanelEntry::setUpPinValues()
{
    auto participant = _participant;
    _isPinned = talvo::derive(
        _services->pinning->pinnedParticipant(), [participant](const std::shared_ptr<Participant>& pinned) {
            return pinned && pinned->braskGuid()->value() == participant->braskGuid()->value();
        });
    bool offered = !_services->session->useZivuvoViews() && _amIModerator;
    _displayPinningButton = talvo::derive(
        _services->pinning->canBePinned(_participant), _isPinned,
        [offered](bool canBePinned, bool pinned) { return offered && (pinned || canBePinned); });
    _pinningButtonText = talvo::derive(_isPinned, [](bool pinned) {
        return pinned ? foundation::localized("Unpin participant", "stop pinning participant's video")
                      : foundation::localized("Pin participant", "pin participant's video");
    });
}

void RosterPanelEntry::setUpLeftIndicator()
{
    _displayLeftIndicator = talvo::derive(_isModerator, _isPinned,
                                          [](bool moderator, bool pinned) { return moderator || pinned; });
    _leftIndicatorImage =
        talvo::derive(_isModerator, _isPinned, [](bool moderator, bool pinned) -> std::optional<std::string> {
            if (pinned)
                return "roster_pin_filled";
            if (moderator)
                return "roster_moderator";
            return std::nullopt;
        });
    bool isSelf = _isSelf;
    _leftIndicatorTooltip = talvo::derive(
        _isModerator, _isPinned, _name,
        [isSelf](bool moderator, bool pinned, const std::string& name) -> std::optional<std::string> {
            if (pinned) {
                if (isSelf)
                    return foundation::localized("Your video has been pinned",
                                                 "Tooltip for icon indicating your video is pinned");
                return foundation::Text::format(
                    foundation::localized("%@'s video has been pinned",
                                          "Tooltip for icon indicating someone else's video is pinned; the "
                                          "name will be passed in"),
                    name);
            }
            if (moderator)
                return foundation::localized("Moderator", "");
            return std::nullopt;
        });
}

double RosterPanelEntry::height() const
{
    auto model = _parentModel.lock();
    if (!model || !model->rosterSelection()->value())
        return DefaultCellHeight;
    double height = DefaultCellHeight;
    if (!_isSelected->value())
        return height;
    constexpr double kBuffer = 5;
    height += DefaultCellHeight + kBuffer;
    for (const auto& shown : {_displayPinningButton, _displayDropParticipantButton, _displayRDCButton}) {
        if (shown->value())
            height += DefaultCellHeight;
    }
    auto open = _selectedSubCategory->value();
    if (open == SelectedSubCategory::callDetails) {
        height += CallDetailsContainerViewHeight;
        if (_networkStrength->value() == 1)
            height += NetworkStrengthContainerViewHeight;
    } else if (open == SelectedSubCategory::dropParticipant && _displayDropParticipantButton->value()) {
        height += DropParticipantContainerViewHeight;
    }
    return height;
}

void RosterPanelEntry::selectCell()
{
    if (auto model = _parentModel.lock())
        model->selectCellFor(_participant);
}

void RosterPanelEntry::setSelectedSubCategory(SelectedSubCategory category)
{
    if (auto model = _parentModel.lock())
        model->trackSelectedSubCategory(category);
}

void RosterPanelEntry::setIsEditingName(bool editing)
{
    _isEditingName->setValue(editing);
    if (_isSelected->value())
        selectCell();
    if (auto model = _parentModel.lock())
        model->setIsEditingName(_isEditingName->value());
}

void RosterPanelEntry::updateName(const std::string& name)
{
    if (auto model = _parentModel.lock())
        model->updateName(name, _participant);
}

void RosterPanelEntry::toggleMuteVideo()
{
    if (!_parentModel.lock())
        return;
    if (!_isSelf) {
        _services->moderatorActions->toggleVideoMute(_participant);
    } else {
        _services->muteControl->videoControlClicked();
    }
}

void RosterPanelEntry::toggleMuteAudio()
{
    if (!_parentModel.lock())
        return;
    if (!_isSelf) {
        _services->moderatorActions->toggleAudioMute(_participant);
    } else {
        _services->muteControl->audioControlClicked();
    }
}

void RosterPanelEntry::togglePinned()
{
    if (auto model = _parentModel.lock())
        model->togglePinned(_participant);
}

void RosterPanelEntry::dropParticipantFromMeeting()
{
    if (auto model = _parentModel.lock())
        model->dropParticipantFromMeeting(_participant);
}

void RosterPanelEntry::updateRowHeightForRosterStatusChange()
{
    if (auto model = _parentModel.lock())
        model->updateParticipantRowFromARosterValueChange(_participant);
}

void RosterPanelEntry::requestRDCControl()
{
    if (auto model = _parentModel.lock())
        model->requestRDCControl(_participant);
}

void RosterPanelEntry::cancelRDCControl()
{
    if (auto model = _parentModel.lock())
        model->cancelRDCControl(_participant);
}

} // namespace app
