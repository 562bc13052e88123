/*
 * Sets up a client core on a simulated service and a test clock, so meeting joins run without
 * waiting in real time. The constructor builds the service from the default world, hands it to the
 * core, then registers a recording delegate with the core's join manager. Tests build join details
 * with information(), pass them to joinAndWait() and look up services in the current meeting's
 * container.
 */
#pragma once

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/MeetingJoinManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "frameworks/talvo/Property.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace clientcoretest {

// Records the container it is handed and what could be resolved from it at that moment.
class RecordingDelegate final : public clientcore::MeetingContainerDelegate {
public:
    // Records the container before calling the hook, so a hook that inspects the list already
    // finds its own container there.
    void configureMeetingContainer(const std::shared_ptr<basecore::Container>& container) override
    {
        containers.push_back(container);
        if (onConfigure)
            onConfigure(container);
    }
    // Weak pointers, so that recording a container does not keep it alive and a test can see when
    // it is released.
    std::vector<std::weak_ptr<basecore::Container>> containers;
    std::function<void(const std::shared_ptr<basecore::Container>&)> onConfigure;
};

// A client over the default world, on a test clock.
class CoreFixture : public testing::Test {
protected:
    CoreFixture()
    {
        auto world = simservice::WorldLoader::loadFromFile(*simservice::WorldLoader::defaultWorldPath(),
                                                           foundation::wallClockNow());
        EXPECT_TRUE(world.ok()) << world.error;
        service = simservice::SimService::create(std::move(*world.world));
        clientcore::ApplicationComponents components;
        components.service = service;
        components.replyToTermination = [this](bool terminate) { terminationReplies.push_back(terminate); };
        core = clientcore::ClientCore::create(std::move(components), true);
        joinManager = core->meetingJoinManager();
        delegate = std::make_shared<RecordingDelegate>();
        joinManager->setMeetingContainerDelegate(delegate);
    }

    static clientcore::JoinInformation information(std::string meetingID,
                                                   std::optional<std::string> passcode = {})
    {
        clientcore::JoinInformation info;
        info.meetingID = std::move(meetingID);
        info.passcode = std::move(passcode);
        info.name = "Tess Tester";
        info.clientJoinMode = clientcore::ClientJoinMode::computer;
        info.source = clientcore::MeetingStartSource::meetingID();
        return info;
    }

    // Joins and steps the clock past the answer; returns whether the completion ran.
    bool joinAndWait(clientcore::JoinInformation info)
    {
        bool completed = false;
        joinManager->join(std::move(info), [&completed] { completed = true; });
        // The cast drops any fraction of a millisecond and the added 1 steps past the answer: a
        // delay of 0.25 advances the clock by 251.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
        return completed;
    }

    // Gives null when there is no current meeting container, so a test can call it before a join
    // or after a meeting ends.
    template <typename Service> std::shared_ptr<Service> meetingService()
    {
        auto container = joinManager->currentMeetingContainer();
        return container ? container->resolve<Service>() : nullptr;
    }

    // Declared first, so the clock exists before the constructor body creates the service and
    // core, and is destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<clientcore::ClientCore> core;
    std::shared_ptr<clientcore::MeetingJoinManager> joinManager;
    std::shared_ptr<RecordingDelegate> delegate;
    std::vector<bool> terminationReplies;
};

} // namespace clientcoretest
