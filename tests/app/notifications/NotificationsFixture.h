/*
 * Gives notification tests an application whose delegate provides a container filled with the
 * banners' services. The fixture registers its own objects there, so code that resolves a service
 * works on the very instance the test holds and inspects. The application and one stored
 * preference are shared beyond a single test, which is why both are reset before and after each
 * one. The free functions build devices, paired headsets and banners with just the fields a test
 * cares about.
 */
#pragma once

#include "tests/app/notifications/FakeDeviceManager.h"
#include "tests/app/support/NotificationStackFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "app/devices/DevicePreferenceManager.h"
#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/Notifier.h"
#include "app/notifications/UserNotification.h"
#include "app/services/ContainerProvider.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/app/ApplicationDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace notificationstest {

using FakeEmailPreferenceManager = apptest::FakeEmailPreferenceManager;

// The device policy, which the new-device banners only carry.
class FakeDevicePreferenceManager final : public app::DevicePreferenceManagerProtocol {
public:
    using AVDeviceList = clientcore::AVDeviceList;
    using Device = std::shared_ptr<clientcore::AVDevice>;
    void setDevicePreferenceDelegator(const std::weak_ptr<clientcore::AVDeviceManagerProtocol>&) override {}
    void updatePairedDevices(const AVDeviceList&, clientcore::DeviceType) override {}
    void deviceWasSelected(const Device&, clientcore::DeviceType) override {}
    // Null stands for no choice, so a device that is added leads to no automatic selection by this
    // policy. The same holds below for a device that is gone.
    Device deviceToAutoSelectInResponseToAddition(const AVDeviceList&, clientcore::DeviceType) override
    {
        return nullptr;
    }
    Device deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(clientcore::DeviceType) override
    {
        return nullptr;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedCameras() const override
    {
        return _empty;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedMicrophones() const override
    {
        return _empty;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> prioritizedSpeakers() const override
    {
        return _empty;
    }
    void loadFromConfigFile(const std::vector<std::string>&, const std::vector<std::string>&,
                            const std::vector<std::string>&) override
    {
    }
    void removeFromPriorityList(const Device&, clientcore::DeviceType) override {}
    void reOrderDeviceList(AVDeviceList, clientcore::DeviceType) override {}

private:
    // Backs all three priority lists. It stays empty, as the methods that would load, reorder or
    // remove entries do nothing.
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> _empty =
        std::make_shared<talvo::StoredProperty<AVDeviceList>>(AVDeviceList{});
};

// One object in two roles: whoever reaches the application's delegate can ask it for the
// container. It shares ownership, so the container lives at least as long as the delegate.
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

// The type and the built-in flag are set after construction, so build test devices through here to
// have both filled in.
inline std::shared_ptr<clientcore::AVDevice> makeDevice(std::string id, std::string name,
                                                        clientcore::DeviceType type, bool builtIn = false)
{
    auto device = std::make_shared<clientcore::AVDevice>(std::move(id), std::move(name), "Test");
    device->setDeviceType(type);
    device->setIsBuiltIn(builtIn);
    return device;
}

// A headset's two halves, paired with each other (the speaker's back reference is dropped at the end
// of the test by `unpair`).
struct Headset {
    std::shared_ptr<clientcore::AVDevice> microphone;
    std::shared_ptr<clientcore::AVDevice> speaker;
    // Breaks the pairing in one direction; the microphone still points to the speaker. One link
    // left means the two no longer refer to each other in a circle.
    void unpair() const { speaker->setPairedDevice(nullptr); }
};

// The id is a prefix: "headset" gives "headset-mic" and "headset-speaker". A test with two
// headsets has to pass different ids, or their halves share the same ones.
inline Headset makeHeadset(const std::string& id = "headset")
{
    Headset headset{makeDevice(id + "-mic", "USB Headset Microphone", clientcore::DeviceType::microphone),
                    makeDevice(id + "-speaker", "USB Headset", clientcore::DeviceType::speaker)};
    headset.microphone->setPairedDevice(headset.speaker);
    headset.speaker->setPairedDevice(headset.microphone);
    return headset;
}

// The app container of the banners' services behind the application's delegate, on a test clock, with
// a device manager whose events the test raises.
class NotificationsFixture : public testing::Test {
protected:
    // Order matters here: the application is reset first, then the container is filled, and the
    // delegate is set last, so whoever finds the container through the application finds it
    // complete.
    NotificationsFixture()
    {
        kit::Application::shared().resetForTesting();
        // Removed here as well as in the destructor, so a list left behind by a run that broke off
        // doesn't reach this test. It is the one key cleaned up; a test that stores others has to
        // remove them itself.
        defaults->removeObject(app::UserDefaultsKeys::DoNotDisturbNotificationListsForAddedDevices);
        // The factory holds its own copy of the pointer and returns the same object on every
        // resolve. Assigning a new object to the fixture's member later would leave the container
        // with the old one; this goes for the registrations below too.
        container->registerService<app::NotifierProtocol>([n = notifier](basecore::Resolver&) { return n; });
        container->registerService<app::EmailPreferenceManagerProtocol>(
            [e = emailPreferences](basecore::Resolver&) { return e; });
        container->registerService<clientcore::AVDeviceManagerProtocol>(
            [d = devices](basecore::Resolver&) { return d; });
        container->registerService<basecore::Analytics>([a = analytics](basecore::Resolver&) { return a; });
        container->registerService<common::WorkspaceProtocol>(
            [w = workspace](basecore::Resolver&) { return w; });
        container->registerService<app::DeviceNotificationActionsManagerProtocol>(
            [a = actions](basecore::Resolver&) { return a; });
        // Has no fixture member, so a test can get at it through the container alone.
        container->registerService<app::DevicePreferenceManagerProtocol>(
            [p = std::make_shared<FakeDevicePreferenceManager>()](basecore::Resolver&) { return p; });
        // Captures the fixture and not an object, because the manager is made on first use;
        // resolving it counts as that use. The container must not be asked for it once the fixture
        // is gone.
        container->registerService<app::DeviceNotificationsManagerProtocol>([this](basecore::Resolver&) {
            return std::static_pointer_cast<app::DeviceNotificationsManagerProtocol>(deviceNotifications());
        });
        kit::Application::shared().setDelegate(delegate);
    }
    // Runs after the members of a derived fixture are gone and before those of this one, so the
    // application lets go of the delegate while the services still exist.
    ~NotificationsFixture() override
    {
        kit::Application::shared().resetForTesting();
        defaults->removeObject(app::UserDefaultsKeys::DoNotDisturbNotificationListsForAddedDevices);
    }

    // Made on first use, so a test can preset the stored list first.
    const std::shared_ptr<app::DeviceNotificationsManager>& deviceNotifications()
    {
        // The stored list has to be in defaults before this point, whether the call comes from a
        // test, from the container or from the meeting list.
        if (!_deviceNotifications)
            _deviceNotifications = app::DeviceNotificationsManager::create(devices, defaults);
        return _deviceNotifications;
    }

    // Declared first, so it is in place before the services below are made and outlives them.
    foundation::TestClock clock;
    // A suite of its own keeps the tests away from the settings of the app.
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.NotificationsTest");
    std::shared_ptr<app::Notifier> notifier = std::make_shared<app::Notifier>();
    std::shared_ptr<FakeEmailPreferenceManager> emailPreferences =
        std::make_shared<FakeEmailPreferenceManager>();
    std::shared_ptr<FakeDeviceManager> devices = std::make_shared<FakeDeviceManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<app::DeviceNotificationActionsManager> actions =
        std::make_shared<app::DeviceNotificationActionsManager>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<ProvidingDelegate> delegate = std::make_shared<ProvidingDelegate>(container);

private:
    std::shared_ptr<app::DeviceNotificationsManager> _deviceNotifications;
};

// An empty timeout means the banner has no time limit. Zero or less counts as run out when a stack
// collects persistent banners. Text and place have defaults, so banner(3) is enough for the
// out-of-meeting stack; fields not set here keep their defaults.
inline std::shared_ptr<app::UserNotification>
banner(std::optional<int> timeout, std::string text = "Banner",
       app::NotificationLocation location = app::NotificationLocation::outOfMeeting)
{
    app::UserNotification::Fields fields;
    fields.location = location;
    fields.timeout = timeout;
    fields.primaryText = std::move(text);
    return std::make_shared<app::UserNotification>(std::move(fields));
}

} // namespace notificationstest
