#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <gtest/gtest.h>

using namespace clientcore;

namespace {

using Streams = std::shared_ptr<const MediaStreamsEnabled>;
using StreamsProperty = talvo::StoredProperty<Streams>;

std::shared_ptr<StreamsProperty> streams(bool sendAudio, bool receiveAudio, bool sendVideo, bool receiveVideo)
{
    return std::make_shared<StreamsProperty>(
        MediaStreamsEnabled::initWithSendAudio(sendAudio, receiveAudio, sendVideo, receiveVideo));
}

std::vector<bool> applied(const StreamEnablementManager& manager)
{
    const auto& value = manager.appliedStreams();
    return {value->sendAudio, value->receiveAudio, value->sendVideo, value->receiveVideo};
}

} // namespace

// A stream flows while every registered property allows it; an unregistered property no longer
// counts, and its changes are no longer followed, while the others' still are.
TEST(StreamEnablementManager, EveryRegisteredPropertyGatesTheStreamsUntilItIsUnregistered)
{
    StreamEnablementManager manager;
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, true, true, true}));

    auto noAudioSend = streams(false, true, true, true);
    auto noVideoSend = streams(true, true, false, true);
    auto everything = streams(true, true, true, true);
    manager.registerMediaStreamsEnabled(noAudioSend);
    manager.registerMediaStreamsEnabled(noVideoSend);
    manager.registerMediaStreamsEnabled(everything);
    manager.registerMediaStreamsEnabled(nullptr);
    EXPECT_EQ(applied(manager), (std::vector<bool>{false, true, false, true}));

    everything->setValue(MediaStreamsEnabled::initWithSendAudio(true, false, true, true));
    EXPECT_EQ(applied(manager), (std::vector<bool>{false, false, false, true}));

    // The first of three goes: the ones registered after it keep being followed.
    manager.unregisterMediaStreamsEnabled(noAudioSend);
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(noAudioSend->subscriberCount(), 0u);
    noAudioSend->setValue(MediaStreamsEnabled::initWithSendAudio(false, false, false, false));
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, false, false, true}));
    noVideoSend->setValue(MediaStreamsEnabled::initWithSendAudio(true, true, true, false));
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, false, true, false}));
    everything->setValue(MediaStreamsEnabled::initWithSendAudio(true, true, true, true));
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, true, true, false}));

    manager.unregisterMediaStreamsEnabled(noAudioSend); // no longer registered: nothing changes
    EXPECT_EQ(applied(manager), (std::vector<bool>{true, true, true, false}));
}

TEST(StreamEnablementManager, AManagerThatGoesStopsFollowingItsProperties)
{
    auto property = streams(false, false, false, false);
    {
        StreamEnablementManager manager;
        manager.registerMediaStreamsEnabled(property);
        EXPECT_EQ(property->subscriberCount(), 1u);
    }
    EXPECT_EQ(property->subscriberCount(), 0u);
    // The manager's closure would touch freed memory here if it were still subscribed.
    property->setValue(MediaStreamsEnabled::initWithSendAudio(true, true, true, true));
}
