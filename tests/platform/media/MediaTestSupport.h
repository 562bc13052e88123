/*
 * Gives the media tests a common footing: a fixture around the shared device monitor, builders for
 * simulated device descriptions, a wait for results that come from other threads, and a colour
 * comparison. The builders only fill in a description; a test may change it before handing it to
 * SimulatedDevices::add, which puts it in the set.
 */
#pragma once

#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/Color.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/SimulatedDevices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace media::test {

// Each channel is compared by itself and alpha is left out. The default of 0.06 allows about 15
// steps of 255.
inline bool nearColor(const kit::Color& a, const kit::Color& b, double tolerance = 0.06)
{
    return std::abs(a.redComponent() - b.redComponent()) <= tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) <= tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) <= tolerance;
}

// A monitor of simulated devices only, emptied before and after each test.
class SimulatedMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before the start, so that the monitor does not begin with an earlier test's
        // devices.
        SimulatedDevices::removeAll();
        ASSERT_TRUE(DeviceMonitor::shared()->start({.realDevices = false}));
    }
    void TearDown() override
    {
        SimulatedDevices::removeAll();
        // Work still waiting on the main queue runs here and not during the next test.
        clock.runUntilIdle();
    }

    // Waits in real time, running the main queue, until `done` holds.
    bool eventually(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        // Media threads change state without posting to the main queue, so look again every 20 ms.
        auto deadline = std::chrono::steady_clock::now() + timeout;
        // A pass ends after 20 ms or as soon as the condition holds, so the timeout can be overrun
        // by about one pass.
        while (!done() && std::chrono::steady_clock::now() < deadline)
            clock.runUntil(done, std::chrono::milliseconds(20));
        // Asked once more, so a condition that came true during the last pass still counts.
        return done();
    }

    static SimulatedDeviceDescription camera(std::string id, std::string pattern = "smpte")
    {
        SimulatedDeviceDescription description;
        description.kind = SimulatedDeviceDescription::Kind::camera;
        description.uniqueID = id;
        description.name = "Camera " + id;
        description.pattern = std::move(pattern);
        description.writeName = false;
        return description;
    }
    static SimulatedDeviceDescription microphone(std::string id, std::optional<double> level,
                                                 int channels = 1)
    {
        SimulatedDeviceDescription description;
        description.kind = SimulatedDeviceDescription::Kind::microphone;
        description.uniqueID = id;
        description.name = "Microphone " + id;
        description.levelDBFS = level;
        description.channels = channels;
        return description;
    }
    static SimulatedDeviceDescription speaker(std::string id)
    {
        SimulatedDeviceDescription description;
        description.kind = SimulatedDeviceDescription::Kind::speaker;
        description.uniqueID = id;
        description.name = "Speaker " + id;
        return description;
    }

    foundation::TestClock clock;
};

} // namespace media::test
