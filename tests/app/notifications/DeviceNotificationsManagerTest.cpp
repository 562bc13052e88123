// Batches of automatic selections, the do-not-disturb list and its stored form.

#include "tests/app/notifications/NotificationsFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include "platform/foundation/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::DeviceAddedNotificationEvents;
using clientcore::DeviceType;

// Recorder for the selection and added events. Tests call record() once, feed devices in through
// autoSelect() or the fake's events, and compare heard, which keeps the order in which the manager
// spoke.
class DeviceNotificationsManagerTest : public NotificationsFixture {
protected:
    // Every event of the manager as "<event> <device name>", in order.
    void record()
    {
        const auto& events = deviceNotifications()->events();
        auto add = [this](const app::DeviceNotificationsManagerEvents::DeviceEvent& event, std::string name) {
            // The name is captured by value because add's parameter is gone by the time an event
            // arrives.
            event.subscribe(lifetime, [this, name](const std::shared_ptr<clientcore::AVDevice>& device) {
                heard.push_back(name + " " + device->name());
            });
        };
        add(events.deviceAutoselection, "single");
        add(events.pairedMicAndSpeakerAutoSelection, "paired");
        add(events.builtInMicAndSpeakerAutoSelection, "builtIn");
        add(events.deviceAdded, "added");
        add(events.pairedDeviceAdded, "pairedAdded");
    }
    void autoSelect(const std::vector<std::shared_ptr<clientcore::AVDevice>>& batch)
    {
        // The clock stands still between the triggers, so the whole vector falls into one batch.
        for (const auto& device : batch)
            devices->raise.deviceAutoSelected.trigger(device);
        // Advancing by exactly the delay runs the batch, so heard is complete when this returns.
        clock.advance(app::DeviceNotificationsManager::debounceDelay);
    }
    std::vector<std::string> heard;
    // Declared after heard and therefore destroyed before it; the subscribers bound to it write
    // into heard.
    talvo::Lifetime lifetime;
};

// A pair found in one batch is told by one event carrying the half that came first, and whatever
// is left over gets a single event.
TEST_F(DeviceNotificationsManagerTest, aBatchOfSelectionsIsAnnouncedWithAsFewEventsAsItAllows)
{
    auto headset = makeHeadset();
    auto camera = makeDevice("cam", "Camera", DeviceType::camera);
    auto builtInMic = makeDevice("bmic", "Built-in Mic", DeviceType::microphone, true);
    auto builtInSpeaker = makeDevice("bspk", "Built-in Speaker", DeviceType::speaker, true);
    // Built without a device type, so it can match neither half of a pair and has to come out as a
    // single selection.
    auto untyped = std::make_shared<clientcore::AVDevice>("odd", "Odd", "Test");
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<clientcore::AVDevice>> batch;
        std::vector<std::string> expected;
    };
    // Order and repetition matter here. In "mixed" the built-in speaker opens the batch and its
    // microphone closes it, yet the built-in event comes first and names the speaker: a pair takes
    // the place of its earliest half. A camera selected twice is told twice, as repeats are not
    // merged.
    const Case cases[] = {
        {"built-in pair", {builtInMic, builtInSpeaker}, {"builtIn Built-in Mic"}},
        {"headset", {headset.microphone, headset.speaker}, {"paired USB Headset Microphone"}},
        {"built-in mic alone", {builtInMic}, {"single Built-in Mic"}},
        {"camera and headset",
         {camera, headset.microphone, headset.speaker},
         {"single Camera", "paired USB Headset Microphone"}},
        {"mixed",
         {builtInSpeaker, headset.microphone, headset.speaker, builtInMic},
         {"builtIn Built-in Speaker", "paired USB Headset Microphone"}},
        {"camera twice", {camera, camera}, {"single Camera", "single Camera"}},
        {"device without a type", {untyped}, {"single Odd"}},
    };
    // Subscribed once, outside the loop; subscribing per case would record every event several
    // times.
    record();
    for (const Case& c : cases) {
        heard.clear();
        autoSelect(c.batch);
        EXPECT_EQ(heard, c.expected) << c.name;
    }
    // The headset cases need the halves paired, so this has to wait until the loop is done.
    headset.unpair();
}

// Times here count from the first trigger: camera at 0, microphone at 30, silence checked at 60,
// both told at 80.
TEST_F(DeviceNotificationsManagerTest, aSelectionAfterTheBatchRunStartsTheNextBatch)
{
    auto camera = makeDevice("cam", "Camera", DeviceType::camera);
    auto mic = makeDevice("mic", "Mic", DeviceType::microphone);
    record();
    devices->raise.deviceAutoSelected.trigger(camera);
    clock.advance(30);
    devices->raise.deviceAutoSelected.trigger(mic);
    clock.advance(30);
    EXPECT_TRUE(heard.empty()) << "the wait restarts with each selection";
    // Now at 80, which is 50 after the microphone but 80 after the camera, so the wait is measured
    // from the latest selection.
    clock.advance(20);
    EXPECT_EQ(heard, (std::vector<std::string>{"single Camera", "single Mic"}));
    heard.clear();
    // Hearing the microphone alone shows that the camera of the first batch was not carried over.
    devices->raise.deviceAutoSelected.trigger(mic);
    clock.advance(50);
    EXPECT_EQ(heard, std::vector<std::string>{"single Mic"});
}

