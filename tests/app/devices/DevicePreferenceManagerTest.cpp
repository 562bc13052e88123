/*
 * Checks which camera, microphone or speaker the preference manager picks when a device appears or
 * is lost, and what it learns on the way. The fixture joins a store of defaults, a fake device
 * manager holding the present and selected devices, and made-up hardware with a paired headset.
 * Learned lists are written to the defaults, most preferred first, and a new manager over the same
 * store reads them back, which several tests use to carry state from one manager to the next.
 */
#include "app/devices/DevicePreferenceManager.h"

#include "DevicesFakes.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using clientcore::DeviceType;
using devicestest::names;
namespace Keys = app::UserDefaultsKeys::DeviceSelection;
using Device = std::shared_ptr<clientcore::AVDevice>;

// Each call gets its own suite name from the counter, so stores within a run do not mix. The
// counter starts again with every process and a name can come back, so whatever an earlier run
// left under it is removed first.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.devicestest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

struct Hardware {
    Device builtInMicrophone = make("Built-in Microphone", DeviceType::microphone, true);
    Device builtInSpeaker = make("Built-in Output", DeviceType::speaker, true);
    Device headsetMicrophone = make("Headset", DeviceType::microphone, false);
    Device headsetSpeaker = make("Headset", DeviceType::speaker, false);
    Device usbMicrophone = make("USB Microphone", DeviceType::microphone, false);

    Hardware()
    {
        headsetMicrophone->setPairedDevice(headsetSpeaker);
        headsetSpeaker->setPairedDevice(headsetMicrophone);
    }
    // Takes the link off one side, so the two halves no longer point at each other when the
    // pointers here are released.
    ~Hardware() { headsetSpeaker->setPairedDevice(nullptr); }

    // The id joins name and type, so the headset's two halves share a name but not an id, while
    // two devices made with the same name and type get equal ids.
    static Device make(const std::string& name, DeviceType type, bool builtIn)
    {
        auto device = std::make_shared<clientcore::AVDevice>(
            name + "-" + std::to_string(static_cast<int>(type)), name, "test");
        device->setDeviceType(type);
        device->setIsBuiltIn(builtIn);
        return device;
    }
};

struct DevicePolicy : testing::Test {
    // Archives carry this name for the device class. Both directions are registered before a
    // manager stores or reads a list: the archiver writes the name, and the unarchiver finds the
    // class by it.
    static void SetUpTestSuite()
    {
        foundation::KeyedUnarchiver::setClass<clientcore::AVDevice>("Zelk.AVDevice");
        foundation::KeyedArchiver::setClassName<clientcore::AVDevice>("Zelk.AVDevice");
    }

    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<devicestest::FakeDeviceManager> devices =
        std::make_shared<devicestest::FakeDeviceManager>();
    Hardware hw;

    // Builds a manager with new priority lists over the current defaults, so calling it twice on
    // one store acts out a restart. With handOver false the manager has no device manager to ask.
    std::shared_ptr<app::DevicePreferenceManager> make(bool handOver = true)
    {
        auto manager = std::make_shared<app::DevicePreferenceManager>(
            defaults, std::make_shared<app::DevicePriorityList>(),
            std::make_shared<app::DevicePriorityList>(), std::make_shared<app::DevicePriorityList>());
        if (handOver)
            manager->setDevicePreferenceDelegator(devices);
        return manager;
    }

    void present(DeviceType type, clientcore::AVDeviceList list)
    {
        devices->list(type)->setValue(std::move(list));
    }

    // Gives the names stored under a key, or a marker for a missing one, so that a missing key and
    // an empty list look different. Data that is there has to be an archive of devices, because
    // the result is dereferenced directly.
    std::vector<std::string> stored(std::string_view key) const
    {
        auto data = defaults->data(key);
        if (!data)
            return {"<absent>"};
        return names(*foundation::KeyedUnarchiver::unarchivedArrayOfObjects<clientcore::AVDevice>(*data));
    }
};

