/*
 * Replaces the capture layer and the preview managers' collaborators with recorders, so that
 * previews can be tested without hardware. The factory fake creates a recording session and writes
 * layers, connections and input removals into that session's call list, beside the configuration,
 * start and stop calls, so one list shows the order of them all. The session is locked because the
 * managers' queues write to it while a test reads; the other fakes take no lock. Device matching
 * and volume conversion are passed on to the application's own functions.
 */
#pragma once

#include "app/devices/AvFoundationFactory.h"
#include "app/devices/CameraPreviewManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/LinkMicrophoneAndSpeakerDeviceManager.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/QuietDevicePreviews.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace previewtest {

// For a microphone to be matched, both identifier and name must equal those given to
// addMicrophone.
inline std::shared_ptr<clientcore::AVDevice> device(const std::string& identifier, const std::string& name,
                                                    clientcore::DeviceType type, bool blacklisted = false)
{
    auto made = std::make_shared<clientcore::AVDevice>(identifier, name, "Test");
    made->setDeviceType(type);
    made->setIsBlacklisted(blacklisted);
    return made;
}

// A session that only records what it is asked; start and stop arrive on the managers' queues.
class RecordingSession final : public app::PreviewCaptureSession {
public:
    // Each preset is accepted, so the manager's choice shows up in the call list.
    bool canSetSessionPreset(media::SessionPreset) const override { return true; }
    void setSessionPreset(media::SessionPreset preset) override
    {
        record(std::string("preset ") + std::string(rawValue(preset)));
    }
    void beginConfiguration() override { record("begin"); }
    void commitConfiguration() override { record("commit"); }
    bool isRunning() const override
    {
        std::lock_guard lock(_mutex);
        return _running;
    }
    void startRunning() override
    {
        std::lock_guard lock(_mutex);
        _running = true;
        // Appended directly because record() would lock the same mutex again, and std::mutex is
        // not recursive.
        _calls.push_back("start");
    }
    void stopRunning() override
    {
        // A unique_lock lets the wait give up the mutex, so a test can still read the session or
        // call holdStops while a stop is held back.
        std::unique_lock lock(_mutex);
        // Returns at once if stops are not held. The condition is checked again after each
        // wake-up, so neither a spurious one nor holdStops(true) lets the stop through.
        _released.wait(lock, [this] { return !_holdStops; });
        _running = false;
        _calls.push_back("stop");
    }
    // Stops wait on their queue until released.
    void holdStops(bool hold)
    {
        {
            std::lock_guard lock(_mutex);
            _holdStops = hold;
        }
        // Notified after the lock is released, so that a woken stop does not run straight into a
        // held mutex.
        _released.notify_all();
    }
    std::shared_ptr<media::CaptureSession> platformSession() const override { return nullptr; }

    void record(std::string call)
    {
        std::lock_guard lock(_mutex);
        _calls.push_back(std::move(call));
    }
    std::vector<std::string> calls() const
    {
        std::lock_guard lock(_mutex);
        // Returns a copy, so a test can walk through the calls while a queue adds more.
        return _calls;
    }
    void clear()
    {
        std::lock_guard lock(_mutex);
        _calls.clear();
    }

private:
    // Guards the three fields below the condition variable; mutable so that the const readers can
    // lock it.
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _holdStops = false;
    bool _running = false;
    std::vector<std::string> _calls;
};

// The capture layer as a list of present devices; inputs and connections are recorded on the session.
class FakeAvFoundation final : public app::AvFoundationFactoryProtocol {
public:
    // Holds the newest session only, so a test has to take it before another manager is created
    // from this factory.
    std::shared_ptr<RecordingSession> lastSession;
    std::vector<std::shared_ptr<media::CaptureDevice>> cameras;
    std::vector<std::shared_ptr<media::CaptureDevice>> microphones;
    // dB per microphone unique ID; a missing one has no channels.
    std::map<std::string, std::vector<float>> channels;
    // Tells calculateVolumeLevel which microphone a connection belongs to, since the fake
    // connections are created without ports. The address is the key, and an entry is overwritten
    // if a later connection gets the same address.
    std::map<const media::CaptureConnection*, std::string> connectionOwners;

    static media::DeviceDescription description(const std::string& uniqueID, const std::string& name)
    {
        media::DeviceDescription made;
        made.uniqueID = uniqueID;
        made.localizedName = name;
        return made;
    }
    void addCamera(const std::string& uniqueID, const std::string& name)
    {
        cameras.push_back(std::make_shared<media::CaptureDevice>(description(uniqueID, name),
                                                                 media::MediaType::video, nullptr));
    }
    void addMicrophone(const std::string& uniqueID, const std::string& name)
    {
        microphones.push_back(std::make_shared<media::CaptureDevice>(description(uniqueID, name),
                                                                     media::MediaType::audio, nullptr));
    }

