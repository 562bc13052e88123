/*
 * Lets a test open the real preferences window and watch what it asks of its services. Most fakes
 * keep their state in settable properties and hand them out through the protocols, so a test can
 * change a value under the window; calls coming back are written to the same properties, and
 * several are also logged as text in the order made. The fixture registers every service under its
 * protocol, installs the delegate and the storyboard, and only then can open() build a window. On
 * teardown the window goes first, while the services it uses still exist.
 */
#pragma once

// The preferences window over a container of fakes behind the application's delegate, on a test clock.
// The menu-bar helper switch is served by a small manager written here over a recording helper service,
// standing in for the application's own until the two are wired together.

#include "app/devices/DevicePreferenceManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/maintenance/StateDebugger.h"
#include "app/preferences/Preferences/PreferencesTabViewController.h"
#include "app/preferences/Preferences/PreferencesWindowStoryboard.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/HelperApplicationManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/DebugPreferenceManager.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "tests/app/support/CalendarFakes.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/SessionFakes.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/app/ApplicationDelegate.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prefstest {

using Calls = std::vector<std::string>;
using clientcore::AVDevice;
using clientcore::AVDeviceList;
using clientcore::DeviceType;

// Takes the property's type from the argument, which is why callers spell out List{} or Device{}
// instead of bare braces. The result converts to a pointer to a const Property, so a fake can keep
// the settable object and expose it read-only.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Whatever is neither camera nor microphone is named speaker; the list lookups in the fakes below
// fall through in the same way.
inline std::string name(DeviceType type)
{
    return type == DeviceType::camera ? "camera" : type == DeviceType::microphone ? "microphone" : "speaker";
}

// Logs helper operations without carrying them out. The queries keep answering false even after a
// configure or start, so the log is the only place where the effect of a call can be seen.
class RecordingHelperService final : public common::HelperApplicationServiceProtocol {
public:
    explicit RecordingHelperService(Calls& calls)
        : calls(calls)
    {
    }
    bool isHelperConfigured(common::HelperApplicationType) const override { return false; }
    bool configureHelper(common::HelperApplicationType type) override { return record("configure", type); }
    bool deconfigureHelper(common::HelperApplicationType type) override
    {
        return record("deconfigure", type);
    }
    bool reconfigureHelper(common::HelperApplicationType type) override
    {
        return record("reconfigure", type);
    }
    bool startHelper(common::HelperApplicationType type) override { return record("start", type); }
    bool stopHelper(common::HelperApplicationType type) override { return record("stop", type); }
    bool restartHelper(common::HelperApplicationType type) override { return record("restart", type); }
    bool isHelperRunning(common::HelperApplicationType) const override { return false; }
    void removeOldMenuBarHelper() override {}
    void removeOldDaemon() override {}
    void removeOldLaunchAgents() override {}
    void removeOldLoginItems() override {}
    // The completion runs before this call returns, so the caller must be ready for an immediate
    // answer.
    void isDaemonReachable(std::function<void(bool)> completion) override { completion(false); }

    bool record(const char* what, common::HelperApplicationType type)
    {
        // An entry is the operation, a space and the raw value of the helper type. The true
        // returned below makes each recorded operation look successful, so callers follow their
        // success path.
        calls.push_back(std::string(what) + " " +
                        std::string(common::kHelperApplicationTypes.rawValue(type)));
        return true;
    }
    // Held by reference so that the test reads the same vector; it must therefore outlive the
    // service. The fixture ensures this by declaring the vector before the object that owns the
    // service.
    Calls& calls;
};

// The menu-bar helper's switch as the application keeps it: "hideMenu" holds its negation.
class MenuletSwitch final : public app::HelperApplicationManagerProtocol {
public:
    // The starting state is the negation of the stored default: if "hideMenu" reads false, the
    // switch begins on. It is read once here, so a later change made directly in the defaults does
    // not move the switch.
    MenuletSwitch(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                  std::shared_ptr<common::HelperApplicationServiceProtocol> service)
        : _defaults(std::move(defaults))
        , _service(std::move(service))
        , _enabled(stored(!_defaults->boolForKey("hideMenu")))
    {
    }
    void configureAndStartHelpersIfNeeded() override {}
    void removeOldHelpers() override {}
    void reconfigureAndRestartHelpers() override {}
    std::shared_ptr<const talvo::Property<bool>> menuletEnabled() const override { return _enabled; }
    // The property changes first, so its observers can run before the default is written and the
    // helper is told. There is no test for an unchanged value: passing true twice writes the
    // default and calls the service twice.
    void updateMenuletEnabled(bool enabled) override
    {
        _enabled->setValue(enabled);
        _defaults->set(foundation::PropertyValue(!enabled), "hideMenu");
        const auto menulet = common::HelperApplicationType::menuBarHelper;
        // The two branches mirror each other: the helper is configured before it is started, and
        // stopped before its configuration is removed. The order shows in the service's log.
        if (enabled) {
            _service->configureHelper(menulet);
            _service->startHelper(menulet);
        } else {
            _service->stopHelper(menulet);
            _service->deconfigureHelper(menulet);
        }
    }

private:
    // Must stay declared before _enabled. Members are initialised in declaration order, and
    // _enabled reads this one because the constructor's parameter has already been moved from.
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<common::HelperApplicationServiceProtocol> _service;
    std::shared_ptr<talvo::StoredProperty<bool>> _enabled;
};

