/*
 * Gathers the state behind a group of meeting settings from the services that own it and passes
 * requested changes back to them. State flows one way, from a service's property through a
 * pass-through or derived property to whoever observes the model. Changes flow the other way, from
 * an operation straight to the owner's setter, without touching the model's own properties. The
 * moderator flag is the exception: it is a stored copy taken during construction. Pushing a layout
 * has no matching property, since it is a one-off command to the moderator actions.
 */
#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

// The container is dereferenced at once, so it must not be null. It is not kept: the model holds
// shared ownership of each resolved service instead, so the properties wired up below have living
// owners for as long as the model exists.
InMeetingAdvancedSettingsViewModel::InMeetingAdvancedSettingsViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _inMeetingLayoutUIManager(container->resolveRequired<InMeetingLayoutUIManagerProtocol>())
    , _liveMeetingStateManager(container->resolveRequired<clientcore::LiveMeetingStateManagerProtocol>())
    , _meetingSession(container->resolveRequired<clientcore::MeetingSessionProtocol>())
    , _joinModeManager(container->resolveRequired<clientcore::JoinModeManagerProtocol>())
    , _moderatorActionsManager(container->resolveRequired<clientcore::ModeratorActionsManagerProtocol>())
    , _primaryControlUIManager(container->resolveRequired<PrimaryControlUIManagerProtocol>())
{
    _fitVideoToView = talvo::passThrough(_inMeetingLayoutUIManager->fitVideoToView());
    // Read once: the rows are built for the role the user had when the tab was first made.
    _showModeratorControls =
        std::make_shared<talvo::StoredProperty<bool>>(_meetingSession->isModerator()->value());
    // The entry and lock states are wired up for participants too. The role only sets
    // showModeratorControls, so an observer can bind to these properties without checking for null
    // first.
    _audioMuteOnEntry = talvo::passThrough(_liveMeetingStateManager->audioMutedOnEntry());
    _videoMuteOnEntry = talvo::passThrough(_liveMeetingStateManager->videoMutedOnEntry());
    _silentParticipantEntry = talvo::passThrough(_liveMeetingStateManager->silentParticipantEntry());
    _alwaysShowVideoAndLayoutControls =
        talvo::passThrough(_primaryControlUIManager->alwaysShowVideoAndLayoutControls());
    _locked = talvo::passThrough(_liveMeetingStateManager->meetingLocked());
    // The title is derived from the join mode instead of being chosen once, so it follows a change
    // of mode. Both branches give a value, so this title never makes the view controller's
    // addCheckboxOption leave the row out.
    _fitVideoToViewLabel = talvo::derive(_joinModeManager->joinMode(), [](const clientcore::JoinMode& mode) {
        return std::optional<std::string>(
            mode.allowVideoReceive()
                ? foundation::localized("Fit video to view",
                                        "Fit incoming video when not in screen-share-only mode")
                : foundation::localized("Fit content to view",
                                        "Fit incoming video when in screen-share-only mode"));
    });
    // A function-local static registers the class once, however many models are made. The member
    // pointers name private fields, which is allowed here because the constructor belongs to the
    // class.
    static const bool reflected = foundation::reflectClass(
        "InMeetingAdvancedSettingsViewModel",
        foundation::StoredProperties<InMeetingAdvancedSettingsViewModel>()
            .add("fitVideoToView", &InMeetingAdvancedSettingsViewModel::_fitVideoToView)
            .add("fitVideoToViewLabel", &InMeetingAdvancedSettingsViewModel::_fitVideoToViewLabel)
            .add("showModeratorControls", &InMeetingAdvancedSettingsViewModel::_showModeratorControls)
            .add("audioMuteOnEntry", &InMeetingAdvancedSettingsViewModel::_audioMuteOnEntry)
            .add("videoMuteOnEntry", &InMeetingAdvancedSettingsViewModel::_videoMuteOnEntry)
            .add("silentParticipantEntry", &InMeetingAdvancedSettingsViewModel::_silentParticipantEntry)
            .add("locked", &InMeetingAdvancedSettingsViewModel::_locked)
            .add("alwaysShowVideoAndLayoutControls",
                 &InMeetingAdvancedSettingsViewModel::_alwaysShowVideoAndLayoutControls));
    (void)reflected;
}

InMeetingAdvancedSettingsViewModel::~InMeetingAdvancedSettingsViewModel() = default;

// Takes the wanted state and does not toggle: to turn off a setting that shows true, the caller
// passes false.
void InMeetingAdvancedSettingsViewModel::configureFitVideoToView(bool value)
{
    _inMeetingLayoutUIManager->setFitVideoToView(value);
}

void InMeetingAdvancedSettingsViewModel::setVideoAndLayoutControlsVisibility(bool value)
{
    _primaryControlUIManager->setAlwaysShowVideoAndLayoutControls(value);
}

// This and the next three operations go to the live meeting state manager, the same service whose
// properties the constructor passes through for them.
void InMeetingAdvancedSettingsViewModel::configureAudioMuteOnEntry(bool value)
{
    _liveMeetingStateManager->setAudioMutedOnEntry(value);
}

void InMeetingAdvancedSettingsViewModel::configureVideoMuteOnEntry(bool value)
{
    _liveMeetingStateManager->setVideoMutedOnEntry(value);
}

void InMeetingAdvancedSettingsViewModel::configureSilentParticipantEntry(bool value)
{
    _liveMeetingStateManager->setSilentParticipantEntry(value);
}

void InMeetingAdvancedSettingsViewModel::configureLocked(bool value)
{
    _liveMeetingStateManager->setMeetingLocked(value);
}

// Translates the app's layout into the server's enum, so currentSpeaker is pushed as
// ServerLayout::currentSpeaker. There is no default case, so a compiler that checks switches can
// point out a layout added later.
void InMeetingAdvancedSettingsViewModel::pushModerator(InMeetingVideoLayout layout)
{
    switch (layout) {
    case InMeetingVideoLayout::continuousPresence:
        _moderatorActionsManager->pushLayoutToAll(clientcore::ServerLayout::continuousPresence);
        return;
    case InMeetingVideoLayout::currentSpeaker:
        _moderatorActionsManager->pushLayoutToAll(clientcore::ServerLayout::currentSpeaker);
        return;
    case InMeetingVideoLayout::constantPresence:
        _moderatorActionsManager->pushLayoutToAll(clientcore::ServerLayout::constantPresence);
        return;
    case InMeetingVideoLayout::filmstrip:
        return;
    }
}

} // namespace app