    std::shared_ptr<app::PreviewCaptureSession> createCaptureSession() override
    {
        lastSession = std::make_shared<RecordingSession>();
        return lastSession;
    }
    std::shared_ptr<media::CaptureVideoPreviewLayer>
    createVideoPreviewLayer(const std::shared_ptr<media::CaptureDevice>& device,
                            const std::shared_ptr<app::PreviewCaptureSession>& session) override
    {
        // Without a device there is no layer and no entry in the call list, so an unmatched camera
        // leaves no trace there.
        if (!device)
            return nullptr;
        // The cast relies on the session coming from createCaptureSession, which makes nothing but
        // RecordingSession.
        static_cast<RecordingSession&>(*session).record("preview " + device->uniqueID());
        return media::CaptureVideoPreviewLayer::makeWithSessionWithNoConnection(nullptr);
    }
    void removeAllInputs(const std::shared_ptr<app::PreviewCaptureSession>& session) override
    {
        static_cast<RecordingSession&>(*session).record("removeAllInputs");
        // Gives up the session's share of the connections, so they go away unless a manager still
        // holds them.
        _connections.clear();
    }
    std::vector<std::shared_ptr<media::CaptureDevice>> devicesWithMediaType(media::MediaType type) override
    {
        // Any type other than video gets the microphones.
        return type == media::MediaType::video ? cameras : microphones;
    }
    std::shared_ptr<media::CaptureDevice>
    getAudioCaptureDevice(const std::shared_ptr<clientcore::AVDevice>& device) override
    {
        // Uses the application's matching function, so a test of the lookup exercises the real
        // rule and not a copy of it.
        return device ? app::matchingCaptureDevice(microphones, *device) : nullptr;
    }
    std::shared_ptr<media::CaptureConnection> addDeviceToCaptureSessionWithExplicitConnection(
        const std::shared_ptr<media::CaptureDevice>& device,
        const std::shared_ptr<app::PreviewCaptureSession>& session) override
    {
        // The device must not be null here, unlike in createVideoPreviewLayer.
        static_cast<RecordingSession&>(*session).record("connect " + device->uniqueID());
        auto connection =
            media::CaptureConnection::create(std::vector<std::shared_ptr<media::CaptureInputPort>>{},
                                             std::make_shared<media::CaptureAudioDataOutput>());
        connectionOwners[connection.get()] = device->uniqueID();
        _connections.push_back(connection); // the session holds its connections
        return connection;
    }
    app::VolumeLevel calculateVolumeLevel(const media::CaptureConnection& connection) override
    {
        std::vector<media::AudioChannel> readings;
        // operator[] adds an empty entry for an unknown key, so a connection or microphone without
        // levels yields no readings, which the conversion turns into silence. With {-10} for a
        // microphone, the loop makes one reading with both values at -10.
        for (float db : channels[connectionOwners[&connection]])
            readings.push_back({db, db});
        return app::AvFoundationFactory::volumeLevel(readings);
    }

private:
    // Keeps the connections alive until removeAllInputs, so their addresses stay distinct as keys
    // of connectionOwners.
    std::vector<std::shared_ptr<media::CaptureConnection>> _connections;
};

class RecordingSpeakerPreviews final : public app::SpeakerPreviewManagerProtocol {
public:
    std::vector<std::string> played;
    void playTestSound(const std::shared_ptr<clientcore::AVDevice>& speaker) override
    {
        // The speaker must not be null; its identifier is enough to tell which one was played.
        played.push_back(speaker->identifier());
    }
};

// The two gates answer from plain switches and share one refusal counter, so a test sees how many
// requests were refused but not by which gate.
class FakeDeviceSelectionUIManager final : public app::DeviceSelectionUIManagerProtocol {
public:
    bool cameraGranted = true;
    bool microphoneGranted = true;
    std::shared_ptr<talvo::StoredProperty<bool>> open = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::vector<bool> openCalls;
    int gateRefusals = 0;

    std::shared_ptr<const talvo::Property<bool>> isDeviceSelectionParentContainerOpen() const override
    {
        return open;
    }
    const app::DeviceSelectionUIManagerEvents& events() const override { return _events; }
    void setIsDeviceSelectionParentContainerOpen(bool value) override
    {
        // Each request is noted even if it changes nothing: opening twice gives {true, true} while
        // the property simply stays true.
        openCalls.push_back(value);
        open->setValue(value);
    }
    bool isMicroPhonePreviewActive() override
    {
        // Counts on each refused call, so asking twice without access adds two.
        gateRefusals += microphoneGranted ? 0 : 1;
        return microphoneGranted;
    }
    bool onInMeetingCameraDropdownClicked() override
    {
        gateRefusals += cameraGranted ? 0 : 1;
        return cameraGranted;
    }

private:
    app::DeviceSelectionUIManagerEvents _events;
};

// Both directions write to one list, so a test sees their order as well as their devices, for
// example "speaker for mic-a".
class RecordingLinkManager final : public app::LinkMicrophoneAndSpeakerDeviceManagerProtocol {
public:
    std::vector<std::string> calls;
    std::shared_ptr<const talvo::Property<bool>> microphoneAndSpeakersLinked() const override
    {
        return _linked;
    }
    void
    conditionallySelectPairedSpeakerDevice(const std::shared_ptr<clientcore::AVDevice>& microphone) override
    {
        calls.push_back("speaker for " + microphone->identifier());
    }
    void
    conditionallySelectPairedMicrophoneDevice(const std::shared_ptr<clientcore::AVDevice>& speaker) override
    {
        calls.push_back("microphone for " + speaker->identifier());
    }
    // Ignored, so the devices stay linked for the whole test.
    void setMicrophoneAndSpeakersLinked(bool) override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _linked =
        std::make_shared<talvo::StoredProperty<bool>>(true);
};

} // namespace previewtest