class FakeAudioPreference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::AudioSelectionPreference>>
    audioSelectionPreference() const override
    {
        return preference;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    // Logs the choice and then publishes it, so an observer that looks at the log already finds
    // the entry. Setting the property directly from a test leaves the log alone, which keeps it to
    // choices made through the protocol.
    void saveAudioSelectionPreference(app::AudioSelectionPreference value) override
    {
        saved.push_back(std::string(app::rawValue(value)));
        preference->setValue(value);
    }
    std::shared_ptr<talvo::StoredProperty<app::AudioSelectionPreference>> preference =
        stored(app::AudioSelectionPreference::unasked);
    std::vector<std::string> saved;

private:
    // Nothing here sets it to true, so the preference never appears to be loading.
    std::shared_ptr<talvo::StoredProperty<bool>> _loading = stored(false);
    app::AudioSelectionPreferenceManagerEvents _events;
};

// Keeps two separate pairs of values: the current mutes and the defaults. Saving a default logs it
// and changes only the default, so after saving "audio muted" the current audio mute still has its
// former value.
class FakeMutes final : public app::OutOfMeetingMuteManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return _audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return _video; }
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return defaultAudio; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return defaultVideo; }
    // Ignored, as is the video counterpart. The current mutes can still be changed through the
    // settable properties returned above.
    void updateAudioMuteState(bool) override {}
    void updateVideoMuteState(bool) override {}
    void saveDefaultAudioMuteState(bool muted) override
    {
        saved.push_back(muted ? "audio muted" : "audio unmuted");
        defaultAudio->setValue(muted);
    }
    void saveDefaultVideoMuteState(bool muted) override
    {
        saved.push_back(muted ? "video muted" : "video unmuted");
        defaultVideo->setValue(muted);
    }
    std::shared_ptr<talvo::StoredProperty<bool>> defaultAudio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> defaultVideo = stored(false);
    // Audio and video share one log, so a test can also check the order in which they were saved.
    std::vector<std::string> saved;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video = stored(false);
};

// The device policy's lists, kept as given; removals and new orders are recorded and applied.
class FakeDevicePolicy final : public app::DevicePreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedCameras() const override
    {
        return cameras;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedMicrophones() const override
    {
        return microphones;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedSpeakers() const override
    {
        return speakers;
    }
    void loadFromConfigFile(const std::vector<std::string>&, const std::vector<std::string>&,
                            const std::vector<std::string>&) override
    {
    }
    // Edits a copy and sets it back, so the property receives one finished list instead of being
    // changed in place. The device must not be null, since its name is read for the log.
    void removeFromPriorityList(const std::shared_ptr<AVDevice>& device, DeviceType type) override
    {
        calls.push_back("remove " + device->name() + " from " + name(type));
        auto list = listOf(type)->value();
        // Compares the devices themselves, not the pointers, so a separate but equal object
        // matches, and all equal entries go. With no match the call is still logged and the same
        // list is set again.
        std::erase_if(list, [&](const auto& d) { return *d == *device; });
        listOf(type)->setValue(list);
    }
    // Takes the given list as the whole new list: a device left out of it is dropped, not moved to
    // the end. Cameras A and B in that order log "reorder camera: A B"; an empty list logs
    // "reorder camera:".
    void reOrderDeviceList(AVDeviceList devices, DeviceType type) override
    {
        std::string text = "reorder " + name(type) + ":";
        for (const auto& device : devices)
            text += " " + device->name();
        // The text is finished before the list is moved into the property below, after which the
        // names could no longer be read from it.
        calls.push_back(text);
        listOf(type)->setValue(std::move(devices));
    }
    void setDevicePreferenceDelegator(const std::weak_ptr<clientcore::AVDeviceManagerProtocol>&) override {}
    void updatePairedDevices(const AVDeviceList&, DeviceType) override {}
    void deviceWasSelected(const std::shared_ptr<AVDevice>&, DeviceType) override {}
    // Null means no suggestion, so this policy never prompts an automatic selection, here or when
    // the current device is lost.
    std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToAddition(const AVDeviceList&, DeviceType) override
    {
        return nullptr;
    }
    std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType) override
    {
        return nullptr;
    }

    // Gives the settable property itself even though the method is const, since const covers only
    // the pointer members. The edits above rely on that.
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> listOf(DeviceType type) const
    {
        return type == DeviceType::camera ? cameras : type == DeviceType::microphone ? microphones : speakers;
    }
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> cameras = stored(AVDeviceList{});
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> microphones = stored(AVDeviceList{});
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> speakers = stored(AVDeviceList{});
    Calls calls;
};

