/*
 * Builds a working client core on a simulated service loaded with the default world, and joins
 * meetings on it under a test clock. The constructor does not install the object as the container
 * delegate. The owner must hold it in a shared pointer and pass it to joinManager before calling
 * join(), or the configure function is never run.
 */
#pragma once

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ClientCore.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/MeetingJoinManager.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace videotest {

// The meeting core over the default world on a test clock; `configure` fills each meeting container
// as the app's container factory does.
class MeetingCore final : public clientcore::MeetingContainerDelegate {
public:
    explicit MeetingCore(std::function<void(const std::shared_ptr<basecore::Container>&)> configure)
        : _configure(std::move(configure))
    {
        auto world = simservice::WorldLoader::loadFromFile(*simservice::WorldLoader::defaultWorldPath(),
                                                           foundation::wallClockNow());
        EXPECT_TRUE(world.ok()) << world.error;
        service = simservice::SimService::create(std::move(*world.world));
        clientcore::ApplicationComponents components;
        components.service = service;
        core = clientcore::ClientCore::create(std::move(components), false);
        joinManager = core->meetingJoinManager();
    }

    // Runs the caller's function on the container it is given; an empty function is allowed and
    // leaves the container as it came.
    void configureMeetingContainer(const std::shared_ptr<basecore::Container>& container) override
    {
        if (_configure)
            _configure(container);
    }

    // Joins and steps the clock past the service's answer; whether the join completed.
    bool join(foundation::TestClock& clock, std::string meetingID)
    {
        clientcore::JoinInformation info;
        info.meetingID = std::move(meetingID);
        info.name = "Tess Tester";
        info.clientJoinMode = clientcore::ClientJoinMode::computer;
        info.source = clientcore::MeetingStartSource::meetingID();
        bool completed = false;
        joinManager->join(std::move(info), [&completed] { completed = true; });
        // The delay is in seconds and the clock counts milliseconds. The cast cuts off any
        // fraction, and the extra millisecond makes up for it: 0.2504 s becomes 250 + 1 = 251,
        // just past the answer.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        clock.runUntilIdle();
        // False also covers a join whose callback has not come by this time, not only one that was
        // refused.
        return completed;
    }

    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<clientcore::ClientCore> core;
    std::shared_ptr<clientcore::MeetingJoinManager> joinManager;

private:
    std::function<void(const std::shared_ptr<basecore::Container>&)> _configure;
};

} // namespace videotest
