/*
 * Checks that selecting one half of a paired headset brings in the other half while linking is on,
 * and that the on/off choice is kept in the defaults store. The fake device manager's selection
 * log shows what the link manager selected by itself, so it is cleared between steps.
 */
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"

#include "DevicesFakes.h"
#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

using clientcore::DeviceType;

// The counter gives each call in a run its own suite. Suites can persist between runs, so the
// domain is emptied first; a leftover "off" would break the test of the initial value.
std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static int counter = 0;
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.linktest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

TEST(LinkedHeadset, TheOtherHalfFollowsWhileLinkingIsOn)
{
    auto headsetMicrophone = devicestest::device("Headset", DeviceType::microphone);
    auto headsetSpeaker = devicestest::device("Headset", DeviceType::speaker);
    auto builtInSpeaker = devicestest::device("Built-in", DeviceType::speaker);
    auto plainMicrophone = devicestest::device("USB", DeviceType::microphone);
    headsetMicrophone->setPairedDevice(headsetSpeaker);
    headsetSpeaker->setPairedDevice(headsetMicrophone);

    auto defaults = freshDefaults();
    auto devices = std::make_shared<devicestest::FakeDeviceManager>();
    devices->microphone->setValue(headsetMicrophone);
    devices->speaker->setValue(builtInSpeaker);
    app::LinkMicrophoneAndSpeakerDeviceManager manager(devices, defaults);
    EXPECT_TRUE(manager.microphoneAndSpeakersLinked()->value());
    EXPECT_TRUE(defaults->boolForKey(app::UserDefaultsKeys::LinkMicrophoneAndSpeaker));
    // At start the speaker has no pair, so the headset's microphone brings its speaker.
    EXPECT_EQ(devices->selections, std::vector<std::string>{"speaker Headset"});

    devices->selections.clear();
    // The plain microphone has no pair and adds nothing. The headset speaker selects its
    // microphone, and this is logged even though that microphone is already the selected one.
    manager.conditionallySelectPairedSpeakerDevice(plainMicrophone);
    manager.conditionallySelectPairedMicrophoneDevice(headsetSpeaker);
    EXPECT_EQ(devices->selections, std::vector<std::string>{"microphone Headset"});

    devices->selections.clear();
    manager.setMicrophoneAndSpeakersLinked(false);
    manager.conditionallySelectPairedSpeakerDevice(headsetMicrophone);
    EXPECT_TRUE(devices->selections.empty());
    EXPECT_FALSE(defaults->boolForKey(app::UserDefaultsKeys::LinkMicrophoneAndSpeaker));

    // A stored "off" stays off at the next start.
    app::LinkMicrophoneAndSpeakerDeviceManager again(devices, defaults);
    EXPECT_FALSE(again.microphoneAndSpeakersLinked()->value());
    EXPECT_TRUE(devices->selections.empty());
    headsetSpeaker->setPairedDevice(nullptr);
}

} // namespace