TEST_F(DeviceNotificationsManagerTest, closedDevicesStaySilentAlsoAfterARestart)
{
    auto headset = makeHeadset();
    auto camera = makeDevice("cam", "Camera", DeviceType::camera);
    // Marking one half of a pair lists both halves, the marked one first.
    deviceNotifications()->markNotificationAsDoNotDisturb(headset.microphone,
                                                          DeviceAddedNotificationEvents::pairedDeviceAdded);
    deviceNotifications()->markNotificationAsDoNotDisturb(camera, DeviceAddedNotificationEvents::deviceAdded);
    // A repeated marking is appended, not merged: two headset halves plus two camera entries give
    // the 4 expected below.
    deviceNotifications()->markNotificationAsDoNotDisturb(camera, DeviceAddedNotificationEvents::deviceAdded);

    // A new manager over the same defaults is the next start.
    auto restarted = app::DeviceNotificationsManager::create(devices, defaults);
    const auto& list = restarted->doNotDisturbDeviceLists()->value();
    ASSERT_EQ(list.size(), 4U) << "both halves, and the camera twice";
    // Compared by value, since the entry was rebuilt from its stored form and is not the same
    // object as the headset's speaker.
    EXPECT_EQ(*list[1], *headset.speaker);

    std::vector<std::string> added;
    talvo::Lifetime lifetime;
    // The subscriptions are on the restarted manager, so what lands in added comes from the list
    // it read back, not from the one marked above.
    restarted->events().deviceAdded.subscribe(lifetime, [&](const auto& d) { added.push_back(d->name()); });
    restarted->events().pairedDeviceAdded.subscribe(lifetime,
                                                    [&](const auto& d) { added.push_back(d->name()); });
    testsupport::LogCapture log;
    // The microphone was the half marked, but the speaker is announced: either half has to silence
    // the pair.
    devices->raise.pairedDeviceAdded.trigger(headset.speaker);
    devices->raise.deviceAdded.trigger(camera);
    // An unlisted camera must still come through, otherwise an empty result could merely mean that
    // nothing was subscribed.
    auto other = makeDevice("cam2", "Other Camera", DeviceType::camera);
    devices->raise.deviceAdded.trigger(other);
    EXPECT_EQ(added, std::vector<std::string>{"Other Camera"});
    EXPECT_TRUE(
        log.contains("Device - Camera is added under Do Not Disturb list, not showing user notification"));
    EXPECT_TRUE(log.contains("Paired Device - USB Headset is added under Do Not Disturb list"));
    headset.unpair();
}

// An unreadable stored value must neither stop the manager from starting nor survive the next
// marking.
TEST_F(DeviceNotificationsManagerTest, aStoredValueThatIsNotAListOfDevicesLeavesTheListEmpty)
{
    // Encodes properly but under a different class name, so the archive itself is well formed and
    // just its content is of the wrong kind.
    struct Other final : foundation::Coding {
        std::string_view archiveClassName() const override { return "Zelk.UserToken"; }
        void encode(foundation::KeyedArchiver& coder) const override
        {
            coder.encode(std::string("x"), "name");
        }
    };
    // Each value fails at a different step: the archive holds another class, the data is no
    // archive, the value is no data.
    const std::vector<std::pair<const char*, std::optional<foundation::PropertyValue>>> stored{
        {"another class", foundation::PropertyValue(foundation::KeyedArchiver::archivedData(
                              std::vector<std::shared_ptr<Other>>{std::make_shared<Other>()}))},
        {"not an archive", foundation::PropertyValue(foundation::dataFromString("no"))},
        {"not data", foundation::PropertyValue(std::string("devices"))},
    };
    for (const auto& [name, value] : stored) {
        // Written anew on each pass, because the marking further down replaces the stored value.
        defaults->set(value, app::UserDefaultsKeys::DoNotDisturbNotificationListsForAddedDevices);
        auto manager = app::DeviceNotificationsManager::create(devices, defaults);
        EXPECT_TRUE(manager->doNotDisturbDeviceLists()->value().empty()) << name;
        manager->markNotificationAsDoNotDisturb(makeDevice("cam", "Camera", DeviceType::camera),
                                                DeviceAddedNotificationEvents::deviceAdded);
        // A further manager reads the defaults again. Finding exactly 1 device shows that the
        // marking was stored and that nothing of the old value came along.
        EXPECT_EQ(app::DeviceNotificationsManager::create(devices, defaults)
                      ->doNotDisturbDeviceLists()
                      ->value()
                      .size(),
                  1U)
            << name << ": replaced at the next marking";
    }
}

} // namespace
} // namespace notificationstest
