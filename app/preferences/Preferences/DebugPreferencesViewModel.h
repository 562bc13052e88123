#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
class UserDefaultsProtocol;
} // namespace basecore
namespace clientcore {
class DebugPreferenceManagerProtocol;
class MeetingJoinManagerProtocol;
} // namespace clientcore
namespace common {
class BundleProtocol;
class RecentMeetingManagerProtocol;
class UpcomingMeetingManagerProtocol;
} // namespace common

namespace app {

class ClusterSelectionUIManagerProtocol;
class StateDebuggerProtocol;

// The hidden Debug tab's model: switches for the cluster menus, verbose logs and the meeting core's
// debug settings (which it mirrors and hands back), a state dump and a reset of the stored state. Main
// thread only.
class DebugPreferencesViewModel final : public std::enable_shared_from_this<DebugPreferencesViewModel> {
public:
    static std::shared_ptr<DebugPreferencesViewModel> create();
    static std::shared_ptr<DebugPreferencesViewModel>
    create(const std::shared_ptr<basecore::Container>& container);
    explicit DebugPreferencesViewModel(const std::shared_ptr<basecore::Container>& container);

    using Switch = std::shared_ptr<talvo::StoredProperty<bool>>;
    using Flag = std::shared_ptr<const talvo::Property<bool>>;
    const Switch& showClusterSelectionDialogs() const { return _showClusterSelectionDialogs; }
    const Switch& enableVerboseLogs() const { return _enableVerboseLogs; }
    const Switch& enableAudioDebugLogs() const { return _enableAudioDebugLogs; }
    const Switch& enableVideoDebugLogs() const { return _enableVideoDebugLogs; }
    const Switch& disableRendering() const { return _disableRendering; }
    const Switch& enableFrameLogging() const { return _enableFrameLogging; }
    const Switch& enableVideoMetadata() const { return _enableVideoMetadata; }
    Flag resetAppStateButtonEnabled() const { return _resetAppStateButtonEnabled; }
    Flag restartApplicationLabelHidden() const { return _restartApplicationLabelHidden; }
    Flag stateDumpSavedLabelHidden() const { return _stateDumpSavedLabelHidden; }
    const std::shared_ptr<const talvo::Property<std::string>>& enableAudioDebugLogsLabel() const
    {
        return _enableAudioDebugLogsLabel;
    }
    const std::shared_ptr<const talvo::Property<std::string>>& enableVideoDebugLogsLabel() const
    {
        return _enableVideoDebugLogsLabel;
    }

    // Writes a time-stamped state dump; the saved hint shows once one was written.
    void onClickCreateStateDump();
    // Forgets the application's stored settings and meetings until the next start.
    void onClickResetAppState();

    // The dump reads the switches of the tab shown.
    static void registerReflection();

private:
    void start();

    std::shared_ptr<clientcore::DebugPreferenceManagerProtocol> _debugPreferenceManager;
    std::shared_ptr<ClusterSelectionUIManagerProtocol> _clusterSelectionUIManager;
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<common::RecentMeetingManagerProtocol> _recentMeetingManager;
    std::shared_ptr<common::UpcomingMeetingManagerProtocol> _upcomingMeetingManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<common::BundleProtocol> _bundle;
    std::shared_ptr<StateDebuggerProtocol> _stateDebugger;
    Switch _showClusterSelectionDialogs = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _enableVerboseLogs = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _enableAudioDebugLogs = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _enableVideoDebugLogs = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _disableRendering = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _enableFrameLogging = std::make_shared<talvo::StoredProperty<bool>>(false);
    Switch _resetAppStateButtonEnabled = std::make_shared<talvo::StoredProperty<bool>>(true);
    Switch _restartApplicationLabelHidden = std::make_shared<talvo::StoredProperty<bool>>(true);
    Switch _stateDumpSavedLabelHidden = std::make_shared<talvo::StoredProperty<bool>>(true);
    Switch _enableVideoMetadata = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<std::string>> _enableAudioDebugLogsLabel;
    std::shared_ptr<const talvo::Property<std::string>> _enableVideoDebugLogsLabel;
    // Last, so that their subscriptions end before the properties they watch go.
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
