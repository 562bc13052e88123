/*
 * Builds the state behind the General tab and carries the user's edits to the services that own
 * the settings. create() constructs the object and then runs start(), which attaches the change
 * handlers. Edits to the check-box properties pass through those handlers, while the audio
 * connection is changed through setAudioSelectionPreference(). Mute and audio-connection changes
 * are also reported to analytics, with the old value read before the new one is saved.
 */
#include "app/preferences/Preferences/GeneralPreferencesViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/HelperApplicationManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

#include <string>

namespace app {

std::shared_ptr<GeneralPreferencesViewModel> GeneralPreferencesViewModel::create()
{
    return create(appContainer());
}

// Two steps are needed because start() calls weak_from_this(), which gives an empty pointer until
// a shared_ptr owns the object. Run from the constructor, it would attach handlers whose lock()
// fails, and edits would be dropped silently.
std::shared_ptr<GeneralPreferencesViewModel>
GeneralPreferencesViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    auto model = std::make_shared<GeneralPreferencesViewModel>(container);
    model->start();
    return model;
}

GeneralPreferencesViewModel::GeneralPreferencesViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _helperApplicationManager(container->resolveRequired<HelperApplicationManagerProtocol>())
    , _audioSelectionPreferenceManager(container->resolveRequired<AudioSelectionPreferenceManagerProtocol>())
    , _outOfMeetingMuteManager(container->resolveRequired<OutOfMeetingMuteManagerProtocol>())
    , _analytics(container->resolveRequired<basecore::Analytics>())
    , _showMenulet(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // Seeded with the service's current values before a handler exists, so filling them in is
    // neither saved back nor counted as a user change.
    _defaultAudioMuteState =
        std::make_shared<talvo::StoredProperty<bool>>(_outOfMeetingMuteManager->defaultAudioMuted()->value());
    _defaultVideoMuteState =
        std::make_shared<talvo::StoredProperty<bool>>(_outOfMeetingMuteManager->defaultVideoMuted()->value());
    _audioSelectionPreference = talvo::PassThroughProperty<AudioSelectionPreference>::create(
        _audioSelectionPreferenceManager->audioSelectionPreference());
    // The function-local static runs its initialiser once per process, so later instances skip it.
    // The two derived properties are still null here, which is fine because member pointers are
    // registered, not values.
    static const bool reflected = foundation::reflectClass(
        "GeneralPreferencesViewModel",
        foundation::StoredProperties<GeneralPreferencesViewModel>()
            .add("showMenulet", &GeneralPreferencesViewModel::_showMenulet)
            .add("audioSelectionPreference", &GeneralPreferencesViewModel::_audioSelectionPreference)
            .add("defaultAudioMuteState", &GeneralPreferencesViewModel::_defaultAudioMuteState)
            .add("defaultVideoMuteState", &GeneralPreferencesViewModel::_defaultVideoMuteState)
            .add("computerAudioMuteStateEnabled",
                 &GeneralPreferencesViewModel::_computerAudioMuteStateEnabled)
            .add("askMeAudioMuteStateEnabled", &GeneralPreferencesViewModel::_askMeAudioMuteStateEnabled));
    (void)reflected;
}

void GeneralPreferencesViewModel::start()
{
    // A copy made once: opening the tab neither starts nor stops the helper.
    _showMenulet->setValue(_helperApplicationManager->menuletEnabled()->value());
    std::weak_ptr<GeneralPreferencesViewModel> weakSelf = weak_from_this();
    // Attached after the value is set above, so the initial copy is not sent back to the helper
    // manager.
    _showMenulet->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_helperApplicationManager->updateMenuletEnabled(self->_showMenulet->value());
    });
    // With ask selected this is false and _askMeAudioMuteStateEnabled is true; with computer
    // selected they swap; with another preference both are false.
    _computerAudioMuteStateEnabled = talvo::derive(_audioSelectionPreference, [](AudioSelectionPreference p) {
        return p == AudioSelectionPreference::computer;
    });
    _askMeAudioMuteStateEnabled = talvo::derive(_audioSelectionPreference, [](AudioSelectionPreference p) {
        return p == AudioSelectionPreference::ask;
    });
    _defaultAudioMuteState->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateDefaultAudioMuteState();
    });
    _defaultVideoMuteState->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateDefaultVideoMuteState();
    });
}

void GeneralPreferencesViewModel::setAudioSelectionPreference(AudioSelectionPreference preference)
{
    // The property passes through the manager's value, so nothing is assigned to it here: the save
    // below is what changes it. The old value is copied first because it is reported as
    // previous_value.
    const auto current = _audioSelectionPreference->value();
    if (current == preference)
        return;
    _analytics->track(basecore::NamedAnalyticsEvent("userChangedAudioConnectionPreferences"),
                      {basecore::AnalyticsProperty("previous_value", std::string(rawValue(current))),
                       basecore::AnalyticsProperty("new_value", std::string(rawValue(preference)))});
    _audioSelectionPreferenceManager->saveAudioSelectionPreference(preference);
}

void GeneralPreferencesViewModel::updateDefaultAudioMuteState()
{
    const bool muted = _defaultAudioMuteState->value();
    // Order matters: the check box already holds the new value, while the manager holds the old
    // one until the save. With false stored and the box just ticked, this sends previous_value
    // audio_unmuted and new_value audio_muted.
    updateMutePreferenceAnalytics(_outOfMeetingMuteManager->defaultAudioMuted()->value(), muted, "audio");
    _outOfMeetingMuteManager->saveDefaultAudioMuteState(muted);
}

void GeneralPreferencesViewModel::updateDefaultVideoMuteState()
{
    const bool muted = _defaultVideoMuteState->value();
    updateMutePreferenceAnalytics(_outOfMeetingMuteManager->defaultVideoMuted()->value(), muted, "video");
    _outOfMeetingMuteManager->saveDefaultVideoMuteState(muted);
}

void GeneralPreferencesViewModel::updateMutePreferenceAnalytics(bool previousValue, bool newValue,
                                                                const char* type)
{
    // Both mutes share one event name, so the prefix tells them apart: "video" with true gives
    // video_muted, with false video_unmuted.
    auto text = [type](bool muted) { return std::string(type) + (muted ? "_muted" : "_unmuted"); };
    _analytics->track(basecore::NamedAnalyticsEvent("userChangedMutePreferences"),
                      {basecore::AnalyticsProperty("previous_value", text(previousValue)),
                       basecore::AnalyticsProperty("new_value", text(newValue))});
}

} // namespace app
