// The entry's sharing indicator, call details and desktop-control button.

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/sidepanel/Roster/EndpointTypeDisplay.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelServices.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

namespace {

using clientcore::Participant;
using ParticipantPtr = std::shared_ptr<Participant>;

template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

std::string nameOf(const ParticipantPtr& participant)
{
    return participant->name()->value().value_or(RosterPanelEntry::defaultName());
}

std::string resolution(int width, int height, std::string_view comment)
{
    return foundation::Text::format(foundation::localized("%d \u00D7 %d", comment), width, height);
}

} // namespace

void RosterPanelEntry::setUpSharingIndicator()
{
    auto parent = _parentModel.lock();
    auto participant = _participant;
    _sharingIndicatorImage = talvo::derive(
        parent->rdcController(), parent->rdcControllee(), _isCurrentPresenter, _joiningAnimationCompleted,
        [participant](const ParticipantPtr& controller, const ParticipantPtr& controllee, bool presenter,
                      bool joined) -> std::optional<std::string> {
            if (controller && controllee) {
                if (controller->callguid() == participant->callguid())
                    return "rdc_indicator";
                if (controllee->callguid() == participant->callguid())
                    return "roster_sharing_indicator";
                return std::nullopt;
            }
            if (presenter && joined)
                return "roster_sharing_indicator";
            return std::nullopt;
        });
    bool isSelf = _isSelf;
    _sharingIndicatorToolTip = talvo::derive(
        parent->rdcController(), parent->rdcControllee(), _services->roster->selfParticipant(), _name,
        [participant, isSelf](const ParticipantPtr& controller, const ParticipantPtr& controllee,
                              const ParticipantPtr& self, const std::string& name) {
            auto sharing = [] {
                return foundation::localized("You are sharing your screen", "You are sharing your screen");
            };
            auto receiving = [&] {
                return foundation::Text::format(
                    foundation::localized("You are receiving %@'s screen",
                                          "You are receiving participant's screen"),
                    name);
            };
            if (!controller || !controllee || !self)
                return isSelf ? sharing() : receiving();
            if (controller == participant) {
                if (isSelf)
                    return foundation::Text::format(
                        foundation::localized(
                            "You are controlling %@'s screen",
                            "The participant's desktop that the user is currently controlling"),
                        nameOf(controllee));
                if (controllee == self)
                    return foundation::Text::format(
                        foundation::localized("%@ is controlling your screen",
                                              "A participant is controlling your screen"),
                        nameOf(controller));
                return foundation::Text::format(
                    foundation::localized("%@ is controlling %@'s screen",
                                          "A participant is controlling another participant's screen"),
                    nameOf(controller), nameOf(controllee));
            }
            if (controllee == participant && isSelf)
                return sharing();
            return receiving();
        });
}

void RosterPanelEntry::setUpRDCValues()
{
    const auto& controller = _services->rdcController;
    auto guid = _participant->braskGuid()->value();
    auto isParty = [guid](const ParticipantPtr& party) {
        return party && party->braskGuid()->value() == guid;
    };
    _isCurrentRDCControllee = talvo::derive(controller->currentControllee(), isParty);
    _isCurrentRequestedRDCControllee = talvo::derive(controller->currentRequestedControllee(), isParty);
    _rdcIsControllableForParticipant = controller->isControllableProperty(_participant);

    bool endpointOffered =
        clientcore::kParticipantEndpointTypes.rawValue(_participant->endpointType()) != "Ostrel" ||
        _rdcIgnoreBlackListedOstrelEndpoint;
    bool offered = endpointOffered && !_isSelf && _services->session->features().contentSharing;
    auto joinState = _services->joinFlow->state();
    _displayRDCButton = talvo::derive(
        _rdcIsControllableForParticipant, joinState, [offered](bool controllable, JoinFlowUIState state) {
            bool joined = state == JoinFlowUIState::done || state == JoinFlowUIState::confirming;
            return offered && controllable && joined;
        });

    _rdcButtonConfiguration = talvo::derive(
        _isCurrentRDCControllee, _isCurrentRequestedRDCControllee, [](bool controlling, bool requested) {
            auto request =
                foundation::localized("Request desktop control",
                                      "Controller would like to request to control desktop of controllee");
            if (controlling)
                return RDCButtonConfiguration{"roster_rdc_check", request, false};
            if (requested)
                return RDCButtonConfiguration{
                    std::nullopt,
                    foundation::localized("Request sent",
                                          "Controller sent a request to control desktop of controllee"),
                    true};
            return RDCButtonConfiguration{"roster_rdc_indicator", request, false};
        });
    _rdcButtonSubtitleText =
        talvo::derive(_isCurrentRDCControllee, _isCurrentRequestedRDCControllee,
                      [](bool controlling, bool requested) -> std::optional<std::string> {
                          if (controlling)
                              return foundation::localized("Stop", "Stop desktop control or smart meeting");
                          if (requested)
                              return foundation::localized("Cancel", "");
                          return std::nullopt;
                      });
    _rdcButtonEnabled =
        talvo::derive(_isCurrentRDCControllee, _isCurrentRequestedRDCControllee,
                      [](bool controlling, bool requested) { return !controlling && !requested; });
    _rdcCancelButtonEnabled =
        talvo::derive(_isCurrentRDCControllee, _isCurrentRequestedRDCControllee,
                      [](bool controlling, bool requested) { return controlling || requested; });
    _rdcButtonTitleTextColor = talvo::derive(_rdcButtonEnabled, [](bool enabled) {
        return enabled ? Colors::fiftyShadesDarker() : Colors::martinGrey();
    });
}

void RosterPanelEntry::setUpCallDetails()
{
    auto type = _participant->endpointType();
    _endPointLabel = constant(foundation::Text::format(
        foundation::localized("Connection: %@", "roster details - endpoint type"), displayString(type)));
    _endPointImageName = constant(displayImage(type));

    auto participant = _participant;
    auto notAvailable =
        foundation::localized("N/A", "placeholder for no passcode or no video resolution sent when muted");
    auto sending = [participant, notAvailable](bool muted) {
        if (muted)
            return notAvailable;
        return resolution(participant->videoRecvWidth(), participant->videoRecvHeight(),
                          "roster details - video resolution sent, width x height");
    };
    if (_isSelf) {
        _resolutionSendingLabel = talvo::derive(_services->mute->videoMuted(), sending);
    } else {
        _resolutionSendingLabel =
            talvo::derive(_participant->videoRecvLocalMute(), _participant->videoRecvRemoteMute(),
                          [sending](bool local, bool remote) { return sending(local || remote); });
    }
    _resolutionReceivingLabel =
        constant(resolution(participant->videoSendWidth(), participant->videoSendHeight(),
                            "roster details - video resolution received, width x height"));
    auto unknown = defaultName();
    _videoSendingCodecLabel = constant(participant->videoRecvCodec().value_or(unknown));
    _videoReceivingCodecLabel = constant(participant->videoSendCodec().value_or(unknown));
    _audioSendingCodecLabel = constant(participant->audioRecvCodec().value_or(unknown));
    _audioReceivingCodecLabel = constant(participant->audioSendCodec().value_or(unknown));
}

} // namespace app
