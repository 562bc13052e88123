/*
 * Connects the Debug tab's switches to the services behind them. create() resolves the services
 * from the container and then calls start(), which copies in current values, subscribes to the
 * switches and derives the two labels. From then on a changed switch calls the cluster menu
 * manager, the log configuration or the debug preference manager, while four of the core's
 * settings are also copied back into their switches. The click methods do their work through the
 * services and report the outcome through flags that the view watches.
 */
#include "app/preferences/Preferences/DebugPreferencesViewModel.h"

#include "app/services/ClusterSelectionUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/StateDebuggerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"

#include <mutex>

namespace app {

using clientcore::MeetingState;

// Takes the application's own container; the other overload lets a caller supply its services.
std::shared_ptr<DebugPreferencesViewModel> DebugPreferencesViewModel::create()
{
    return create(appContainer());
}

// This is the way to get a working model. start() needs weak_from_this, which yields nothing until
// a shared_ptr owns the object, so it can't be called from the constructor. A model built directly
// has no subscriptions and null label properties.
std::shared_ptr<DebugPreferencesViewModel>
DebugPreferencesViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    registerReflection();
    auto model = std::make_shared<DebugPreferencesViewModel>(container);
    model->start();
    return model;
}

void DebugPreferencesViewModel::registerReflection()
{
    // The registration serves the whole class, so later calls of create() pass through without
    // repeating it.
    static std::once_flag once;
    std::call_once(once, [] {
        using M = DebugPreferencesViewModel;
        foundation::ClassRegistry::shared().registerClass<M>("DebugPreferencesViewModel");
        // Each entry is a getter that reads the switch when asked, so the value reported is the
        // current one and not that of registration time. A new switch must be added here to be
        // reported.
        foundation::Reflection::registerStoredProperties(
            foundation::StoredProperties<M>()
                .addReactive("showClusterSelectionDialogs",
                             [](const M& m) { return m._showClusterSelectionDialogs->value(); })
                .addReactive("enableVerboseLogs", [](const M& m) { return m._enableVerboseLogs->value(); })
                .addReactive("enableAudioDebugLogs",
                             [](const M& m) { return m._enableAudioDebugLogs->value(); })
                .addReactive("enableVideoDebugLogs",
                             [](const M& m) { return m._enableVideoDebugLogs->value(); })
                .addReactive("disableRendering", [](const M& m) { return m._disableRendering->value(); })
                .addReactive("enableFrameLogging", [](const M& m) { return m._enableFrameLogging->value(); })
                .addReactive("enableVideoMetadata",
                             [](const M& m) { return m._enableVideoMetadata->value(); }));
    });
}

// Only resolves and stores the services; no service is asked to do anything until start().
DebugPreferencesViewModel::DebugPreferencesViewModel(const std::shared_ptr<basecore::Container>& container)
    : _debugPreferenceManager(container->resolveRequired<clientcore::DebugPreferenceManagerProtocol>())
    , _clusterSelectionUIManager(container->resolveRequired<ClusterSelectionUIManagerProtocol>())
    , _meetingJoinManager(container->resolveRequired<clientcore::MeetingJoinManagerProtocol>())
    , _recentMeetingManager(container->resolveRequired<common::RecentMeetingManagerProtocol>())
    , _upcomingMeetingManager(container->resolveRequired<common::UpcomingMeetingManagerProtocol>())
    , _defaults(container->resolveRequired<basecore::UserDefaultsProtocol>())
    , _bundle(container->resolveRequired<common::BundleProtocol>())
    , _stateDebugger(container->resolveRequired<StateDebuggerProtocol>())
{
}

