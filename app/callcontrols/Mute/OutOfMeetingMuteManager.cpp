/*
 * Keeps two pairs of observable mute flags, the current ones and the saved defaults, and ties them
 * to the meeting's life cycle. Two sets of bindings do the work: one lives as long as the manager
 * and watches the meeting state and the video default, the other is rebuilt for a meeting and
 * copies mutes between it and the current flags. Changes coming from the meeting go through the
 * same update methods that callers use, so both are recorded in analytics alike.
 */
#include "app/callcontrols/Mute/OutOfMeetingMuteManager.h"

#include "app/join/MeetingStartSources.h"
#include "app/services/AppAnalyticsEvent.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/PropertyValue.h"

namespace app {

using clientcore::MeetingState;
using common::CommonUserDefaultsKeys;

OutOfMeetingMuteManager::OutOfMeetingMuteManager(
    std::shared_ptr<basecore::Analytics> analytics, std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager)
    : _analytics(std::move(analytics))
    , _defaults(std::move(defaults))
    , _meetingJoinManager(std::move(meetingJoinManager))
    , _audioMuted(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _videoMuted(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _defaultAudioMuted(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _defaultVideoMuted(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    if (!_analytics || !_defaults || !_meetingJoinManager)
        foundation::fatalError("The out-of-meeting mute manager is missing one of its services");
    _defaultAudioMuted->setValue(_defaults->boolForKey(CommonUserDefaultsKeys::SavedAudioMuteState));
    _defaultVideoMuted->setValue(_defaults->boolForKey(CommonUserDefaultsKeys::SavedVideoMuteState));
    // The current flags start from the saved ones by direct assignment, so start-up registers the
    // super properties but tracks no toggle event.
    _audioMuted->setValue(_defaultAudioMuted->value());
    _videoMuted->setValue(_defaultVideoMuted->value());
    _analytics->registerSuperProperties({basecore::AnalyticsProperty("audio_on", !_audioMuted->value()),
                                         basecore::AnalyticsProperty("video_on", !_videoMuted->value())});

    auto meetingState = _meetingJoinManager->meetingState();
    _updater.keepUpToDate({meetingState}, [this] { onMeetingStateChange(); });
    // Only a switch to muted acts here: turning the default off leaves the camera flag as it is.
    // The audio default has no such binding, so a new audio default waits for the next join that
    // resets the flags.
    _updater.onTransition(std::shared_ptr<const talvo::Property<bool>>(_defaultVideoMuted),
                          [this](const std::optional<bool>&, bool muted) {
                              if (muted && !joiningOrInMeeting())
                                  updateVideoMuteState(true);
                          });
    // Both ends of the transition are tested, so a join that falls back from joining to idle
    // changes nothing here. An empty previous value compares unequal to inMeeting.
    _updater.onTransition(meetingState,
                          [this](const std::optional<MeetingState>& previous, MeetingState current) {
                              if (_defaultVideoMuted->value() && previous == MeetingState::inMeeting &&
                                  current == MeetingState::idle)
                                  updateVideoMuteState(true);
                          });
    static const bool reflected =
        foundation::reflectClass("OutOfMeetingMuteManager",
                                 foundation::StoredProperties<OutOfMeetingMuteManager>()
                                     .add("audioMuted", &OutOfMeetingMuteManager::_audioMuted)
                                     .add("videoMuted", &OutOfMeetingMuteManager::_videoMuted)
                                     .add("defaultAudioMuted", &OutOfMeetingMuteManager::_defaultAudioMuted)
                                     .add("defaultVideoMuted", &OutOfMeetingMuteManager::_defaultVideoMuted));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<bool>> OutOfMeetingMuteManager::defaultAudioMuted() const
{
    return _defaultAudioMuted;
}

std::shared_ptr<const talvo::Property<bool>> OutOfMeetingMuteManager::defaultVideoMuted() const
{
    return _defaultVideoMuted;
}

bool OutOfMeetingMuteManager::joiningOrInMeeting() const
{
    const auto state = _meetingJoinManager->meetingState()->value();
    return state == MeetingState::joining || state == MeetingState::inMeeting;
}

void OutOfMeetingMuteManager::updateAudioMuteState(bool muted)
{
    // The comparison must come before the assignment at the end, which would make both sides
    // equal. Repeating the current value therefore records nothing, while going from false to true
    // registers audio_on as false and tracks one toggle.
    if (muted != _audioMuted->value()) {
        _analytics->registerSuperProperties({basecore::AnalyticsProperty("audio_on", !muted)});
        _analytics->track(AppAnalyticsEvent::audioToggled);
    }
    _audioMuted->setValue(muted);
}

void OutOfMeetingMuteManager::updateVideoMuteState(bool muted)
{
    if (muted != _videoMuted->value()) {
        _analytics->registerSuperProperties({basecore::AnalyticsProperty("video_on", !muted)});
        _analytics->track(AppAnalyticsEvent::videoToggled);
    }
    _videoMuted->setValue(muted);
}

void OutOfMeetingMuteManager::saveDefaultAudioMuteState(bool muted)
{
    _defaultAudioMuted->setValue(muted);
    _defaults->set(foundation::PropertyValue(muted), CommonUserDefaultsKeys::SavedAudioMuteState);
}

void OutOfMeetingMuteManager::saveDefaultVideoMuteState(bool muted)
{
    // Setting the property can also mute the current camera, through the binding made in the
    // constructor; saveDefaultAudioMuteState has no such effect.
    _defaultVideoMuted->setValue(muted);
    _defaults->set(foundation::PropertyValue(muted), CommonUserDefaultsKeys::SavedVideoMuteState);
}

void OutOfMeetingMuteManager::onMeetingStateChange()
{
    if (_meetingJoinManager->meetingState()->value() == MeetingState::joining) {
        // A join from the dashboard keeps the choice the user made there just before.
        const auto source = _meetingJoinManager->startSource()->value();
        // An unknown start source counts as not being the dashboard, so the flags are reset then
        // too.
        if (!source || !MeetingStartSources::isDashboardSource(*source)) {
            updateAudioMuteState(_defaultAudioMuted->value());
            updateVideoMuteState(_defaultVideoMuted->value());
        }
    }
    if (_meetingJoinManager->meetingState()->value() != MeetingState::inMeeting) {
        _updaterForInMeetingMuteManagement.reset();
        return;
    }
    // A new updater replaces any old one, so a repeated run in the meeting does not stack a second
    // set of bindings. It stays empty when there is no session or container.
    _updaterForInMeetingMuteManagement = std::make_unique<talvo::TalvoUpdater>();
    auto session = _meetingJoinManager->currentMeetingSession()->value();
    auto container = session ? session->container() : nullptr;
    if (!container)
        return;
    auto muteManager = container->resolveRequired<clientcore::MuteManagerProtocol>();
    auto& updater = *_updaterForInMeetingMuteManagement;
    std::shared_ptr<const talvo::Property<bool>> meetingAudio = muteManager->localAudioMuted();
    auto meetingVideo = muteManager->videoMutedLocally();
    std::weak_ptr<clientcore::MuteManagerProtocol> weakMute = muteManager;
    // The outgoing bindings are made before the incoming ones, so the user's state reaches the
    // meeting first. The comparison stops an echo: with the flag true and the meeting false, the
    // meeting is muted, its change comes back as updateAudioMuteState(true), and that already
    // matches the flag.
    updater.keepUpToDate({_audioMuted}, [this, weakMute, meetingAudio] {
        auto mute = weakMute.lock();
        if (mute && meetingAudio->value() != _audioMuted->value())
            mute->setLocalAudioMuted(_audioMuted->value());
    });
    updater.keepUpToDate({_videoMuted}, [this, weakMute, meetingVideo] {
        auto mute = weakMute.lock();
        if (!mute || meetingVideo->value() == _videoMuted->value())
            return;
        // The join mode is read at each run that finds a difference. In a screen-share-only join,
        // an unmute (flag false, meeting true) still sends true, so the camera stays muted. A
        // missing mode counts as an ordinary join.
        const auto mode = _meetingJoinManager->currentJoinMode()->value();
        const bool screenShareOnly = mode && mode->value() == clientcore::JoinMode::Case::screenShareOnly;
        mute->setLocalVideoMuted(screenShareOnly ? true : _videoMuted->value());
    });
    // Lets the incoming binding skip its first run, which would copy the meeting's initial value
    // over the user's. The flag sits behind a shared pointer so that the non-mutable lambda can
    // change it and copies of the lambda see the same flag.
    auto firstAudio = std::make_shared<bool>(true);
    updater.keepUpToDate({meetingAudio}, [this, meetingAudio, firstAudio] {
        if (std::exchange(*firstAudio, false))
            return;
        updateAudioMuteState(meetingAudio->value());
    });
    auto firstVideo = std::make_shared<bool>(true);
    updater.keepUpToDate({meetingVideo}, [this, meetingVideo, firstVideo] {
        if (std::exchange(*firstVideo, false))
            return;
        updateVideoMuteState(meetingVideo->value());
    });
}

} // namespace app
