/*
 * Sets up a ContentShareUIManager over the clientcore managers for sharing, call and window list,
 * with fakes for its other surroundings. Test and manager hold the same objects, so a test changes
 * a condition or reads an effect on the fixture's members while the manager runs. SetUp() has to
 * come before make(), because the defaults do not exist until then. The order of the data members
 * matters, as some initialisers call back into members declared above them.
 */
#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "app/share/Flow/AudioCapturerManager.h"
#include "app/share/Flow/ContentShareUIManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace shareflowtest {

// Takes the type from the start value: stored(false) gives a StoredProperty<bool>.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The capturer: its replies wait in `pending` until the test gives them.
class FakeCapturer final : public app::AudioCapturerManagerProtocol {
public:
    // The test writes it here, while the manager sees the same object as a read-only property.
    std::shared_ptr<talvo::StoredProperty<bool>> installed = stored(false);
    std::vector<std::string> calls;
    // Kept in the order of the requests; answer() takes them from the front.
    std::vector<Reply> pending;

    std::shared_ptr<const talvo::Property<bool>> audioCapturerInstalled() const override { return installed; }
    void installAudioCapturer(Reply reply) override
    {
        calls.push_back("install");
        pending.push_back(std::move(reply));
    }
    // Records the request whether or not `installed` is set, so the choice between installing and
    // updating is left to the manager under test.
    void updateAudioCapturerIfNecessary(Reply completion) override
    {
        calls.push_back("update");
        pending.push_back(std::move(completion));
    }
    void answer(app::AudioDriverInstallationStatus status)
    {
        // A failed ASSERT leaves this method but not the test, which goes on with the failure
        // recorded.
        ASSERT_FALSE(pending.empty());
        // Taken out of the list before it is called, so a reply that makes a new request can add
        // to `pending` without disturbing this one.
        auto reply = std::move(pending.front());
        pending.erase(pending.begin());
        reply(status);
    }
};

// The helper answers every restart with `restartSucceeds`, at once, as from its own thread.
class FakeHelper final : public app::PrivilegedHelperXPCClientProtocol {
public:
    bool restartSucceeds = true;
    int restarts = 0;
    // Driver requests go through FakeCapturer in these tests, so the two driver methods here do
    // nothing and leave their replies uncalled.
    void installAudioDriver(const std::filesystem::path&, InstallationReply) override {}
    void updateAudioDriver(const std::filesystem::path&, InstallationReply) override {}
    void restartCoreAudio(std::function<void(bool)> reply) override
    {
        // Counted before the reply, which runs inside this call, so code started by the reply
        // already sees the new number.
        ++restarts;
        reply(restartSucceeds);
    }
};

class ShareFlowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new number for each call gives each test a suite of its own: the first ends in 1, the
        // next in 2.
        defaults =
            basecore::DefaultsStore::forSuite("com.corvananet.Zelk.sharetest" + std::to_string(++counter()));
        // The numbers begin again with each run of the program, so a suite of the same name may
        // still hold values from an earlier run.
        defaults->removePersistentDomain(defaults->userDefaults()->suiteName());
    }

    // Can be called repeatedly. The managers then share the same core, fakes and defaults, and a
    // share started under one is still running for the next.
    std::shared_ptr<app::ContentShareUIManager> make()
    {
        app::ContentShareUIManager::Services services;
        services.contentShareManager = core;
        services.meetingSession = session;
        services.callConnectionManager = call;
        services.shareableWindowListManager = windowList;
        services.applicationState = appState;
        services.analytics = analytics;
        services.contentReceiveManager = receive;
        services.audioCapturerManager = capturer;
        services.privilegedHelperXPCClient = helper;
        services.defaults = defaults;
        return app::ContentShareUIManager::create(std::move(services));
    }

    // A meeting that allows sharing the screen and the computer's sound.
    static std::shared_ptr<apptest::FakeMeetingSession> sharingSession()
    {
        // A new object for each call, so a test can switch a feature off without affecting another
        // test.
        auto session = std::make_shared<apptest::FakeMeetingSession>();
        session->id = "100200300";
        session->meetingFeatures = {.contentSharing = true, .audioSharing = true};
        return session;
    }

    // This program's own process, in front.
    static std::shared_ptr<apptest::FakeApplicationState> ownProcess()
    {
        auto state = apptest::activeApplicationState();
        // Different from the default process id 77 in the flow tests' program(), which makes those
        // programs foreign ones.
        state->processID = 4242;
        return state;
    }

    static std::atomic<int>& counter()
    {
        // A static inside the function is created at first use and shared by all fixtures in the
        // process, which keeps the numbers unique.
        static std::atomic<int> value{0};
        return value;
    }

    // Declared first, so it exists before the objects below are made and outlives them.
    foundation::TestClock clock;
    bool audioDeviceFound = true;
    // The callback reads audioDeviceFound at the time of the call, so a test can still change it
    // after the fixture is built.
    std::shared_ptr<clientcore::ContentShareManager> core =
        std::make_shared<clientcore::ContentShareManager>(true, [this] { return audioDeviceFound; });
    std::shared_ptr<apptest::FakeMeetingSession> session = sharingSession();
    std::shared_ptr<clientcore::CallConnectionManager> call =
        std::make_shared<clientcore::CallConnectionManager>();
    // Must stay above windowList. Creating the list already refreshes once, and an initialiser
    // running after that would set the count back to 0.
    int refreshes = 0;
    std::shared_ptr<clientcore::ShareableWindowListManager> windowList =
        std::make_shared<clientcore::ShareableWindowListManager>([this] {
            // Reports no programs at all; the flow tests hand their own programs and windows
            // directly to the manager.
            ++refreshes;
            return std::vector<std::shared_ptr<clientcore::ShareableApp>>{};
        });
    std::shared_ptr<apptest::FakeApplicationState> appState = ownProcess();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<apptest::FakeContentReceiveManager> receive =
        std::make_shared<apptest::FakeContentReceiveManager>();
    std::shared_ptr<FakeCapturer> capturer = std::make_shared<FakeCapturer>();
    std::shared_ptr<FakeHelper> helper = std::make_shared<FakeHelper>();
    // Null until SetUp() fills it.
    std::shared_ptr<basecore::DefaultsStore> defaults;
};

} // namespace shareflowtest