TEST_F(DevicePolicy, AddedDevicesDecisions)
{
    struct Row {
        const char* name;
        std::function<void(DevicePolicy&)> arrange;
        std::function<Device(Hardware&)> added;
        DeviceType type;
        std::function<Device(Hardware&)> expected;
        std::vector<std::string> learned;
    };
    auto builtInInUse = [](DevicePolicy& t) {
        t.devices->microphone->setValue(t.hw.builtInMicrophone);
        t.devices->speaker->setValue(t.hw.builtInSpeaker);
    };
    const Row rows[] = {
        {"a headset replacing built-in audio is taken and ranked first",
         [&](DevicePolicy& t) {
             builtInInUse(t);
             t.present(DeviceType::microphone, {t.hw.builtInMicrophone, t.hw.headsetMicrophone});
             // This manager lasts for one statement; what it learned reaches the tested one
             // through the defaults. The headset then goes ahead of the built-in microphone
             // because it is taken.
             t.make()->deviceWasSelected(t.hw.builtInMicrophone, DeviceType::microphone);
         },
         [](Hardware& h) { return h.headsetMicrophone; },
         DeviceType::microphone,
         [](Hardware& h) { return h.headsetMicrophone; },
         {"Headset", "Built-in Microphone"}},
        {"a blacklisted headset is only learned, at the end",
         [&](DevicePolicy& t) {
             builtInInUse(t);
             // Same start as the first row, but the blacklist keeps the headset from being chosen:
             // null comes back and its name goes behind the built-in one.
             t.hw.headsetMicrophone->setIsBlacklisted(true);
             t.present(DeviceType::microphone, {t.hw.builtInMicrophone, t.hw.headsetMicrophone});
             t.make()->deviceWasSelected(t.hw.builtInMicrophone, DeviceType::microphone);
         },
         [](Hardware& h) { return h.headsetMicrophone; },
         DeviceType::microphone,
         [](Hardware&) { return Device{}; },
         {"Built-in Microphone", "Headset"}},
        {"a device without a pair is only learned",
         [&](DevicePolicy& t) {
             builtInInUse(t);
             // The built-in microphone is in use but was not selected through the manager, so the
             // learned list holds the USB one alone.
             t.present(DeviceType::microphone, {t.hw.builtInMicrophone, t.hw.usbMicrophone});
         },
         [](Hardware& h) { return h.usbMicrophone; },
         DeviceType::microphone,
         [](Hardware&) { return Device{}; },
         {"USB Microphone"}},
        {"a known device yields the most preferred present one",
         [&](DevicePolicy& t) {
             builtInInUse(t);
             t.present(DeviceType::microphone, {t.hw.builtInMicrophone, t.hw.usbMicrophone});
             auto m = t.make();
             // The last selection ranks first, so the list is built-in, then USB. Adding the known
             // USB microphone again returns the built-in one and leaves the order as it was.
             m->deviceWasSelected(t.hw.usbMicrophone, DeviceType::microphone);
             m->deviceWasSelected(t.hw.builtInMicrophone, DeviceType::microphone);
         },
         [](Hardware& h) { return h.usbMicrophone; },
         DeviceType::microphone,
         [](Hardware& h) { return h.builtInMicrophone; },
         {"Built-in Microphone", "USB Microphone"}},
        {"a headset speaker while another microphone is in use is not taken",
         [&](DevicePolicy& t) {
             // The speaker in use is built in, but the microphone is the USB one, and that is
             // enough to hold the headset back.
             t.devices->microphone->setValue(t.hw.usbMicrophone);
             t.devices->speaker->setValue(t.hw.builtInSpeaker);
             t.present(DeviceType::speaker, {t.hw.builtInSpeaker, t.hw.headsetSpeaker});
         },
         [](Hardware& h) { return h.headsetSpeaker; },
         DeviceType::speaker,
         [](Hardware&) { return Device{}; },
         {"Headset"}},
        {"its other half in use already: the speaker follows",
         [&](DevicePolicy& t) {
             // Differs from the row before in the microphone alone: it is the headset's own half,
             // so the speaker goes along.
             t.devices->microphone->setValue(t.hw.headsetMicrophone);
             t.devices->speaker->setValue(t.hw.builtInSpeaker);
             t.present(DeviceType::speaker, {t.hw.builtInSpeaker, t.hw.headsetSpeaker});
         },
         [](Hardware& h) { return h.headsetSpeaker; },
         DeviceType::speaker,
         [](Hardware& h) { return h.headsetSpeaker; },
         {"Headset"}},
        {"with no speaker selected a headset is taken",
         [&](DevicePolicy& t) {
             // The same USB microphone held the headset back two rows earlier; here no speaker is
             // set, and the headset is taken.
             t.devices->microphone->setValue(t.hw.usbMicrophone);
             t.present(DeviceType::speaker, {t.hw.headsetSpeaker});
         },
         [](Hardware& h) { return h.headsetSpeaker; },
         DeviceType::speaker,
         [](Hardware& h) { return h.headsetSpeaker; },
         {"Headset"}},
    };
    for (const auto& row : rows) {
        // Rows share the fixture, so the store, the fake and the blacklist flag are reset first.
        // arrange has to run between that and make(), because the new manager reads what arrange
        // stored.
        defaults = freshDefaults();
        devices = std::make_shared<devicestest::FakeDeviceManager>();
        hw.headsetMicrophone->setIsBlacklisted(false);
        row.arrange(*this);
        auto manager = make();
        EXPECT_EQ(manager->deviceToAutoSelectInResponseToAddition({row.added(hw)}, row.type),
                  row.expected(hw))
            << row.name;
        auto learned = row.type == DeviceType::speaker ? manager->prioritizedSpeakers()
                                                       : manager->prioritizedMicrophones();
        EXPECT_EQ(names(learned->value()), row.learned) << row.name;
    }
}