// Only the flag is real. The pairing calls do nothing, so turning the link on does not make the
// speaker follow the microphone.
class FakeLink final : public app::LinkMicrophoneAndSpeakerDeviceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> microphoneAndSpeakersLinked() const override
    {
        return linked;
    }
    void conditionallySelectPairedSpeakerDevice(const std::shared_ptr<AVDevice>&) override {}
    void conditionallySelectPairedMicrophoneDevice(const std::shared_ptr<AVDevice>&) override {}
    void setMicrophoneAndSpeakersLinked(bool value) override { linked->setValue(value); }
    std::shared_ptr<talvo::StoredProperty<bool>> linked = stored(false);
};

// Device lists and selections are independent: a selection is stored as given, without checking
// that the device is in the list, and emptying a list leaves the selection alone. Selecting raises
// none of the manager's events; only the property changes.
class FakeDevices final : public clientcore::AVDeviceManagerProtocol {
public:
    using List = AVDeviceList;
    using Device = std::shared_ptr<AVDevice>;
    std::shared_ptr<const talvo::Property<List>> cameraDevices() const override { return cameras; }
    std::shared_ptr<const talvo::Property<List>> microphoneDevices() const override { return microphones; }
    std::shared_ptr<const talvo::Property<List>> speakerDevices() const override { return speakers; }
    std::shared_ptr<const talvo::Property<List>> devices(DeviceType type) const override
    {
        return type == DeviceType::camera ? cameras : type == DeviceType::microphone ? microphones : speakers;
    }
    // All four availability answers share one property that stays false, so they do not follow the
    // lists: with no cameras listed, this still does not report that none is available.
    std::shared_ptr<const talvo::Property<bool>> noCameraAvailable() const override { return _no; }
    std::shared_ptr<const talvo::Property<bool>> noMicrophoneAvailable() const override { return _no; }
    std::shared_ptr<const talvo::Property<bool>> noSpeakerAvailable() const override { return _no; }
    std::shared_ptr<const talvo::Property<bool>> noAudioDeviceAvailable() const override { return _no; }
    std::shared_ptr<const talvo::Property<Device>> selectedCamera() const override { return camera; }
    std::shared_ptr<const talvo::Property<Device>> selectedMicrophone() const override { return microphone; }
    std::shared_ptr<const talvo::Property<Device>> selectedSpeaker() const override { return speaker; }
    void selectCamera(const Device& device) override { camera->setValue(device); }
    void selectMicrophone(const Device& device) override { microphone->setValue(device); }
    void selectSpeaker(const Device& device) override { speaker->setValue(device); }
    const clientcore::AVDeviceManagerEvents& events() const override { return _events; }

    std::shared_ptr<talvo::StoredProperty<List>> cameras = stored(List{});
    std::shared_ptr<talvo::StoredProperty<List>> microphones = stored(List{});
    std::shared_ptr<talvo::StoredProperty<List>> speakers = stored(List{});
    // Starts as a null pointer, meaning that no device is selected until a test or the window
    // chooses one.
    std::shared_ptr<talvo::StoredProperty<Device>> camera = stored(Device{});
    std::shared_ptr<talvo::StoredProperty<Device>> microphone = stored(Device{});
    std::shared_ptr<talvo::StoredProperty<Device>> speaker = stored(Device{});

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _no = stored(false);
    clientcore::AVDeviceManagerEvents _events;
};

// The type is set in a second step because it is not among the constructor's arguments. It should
// match the list the device is put in, as nothing in the fakes checks it.
inline std::shared_ptr<AVDevice> device(std::string id, std::string deviceName, DeviceType type)
{
    auto d = std::make_shared<AVDevice>(std::move(id), std::move(deviceName), "test");
    d->setDeviceType(type);
    return d;
}

