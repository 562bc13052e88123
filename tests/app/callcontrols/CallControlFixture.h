/*
 * Puts a test into a running meeting and hands it the levers to steer the call controls. The
 * constructor only installs a hook on the delegate. When the hook is given a container, it
 * registers the call controls' services and then the fakes those services look up. join() enters
 * the meeting and keeps its container, from which tests resolve services or build a model or view.
 * Tests then change the shared fakes and read back the clicks, flow calls and analytics events
 * recorded in them.
 */
#pragma once

#include "app/callcontrols/CallControlsRegistrations.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "tests/app/callcontrols/CallControlFakes.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/clientcore/CoreFixture.h"

namespace callcontrolstest {

// The states of the microphone and camera controls, set by the test.
class SettableMuteControls final : public app::MuteControlUIManagerProtocol {
public:
    // Each flag starts in the state of a working microphone and camera, so a test sets just the
    // flags it is about. The getters below return these same objects, so a setValue in a test
    // reaches whoever observes them.
    Flag audioEnabled = stored(true), videoEnabled = stored(true), audioPseudo = stored(false),
         videoPseudo = stored(false), audioAlwaysMuted = stored(false), cameraAlwaysMuted = stored(false),
         audioNotAuthorized = stored(false), videoNotAuthorized = stored(false), noMicrophone = stored(false),
         levelEnabled = stored(true), pairedDisconnected = stored(false);
    int audioClicks = 0, videoClicks = 0;
    ReadFlag audioControlEnabled() const override { return audioEnabled; }
    ReadFlag videoControlEnabled() const override { return videoEnabled; }
    ReadFlag audioControlPseudoDisabled() const override { return audioPseudo; }
    ReadFlag videoControlPseudoDisabled() const override { return videoPseudo; }
    ReadFlag audioControlAlwaysShowsMuted() const override { return audioAlwaysMuted; }
    ReadFlag cameraControlAlwaysShowsMuted() const override { return cameraAlwaysMuted; }
    ReadFlag audioControlNotAuthorized() const override { return audioNotAuthorized; }
    ReadFlag videoControlNotAuthorized() const override { return videoNotAuthorized; }
    ReadFlag hasNoAvailableAudioDevices() const override { return noMicrophone; }
    void audioControlClicked() override { ++audioClicks; }
    void videoControlClicked() override { ++videoClicks; }
    ReadFlag audioMicLevelEnabled() const override { return levelEnabled; }
    ReadFlag hasDisconnectedPairedAudio() const override { return pairedDisconnected; }
};

// A meeting of the default world whose container holds the call controls' services over the real
// meeting core, with the join flow, share flow, leaving and mute-control states as settable fakes.
class CallControlFixture : public clientcoretest::CoreFixture {
protected:
    CallControlFixture()
    {
        // The hook reads the members when it runs, not when it is installed. The factories copy
        // the shared pointers, so giving a member a new object after the join would not change
        // what the container hands out.
        delegate->onConfigure = [this](const std::shared_ptr<basecore::Container>& container) {
            app::registerCallControlsMeetingServices(*container);
            container->registerService<basecore::UserDefaultsProtocol>(
                [defaults = defaults](basecore::Resolver&) { return defaults; });
            container->registerService<basecore::Analytics>(
                [analytics = analytics](basecore::Resolver&) { return analytics; });
            container->registerService<app::ApplicationStateProtocol>(
                [](basecore::Resolver&) { return std::make_shared<apptest::FakeApplicationState>(); });
            hints = apptest::registerHintServices(*container, defaults);
            container->registerService<app::MuteControlUIManagerProtocol>(
                [controls = muteControls](basecore::Resolver&) { return controls; });
            // The null pointer argument serves only to let the compiler deduce Interface; it is
            // never dereferenced. Both interfaces added this way resolve to the one FakeFlows
            // object, so join and leave calls land in the same list, in order.
            auto add = [&]<typename Interface>(Interface*) {
                container->registerService<Interface>([fake = flows](basecore::Resolver&) {
                    return std::static_pointer_cast<Interface>(fake);
                });
            };
            add(static_cast<app::JoinFlowUIManagerProtocol*>(nullptr));
            container->registerService<app::ContentShareUIManagerProtocol>(
                [share = flows->contentShare](basecore::Resolver&) { return share; });
            add(static_cast<app::LeaveMeetingUIManagerProtocol*>(nullptr));
        };
    }

    bool join(const std::string& meetingID = "100200300")
    {
        // On failure the container member keeps its earlier value, null in a new fixture. Tests
        // wrap the call in ASSERT_TRUE because what follows dereferences it.
        if (!joinAndWait(information(meetingID)))
            return false;
        container = joinManager->currentMeetingContainer();
        return container != nullptr;
    }

    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<SettableMuteControls> muteControls = std::make_shared<SettableMuteControls>();
    std::shared_ptr<FakeFlows> flows = std::make_shared<FakeFlows>();
    std::shared_ptr<basecore::Container> container;
    // Null until the hook has run, which is when the hint services are registered.
    std::shared_ptr<app::FTUEManager> hints;
};

} // namespace callcontrolstest