TEST_F(DevicePolicy, DevicesAddedTogetherAreDecidedInRankOrderKeepingTheCoresOrder)
{
    auto second = Hardware::make("Second Headset", DeviceType::microphone, false);
    auto partner = Hardware::make("Second Headset", DeviceType::speaker, false);
    second->setPairedDevice(partner);
    present(DeviceType::microphone, {hw.headsetMicrophone, second});
    auto manager = make();
    // Neither is the default: the last one of the core's order decides, every time.
    EXPECT_EQ(manager->deviceToAutoSelectInResponseToAddition({hw.headsetMicrophone, second},
                                                              DeviceType::microphone),
              second);
    // Headset is put in front first, then Second Headset in front of it, so the last one handled
    // ends up both chosen and ranked first.
    EXPECT_EQ(names(manager->prioritizedMicrophones()->value()),
              (std::vector<std::string>{"Second Headset", "Headset"}));
    second->setPairedDevice(nullptr);
}

TEST_F(DevicePolicy, LostDeviceIsReplacedByTheMostPreferredThenTheDefaultThenAnyUsable)
{
    auto b = Hardware::make("B", DeviceType::camera, false);
    auto c = Hardware::make("C", DeviceType::camera, false);
    struct Row {
        std::vector<Device> learned;
        bool bIsDefault;
        bool bBlacklisted;
        bool cBlacklisted;
        Device expected;
    };
    // With c learned, c wins over the default b. With nothing learned the default b is taken,
    // unless it is blacklisted, which leaves c. With no default the first present one, b, is
    // taken, and with both blacklisted there is none.
    const Row rows[] = {
        {{c}, true, false, false, c}, {{}, true, false, false, b},      {{}, true, true, false, c},
        {{}, false, false, false, b}, {{}, false, true, true, nullptr},
    };
    for (const auto& row : rows) {
        defaults = freshDefaults();
        b->setIsDefault(row.bIsDefault);
        b->setIsBlacklisted(row.bBlacklisted);
        c->setIsBlacklisted(row.cBlacklisted);
        present(DeviceType::camera, {b, c});
        auto manager = make();
        for (const auto& learned : row.learned)
            manager->deviceWasSelected(learned, DeviceType::camera);
        EXPECT_EQ(manager->deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType::camera),
                  row.expected);
    }
}

TEST_F(DevicePolicy, DecisionsBeforeTheDeviceManagerIsHandedOverAreNone)
{
    present(DeviceType::microphone, {hw.headsetMicrophone});
    // Nothing is handed over, so even a present headset gives no decision, and a selection
    // reported now is not learned.
    auto manager = make(false);
    EXPECT_EQ(manager->deviceToAutoSelectInResponseToAddition({hw.headsetMicrophone}, DeviceType::microphone),
              nullptr);
    EXPECT_EQ(manager->deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType::microphone),
              nullptr);
    manager->deviceWasSelected(hw.headsetMicrophone, DeviceType::microphone);
    EXPECT_TRUE(manager->prioritizedMicrophones()->value().empty());
}