// The list stays empty because additions are dropped. A reset is therefore visible only in the
// counter, which lets a test tell one request from two.
class FakeRecentMeetings final : public common::RecentMeetingManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::vector<common::RecentMeeting>>> recentMeetings() const override
    {
        return _meetings;
    }
    void addRecentMeeting(const std::string&, const std::string&, const std::optional<basecore::Cluster>&,
                          const std::string&) override
    {
    }
    std::optional<std::string> passcode(const common::RecentMeeting&) const override { return std::nullopt; }
    void resetMeetings() override { ++resets; }
    int resets = 0;

private:
    std::shared_ptr<talvo::StoredProperty<std::vector<common::RecentMeeting>>> _meetings =
        stored(std::vector<common::RecentMeeting>{});
};

class FakeBundle final : public common::BundleProtocol {
public:
    std::string appName() const override { return "Corvana"; }
    std::string displayName() const override { return "Corvana"; }
    std::string versionString() const override { return "1.0"; }
    std::optional<std::string> bundleIdentifier() const override { return identifier; }
    std::filesystem::path bundlePath() const override { return "/tmp"; }
    // Open to change by a test, unlike the fixed answers above, and optional so that a missing
    // identifier can be tried. The starting value is also the suite name of the fixture's
    // defaults.
    std::optional<std::string> identifier = "com.corvananet.PreferencesTest";
};

// One object plays both roles, so code that starts from the application's delegate can reach the
// container by casting to the provider interface. It shares ownership, which keeps the container
// alive as long as the delegate.
class ProvidingDelegate final : public kit::ApplicationDelegate, public app::ContainerProvider {
public:
    explicit ProvidingDelegate(std::shared_ptr<basecore::Container> container)
        : _container(std::move(container))
    {
    }
    std::shared_ptr<basecore::Container> container() const override { return _container; }

private:
    std::shared_ptr<basecore::Container> _container;
};

class PreferencesWindowFixture : public ::testing::Test {
protected:
    PreferencesWindowFixture()
    {
        kit::Application::shared().resetForTesting();
        defaults->removePersistentDomain("com.corvananet.PreferencesTest");
        add<app::CalendarAuthUIManagerProtocol>(flow);
        add<common::CalendarAuthManagerProtocol>(calendarAuth);
        add<basecore::UserSessionProtocol>(session);
        add<clientcore::MeetingJoinManagerProtocol>(joins);
        add<common::OutlookMeetingManagerV2Protocol>(outlook);
        add<common::ZelkO365AuthManagerProtocol>(o365);
        add<basecore::Analytics>(analytics);
        add<app::HelperApplicationManagerProtocol>(helpers);
        add<app::AudioSelectionPreferenceManagerProtocol>(audioPreference);
        add<app::OutOfMeetingMuteManagerProtocol>(mutes);
        add<app::DevicePreferenceManagerProtocol>(policy);
        add<app::LinkMicrophoneAndSpeakerDeviceManagerProtocol>(link);
        add<clientcore::AVDeviceManagerProtocol>(devices);
        add<clientcore::DebugPreferenceManagerProtocol>(debugPreferences);
        add<app::ClusterSelectionUIManagerProtocol>(clusters);
        add<common::RecentMeetingManagerProtocol>(recent);
        add<common::UpcomingMeetingManagerProtocol>(upcoming);
        add<basecore::UserDefaultsProtocol>(defaults);
        add<common::BundleProtocol>(bundle);
        add<app::StateDebuggerProtocol>(stateDebugger);
        // The storyboard is later instantiated without arguments, so the container has to be
        // reachable from the application itself. Delegate and storyboard must both be in place
        // before open() is called.
        kit::Application::shared().setDelegate(delegate);
        app::registerPreferencesWindowStoryboard();
    }
    ~PreferencesWindowFixture() override
    {
        // A test need not have opened a window, hence the check. Closing may queue work, so the
        // clock is run dry here, while the services are still alive; they are destroyed only after
        // this body.
        if (windowController)
            windowController->close();
        windowController.reset();
        clock.runUntilIdle();
        kit::Application::shared().resetForTesting();
    }

    // Service has to be named by the caller, while Instance is deduced. The factory returns the
    // same pointer on each request, so the window works on the very object the test holds.
    // Capturing it by value also keeps it alive as long as the registration.
    template <typename Service, typename Instance> void add(const std::shared_ptr<Instance>& instance)
    {
        container->registerService<Service>([instance](basecore::Resolver&) { return instance; });
    }

