#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace basecore {
class Analytics;
class Container;
} // namespace basecore

namespace app {

class HelperApplicationManagerProtocol;
class OutOfMeetingMuteManagerProtocol;

// The General tab's model: the menu-bar helper switch, the audio connection and the two default mutes.
// It keeps no setting of its own: the helper switch and the mutes are copied once from their owners and
// every change goes back to them; the audio connection follows its owner. Main thread only.
class GeneralPreferencesViewModel final : public std::enable_shared_from_this<GeneralPreferencesViewModel> {
public:
    static std::shared_ptr<GeneralPreferencesViewModel> create();
    static std::shared_ptr<GeneralPreferencesViewModel>
    create(const std::shared_ptr<basecore::Container>& container);

    // Two-way: the user sets them through the check boxes.
    const std::shared_ptr<talvo::StoredProperty<bool>>& showMenulet() const { return _showMenulet; }
    const std::shared_ptr<talvo::StoredProperty<bool>>& defaultAudioMuteState() const
    {
        return _defaultAudioMuteState;
    }
    const std::shared_ptr<talvo::StoredProperty<bool>>& defaultVideoMuteState() const
    {
        return _defaultVideoMuteState;
    }
    const std::shared_ptr<const talvo::Property<AudioSelectionPreference>>& audioSelectionPreference() const
    {
        return _audioSelectionPreference;
    }
    const std::shared_ptr<const talvo::Property<bool>>& computerAudioMuteStateEnabled() const
    {
        return _computerAudioMuteStateEnabled;
    }
    const std::shared_ptr<const talvo::Property<bool>>& askMeAudioMuteStateEnabled() const
    {
        return _askMeAudioMuteStateEnabled;
    }

    // Records the change and saves it, unless it is the preference already held.
    void setAudioSelectionPreference(AudioSelectionPreference preference);

    explicit GeneralPreferencesViewModel(const std::shared_ptr<basecore::Container>& container);

private:
    void start();
    void updateDefaultAudioMuteState();
    void updateDefaultVideoMuteState();
    void updateMutePreferenceAnalytics(bool previousValue, bool newValue, const char* type);

    std::shared_ptr<HelperApplicationManagerProtocol> _helperApplicationManager;
    std::shared_ptr<AudioSelectionPreferenceManagerProtocol> _audioSelectionPreferenceManager;
    std::shared_ptr<OutOfMeetingMuteManagerProtocol> _outOfMeetingMuteManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<talvo::StoredProperty<bool>> _showMenulet;
    std::shared_ptr<const talvo::Property<AudioSelectionPreference>> _audioSelectionPreference;
    std::shared_ptr<talvo::StoredProperty<bool>> _defaultAudioMuteState;
    std::shared_ptr<talvo::StoredProperty<bool>> _defaultVideoMuteState;
    std::shared_ptr<const talvo::Property<bool>> _computerAudioMuteStateEnabled;
    std::shared_ptr<const talvo::Property<bool>> _askMeAudioMuteStateEnabled;
    talvo::Lifetime _lifetime;
};

} // namespace app
