/*
 * Turns the first entry into a meeting with audio and video into saved mute defaults, one
 * analytics event and a persisted flag. The constructor derives the capabilities from the join
 * mode, loads the flag from user defaults and then watches the meeting state. Entering a meeting,
 * or a direct call, leads to `onJoinMeeting()`, which does its work only while the flag is false
 * and the capabilities are true, and sets the flag at the end.
 */
#include "app/join/FirstTimeMeetingJoinManager.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/PropertyValue.h"

namespace app {

FirstTimeMeetingJoinManager::FirstTimeMeetingJoinManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> outOfMeetingMuteManager,
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> audioSelectionPreferenceManager,
    std::shared_ptr<basecore::Analytics> analytics)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _userDefaults(std::move(userDefaults))
    , _outOfMeetingMuteManager(std::move(outOfMeetingMuteManager))
    , _audioSelectionPreferenceManager(std::move(audioSelectionPreferenceManager))
    , _analytics(std::move(analytics))
    , _hasUserEverJoined(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    if (!_meetingJoinManager || !_userDefaults || !_outOfMeetingMuteManager ||
        !_audioSelectionPreferenceManager || !_analytics)
        foundation::fatalError("The first-join manager is missing one of its services");
    // Has to exist before the updater below is set up, because `onJoinMeeting()` dereferences it.
    _audioVideoCapabilitiesEnabled = talvo::DerivedProperty<bool>::create(
        _meetingJoinManager->currentJoinMode(), [](const std::optional<clientcore::JoinMode>& mode) {
            if (!mode)
                return false;
            // Sending audio without video, or the reverse, is not enough here; such a mode counts
            // only if it may send a preview.
            if (mode->allowAudioSend() && mode->allowVideoSend())
                return true;
            return mode->previewSend();
        });
    // Either key is enough. This class writes only `kJoinedKey`, so the earlier key is consulted
    // again at each construction.
    _hasUserEverJoined->setValue(_userDefaults->boolForKey(kJoinedKey) ||
                                 _userDefaults->boolForKey(kEarlierJoinedKey));
    auto meetingState = _meetingJoinManager->meetingState();
    // The callback captures `this` directly. `_updater` is the last member declared, so it is
    // destroyed first, while the members the callback uses still exist.
    _updater.keepUpToDate({meetingState}, [this, meetingState] {
        if (meetingState->value() == clientcore::MeetingState::inMeeting)
            onJoinMeeting();
    });
    static const bool reflected = foundation::reflectClass(
        "FirstTimeMeetingJoinManager",
        foundation::StoredProperties<FirstTimeMeetingJoinManager>()
            .add("hasUserEverJoined", &FirstTimeMeetingJoinManager::_hasUserEverJoined)
            .add("audioVideoCapabilitiesEnabled",
                 &FirstTimeMeetingJoinManager::_audioVideoCapabilitiesEnabled));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<bool>>
FirstTimeMeetingJoinManager::hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const
{
    return _hasUserEverJoined;
}

void FirstTimeMeetingJoinManager::onJoinMeeting()
{
    // A join without the capabilities leaves the flag false, so a later join that has them still
    // counts as the first.
    if (_hasUserEverJoined->value() || !_audioVideoCapabilitiesEnabled->value())
        return;
    // The event below reads the default mute properties, so both saves come before it.
    _outOfMeetingMuteManager->saveDefaultAudioMuteState(_outOfMeetingMuteManager->audioMuted()->value());
    _outOfMeetingMuteManager->saveDefaultVideoMuteState(_outOfMeetingMuteManager->videoMuted()->value());
    const auto preference = _audioSelectionPreferenceManager->audioSelectionPreference()->value();
    _analytics->track(
        AppAnalyticsEvent::userSavedInitialMutePreferences,
        {AppAnalyticsProperty::audio_mute_preference(_outOfMeetingMuteManager->defaultAudioMuted()->value()),
         AppAnalyticsProperty::video_mute_preference(_outOfMeetingMuteManager->defaultVideoMuted()->value()),
         AppAnalyticsProperty::audio_selection_preference(preference)});
    _hasUserEverJoined->setValue(true);
    _userDefaults->set(foundation::PropertyValue(true), kJoinedKey);
}

} // namespace app