TEST_F(DevicePolicy, LearnedListsSurviveARestartAndDamagedValuesCountAsAbsent)
{
    present(DeviceType::microphone, {hw.builtInMicrophone, hw.usbMicrophone});
    {
        auto manager = make();
        manager->deviceWasSelected(hw.builtInMicrophone, DeviceType::microphone);
        manager->deviceWasSelected(hw.usbMicrophone, DeviceType::microphone);
    }
    EXPECT_EQ(stored(Keys::PreviousMicrophonesBySelection),
              (std::vector<std::string>{"USB Microphone", "Built-in Microphone"}));
    EXPECT_EQ(names(make()->prioritizedMicrophones()->value()),
              (std::vector<std::string>{"USB Microphone", "Built-in Microphone"}));

    // Not data, data that is no archive, an archive of something else: all absent, so the older
    // scheme's keys are read and removed and the learned key is written anew.
    const std::vector<foundation::PropertyValue> damaged = {
        foundation::PropertyValue("text"),
        foundation::PropertyValue(foundation::dataFromString("\x01garbage")),
        foundation::PropertyValue(foundation::KeyedArchiver::archivedData(foundation::IndexSet())),
    };
    for (const auto& value : damaged) {
        defaults->set(value, Keys::PreviousCamerasBySelection);
        // The older keys are written again on each pass, because the manager removes them when it
        // takes them over.
        defaults->set(foundation::PropertyValue(foundation::KeyedArchiver::archivedData(
                          clientcore::AVDeviceList{Hardware::make("a", DeviceType::camera, false),
                                                   Hardware::make("b", DeviceType::camera, false)})),
                      Keys::SelectedCameras);
        defaults->set(foundation::PropertyValue(foundation::KeyedArchiver::archivedData(
                          clientcore::AVDeviceList{Hardware::make("b", DeviceType::camera, false),
                                                   Hardware::make("c", DeviceType::camera, false)})),
                      Keys::PreferredCameras);
        auto manager = make();
        // The preferred cameras b and c come first, then the selected ones not there yet, which of
        // a and b is a alone. The two b devices are separate objects with equal ids and are listed
        // once.
        EXPECT_EQ(names(manager->prioritizedCameras()->value()), (std::vector<std::string>{"b", "c", "a"}));
        EXPECT_EQ(stored(Keys::PreviousCamerasBySelection), (std::vector<std::string>{"b", "c", "a"}));
        EXPECT_FALSE(defaults->object(Keys::SelectedCameras));
        EXPECT_FALSE(defaults->object(Keys::PreferredCameras));
    }
}

TEST_F(DevicePolicy, RemovingAndReorderingFollowTheLinkedHeadset)
{
    present(DeviceType::microphone, {hw.builtInMicrophone, hw.headsetMicrophone});
    present(DeviceType::speaker, {hw.builtInSpeaker, hw.headsetSpeaker});
    for (bool linked : {true, false}) {
        defaults = freshDefaults();
        // Linked, removing the headset's microphone takes its speaker out of the other list too;
        // unlinked, the speaker stays. The last check therefore compares emptiness with linked
        // itself.
        defaults->set(foundation::PropertyValue(linked), app::UserDefaultsKeys::LinkMicrophoneAndSpeaker);
        auto manager = make();
        manager->deviceWasSelected(hw.headsetMicrophone, DeviceType::microphone);
        manager->deviceWasSelected(hw.headsetSpeaker, DeviceType::speaker);
        manager->removeFromPriorityList(hw.headsetMicrophone, DeviceType::microphone);
        EXPECT_TRUE(manager->prioritizedMicrophones()->value().empty());
        EXPECT_EQ(manager->prioritizedSpeakers()->value().empty(), linked);
    }

    // The loop's last pass left linking off in this store. Moving the headset ahead of the speaker
    // in use switches the speaker to it and selects no microphone.
    devices->speaker->setValue(hw.builtInSpeaker);
    devices->selections.clear();
    make()->reOrderDeviceList({hw.headsetSpeaker, hw.builtInSpeaker}, DeviceType::speaker);
    EXPECT_EQ(devices->selections, (std::vector<std::string>{"speaker Headset"})) << "linking is off";

    // With linking on, the same reordering selects the speaker first and then the headset's
    // microphone. The built-in speaker is set again beforehand, so that there is something to
    // switch from.
    defaults->set(foundation::PropertyValue(true), app::UserDefaultsKeys::LinkMicrophoneAndSpeaker);
    devices->speaker->setValue(hw.builtInSpeaker);
    devices->selections.clear();
    make()->reOrderDeviceList({hw.headsetSpeaker, hw.builtInSpeaker}, DeviceType::speaker);
    EXPECT_EQ(devices->selections, (std::vector<std::string>{"speaker Headset", "microphone Headset"}));

    devices->speaker->setValue(nullptr);
    devices->selections.clear();
    make()->reOrderDeviceList({hw.builtInSpeaker, hw.headsetSpeaker}, DeviceType::speaker);
    EXPECT_TRUE(devices->selections.empty()) << "nothing selected: nothing to switch";
}

TEST_F(DevicePolicy, ConfigurationFileSeedsEveryType)
{
    auto manager = make();
    manager->loadFromConfigFile({"Cam"}, {"Mic"}, {"Spk"});
    EXPECT_EQ(names(manager->prioritizedCameras()->value()), std::vector<std::string>{"Cam"});
    EXPECT_EQ(names(manager->prioritizedMicrophones()->value()), std::vector<std::string>{"Mic"});
    EXPECT_EQ(names(manager->prioritizedSpeakers()->value()), std::vector<std::string>{"Spk"});
    // An empty list and not the marker for a missing key: the key exists, but the camera from the
    // file was not written to it.
    EXPECT_EQ(stored(Keys::PreviousCamerasBySelection), std::vector<std::string>{}) << "never stored";
}

} // namespace