void DebugPreferencesViewModel::start()
{
    // The handlers get a weak pointer, because the model owns the switches and a strong one would
    // make the model keep itself alive.
    std::weak_ptr<DebugPreferencesViewModel> weakSelf = weak_from_this();
    auto whenChanged = [this, weakSelf](const Switch& property,
                                        std::function<void(DebugPreferencesViewModel&, bool)> apply) {
        // Held weakly too: the handler belongs to the property's own subscription, and a shared
        // pointer in it would keep the property alive through itself.
        std::weak_ptr<talvo::StoredProperty<bool>> weakProperty = property;
        // The subscription is tied to _lifetime, which is destroyed before the switches. The
        // handler passes on the value read at the time of the call, and does nothing if the model
        // or the property is gone.
        property->onChange(_lifetime, [weakSelf, weakProperty, apply = std::move(apply)] {
            auto self = weakSelf.lock();
            auto changed = weakProperty.lock();
            if (self && changed)
                apply(*self, changed->value());
        });
    };

    // The starting value is set before the handler is attached, so that opening the tab doesn't
    // send the manager its own value back. It is read once here, and later changes made elsewhere
    // are not followed.
    _showClusterSelectionDialogs->setValue(_clusterSelectionUIManager->clusterMenusVisible()->value());
    whenChanged(_showClusterSelectionDialogs, [](auto& self, bool value) {
        self._clusterSelectionUIManager->updateClusterMenuVisibility(value);
    });
    // The log level is set through static functions and so applies beyond this model. Switching
    // off goes back to the default level, not to one remembered from before.
    whenChanged(_enableVerboseLogs, [](auto&, bool value) {
        if (value)
            basecore::StandardLogConfiguration::setLogLevel(foundation::LogLevel::verbose);
        else
            basecore::StandardLogConfiguration::setLogLevelToDefault();
    });

    // The core's switches are mirrored for the tab's life; every change of the tab's switch goes back.
    auto mirror = [this](const Switch& local, std::shared_ptr<const talvo::Property<bool>> core) {
        // Copies from the core to the switch. The action owns both properties, so it stays valid
        // for as long as _updater keeps it.
        _updater.keepUpToDate({core}, [local, core] { local->setValue(core->value()); });
    };
    // The mirrors are set up before the handlers below, so a value copied during set-up is not
    // written back to the core. Later a core change that alters the switch does run the handler,
    // which hands the core the value it already has.
    mirror(_enableAudioDebugLogs, _debugPreferenceManager->audioDebugLogs());
    mirror(_enableVideoDebugLogs, _debugPreferenceManager->videoDebugLogs());
    mirror(_disableRendering, _debugPreferenceManager->disableRendering());
    mirror(_enableVideoMetadata, _debugPreferenceManager->videoMetadataEnabled());
    whenChanged(_enableAudioDebugLogs,
                [](auto& self, bool v) { self._debugPreferenceManager->setAudioDebugLogs(v); });
    whenChanged(_enableVideoDebugLogs,
                [](auto& self, bool v) { self._debugPreferenceManager->setVideoDebugLogs(v); });
    whenChanged(_disableRendering,
                [](auto& self, bool v) { self._debugPreferenceManager->setDisableRendering(v); });
    whenChanged(_enableFrameLogging,
                [](auto& self, bool v) { self._debugPreferenceManager->setFrameLogging(v); });
    whenChanged(_enableVideoMetadata,
                [](auto& self, bool v) { self._debugPreferenceManager->setVideoMetadataEnabled(v); });

    // The four texts are looked up once and captured, so the labels keep these wordings for the
    // life of the model.
    const auto audioNow = foundation::localized("Enable audio debug logs", "");
    const auto audioNext = foundation::localized("Enable audio debug logs for next meeting", "");
    const auto videoNow = foundation::localized("Enable video debug logs", "");
    const auto videoNext = foundation::localized("Enable video debug logs for next meeting", "");
    // The label is recomputed when either source changes, but the text depends on the meeting
    // state alone; the bool is ignored. With inMeeting it is "Enable audio debug logs", and in any
    // other state the wording for the next meeting.
    _enableAudioDebugLogsLabel =
        talvo::derive(_meetingJoinManager->meetingState(), _debugPreferenceManager->audioDebugLogs(),
                      [audioNow, audioNext](MeetingState state, bool) {
                          return state == MeetingState::inMeeting ? audioNow : audioNext;
                      });
    _enableVideoDebugLogsLabel =
        talvo::derive(_meetingJoinManager->meetingState(), _debugPreferenceManager->videoDebugLogs(),
                      [videoNow, videoNext](MeetingState state, bool) {
                          return state == MeetingState::inMeeting ? videoNow : videoNext;
                      });
}

// A failed dump is logged and leaves the hint as it was: hidden if none has succeeded, still
// visible if an earlier one did. Nothing here hides it again.
void DebugPreferencesViewModel::onClickCreateStateDump()
{
    // The result is empty when no file was written, so it must be tested before the path is used.
    const auto path = _stateDebugger->dumpStateToFile(true);
    if (!path) {
        LOG_ERROR("The state dump asked for by the user could not be written");
        return;
    }
    LOG_INFO("Created state dump {} due to user request", *path);
    _stateDumpSavedLabelHidden->setValue(false);
}

// The order matters: the stored domain is removed first, then both meeting managers are reset, and
// the one setting that must survive is written last.
void DebugPreferencesViewModel::onClickResetAppState()
{
    // The identifier names the domain to remove. Without one the method leaves before it has
    // cleared anything, and the button stays enabled and the restart hint hidden.
    const auto identifier = _bundle->bundleIdentifier();
    if (!identifier)
        return;
    _defaults->removePersistentDomain(*identifier);
    _upcomingMeetingManager->resetMeetings();
    _recentMeetingManager->resetMeetings();
    // After the domain went: the next start reinstalls and restarts the helpers.
    _defaults->set(foundation::PropertyValue(true), "restartedAfterUpdate");
    // Allows one reset per model: nothing in this class enables the button again, and the hint
    // then stays visible.
    _resetAppStateButtonEnabled->setValue(false);
    _restartApplicationLabelHidden->setValue(false);
}

} // namespace app