    // Opens a new preferences window, as the application does on each request.
    std::shared_ptr<app::PreferencesTabViewController> open()
    {
        // An earlier window is closed first, and its controller is released by the assignment
        // below. The services are not renewed, so a second open() shows what the first window left
        // in them.
        if (windowController)
            windowController->close();
        windowController = kit::Storyboard::named(app::kPreferencesWindowStoryboardName)
                               ->instantiateInitialControllerAs<kit::WindowController>();
        windowController->showWindow();
        // Work queued while showing is finished before the layout pass, so the views are measured
        // with their settled content.
        clock.runUntilIdle();
        windowController->window()->layoutIfNeeded();
        // Null if the content is some other controller, so a test should check the result before
        // using it. The fixture's own member keeps the window alive after the return.
        return std::dynamic_pointer_cast<app::PreferencesTabViewController>(
            windowController->contentViewController());
    }

    std::vector<std::string> tabLabels(const app::PreferencesTabViewController& host) const
    {
        std::vector<std::string> labels;
        for (const auto& item : host.tabViewItems())
            labels.push_back(item->label());
        return labels;
    }

    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    // Initialised from the container, so it has to be declared after it. The members below depend
    // on one another in the same way, and reordering them can hand a null or unbuilt object to a
    // constructor.
    std::shared_ptr<ProvidingDelegate> delegate = std::make_shared<ProvidingDelegate>(container);
    Calls helperCalls;
    // The menu-bar switch, the cluster manager and the container all receive this one store, so a
    // value written through one of them can be read through the others.
    std::shared_ptr<basecore::DefaultsStore> defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.PreferencesTest");
    std::shared_ptr<MenuletSwitch> helpers =
        std::make_shared<MenuletSwitch>(defaults, std::make_shared<RecordingHelperService>(helperCalls));
    // Passed to both the calendar and the O365 authorisation fakes, so the two share one log.
    calendartest::Calls calendarCalls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<apptest::FakeCalendarAuthUIManager> flow =
        std::make_shared<apptest::FakeCalendarAuthUIManager>();
    std::shared_ptr<calendartest::FakeCalendarAuthManager> calendarAuth =
        std::make_shared<calendartest::FakeCalendarAuthManager>(calendarCalls);
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> joins =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<calendartest::FakeOutlookMeetings> outlook =
        std::make_shared<calendartest::FakeOutlookMeetings>();
    std::shared_ptr<calendartest::FakeO365Auth> o365 =
        std::make_shared<calendartest::FakeO365Auth>(calendarCalls);
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<FakeAudioPreference> audioPreference = std::make_shared<FakeAudioPreference>();
    std::shared_ptr<FakeMutes> mutes = std::make_shared<FakeMutes>();
    std::shared_ptr<FakeDevicePolicy> policy = std::make_shared<FakeDevicePolicy>();
    std::shared_ptr<FakeLink> link = std::make_shared<FakeLink>();
    std::shared_ptr<FakeDevices> devices = std::make_shared<FakeDevices>();
    std::shared_ptr<clientcore::DebugPreferenceManager> debugPreferences =
        std::make_shared<clientcore::DebugPreferenceManager>();
    std::shared_ptr<app::ClusterSelectionUIManager> clusters =
        std::make_shared<app::ClusterSelectionUIManager>(defaults);
    std::shared_ptr<FakeRecentMeetings> recent = std::make_shared<FakeRecentMeetings>();
    std::shared_ptr<calendartest::FakeUpcomingMeetings> upcoming =
        std::make_shared<calendartest::FakeUpcomingMeetings>();
    std::shared_ptr<FakeBundle> bundle = std::make_shared<FakeBundle>();
    // Built from the running test's name, so differently named tests use different folders: a test
    // called Opens gets preferences-logs-Opens/logs under the temporary directory. The name is
    // available because a fixture is constructed while its test is current.
    std::filesystem::path logs =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("preferences-logs-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
        "logs";
    // The container's registration holds this debugger, so a strong pointer back to the container
    // would form a cycle and neither would be freed. With the weak one, the function returns null
    // once the container is gone.
    std::shared_ptr<app::StateDebugger> stateDebugger =
        std::make_shared<app::StateDebugger>([c = std::weak_ptr(container)] { return c.lock(); }, logs);
    // Null until open() is called; it then holds the latest window's controller until the next
    // open() or teardown.
    std::shared_ptr<kit::WindowController> windowController;
};

} // namespace prefstest
