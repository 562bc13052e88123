#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/simservice/WorldDevices.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace media {
class CaptureConnection;
class CaptureSession;
} // namespace media

namespace clientcore {

class CaptureActivationManagerProtocol;
class PermissionManagerProtocol;
class VideoViewManagerWrapper;

// What the media layer says of a device, in the core's terms.
struct DeviceFacts {
    std::string identifier;
    std::string name;
    DeviceType type = DeviceType::camera;
    bool isDefault = false;
    bool isBuiltIn = false;
    bool isHeadset = false;
    bool isUSB = false;
    std::optional<std::string> pairedIdentifier;
    bool isSimulated = false;
};

// The core's devices for the media layer's: kinds and built-in types from the transport, the halves
// of a headset paired with each other, problem devices (by identifier) marked.
AVDeviceList makeCoreDevices(const std::vector<DeviceFacts>& facts, const std::set<std::string>& problems);

// The measured level of the selected microphone, on the scale the microphone icon reads: 0 is
// silence, 10 and more is full. Measured only while someone holds a `LevelInterest`.
class LocalMicrophoneLevel final {
public:
    static std::shared_ptr<const talvo::Property<int>> level();
    // While one lives, the selected microphone is measured.
    class Interest final {
    public:
        Interest();
        ~Interest();
        Interest(const Interest&) = delete;
        Interest& operator=(const Interest&) = delete;
    };
    static int interestCount();
    // dBFS to the icon's scale.
    static int levelForDecibels(double decibels);
    // Set by the feed, on the main thread.
    static void setLevel(int level);
};

// Feeds the core from the media layer: the world's simulated devices are plugged in and out at
// their times, the device monitor's lists become the device manager's and follow hot-plug, the
// selected microphone is measured for the level manager, and while capture is active the selected
// camera's 1280 x 720 pictures reach the own-video sinks (the self views, the camera-off still image).
// A device is opened only while the user has granted access to it: while the camera's or the
// microphone's access is undecided or refused, nothing is captured from it.
//
// The media engine starts off the main thread, once `scheduleStart` runs the work it is handed (the
// program hands it on to run after the main window's first frame, which shows no device). A machine
// without devices or sound server, or without a plugin, logs it and the lists stay empty.
class MediaDeviceFeed final : public std::enable_shared_from_this<MediaDeviceFeed> {
public:
    // The program turns the feed on; tests and other processes keep the core's fixed devices.
    static void enableForProcess();
    static bool isEnabledForProcess();

    static std::shared_ptr<MediaDeviceFeed>
    create(std::shared_ptr<AVDeviceManager> devices,
           std::shared_ptr<CaptureActivationManagerProtocol> capture,
           std::shared_ptr<VideoViewManagerWrapper> video,
           std::shared_ptr<PermissionManagerProtocol> permissions, simservice::DeviceSetup setup,
           const std::function<void(std::function<void()>)>& scheduleStart);
    ~MediaDeviceFeed();

    // Brings the device manager's lists in line with the monitor's now (main thread).
    void synchronize();

private:
    MediaDeviceFeed() = default;
    void start();
    void plugSimulatedDevices();
    void updateOwnVideo();
    void updateMicrophone();
    void pollLevel();

    std::shared_ptr<AVDeviceManager> _devices;
    std::shared_ptr<CaptureActivationManagerProtocol> _capture;
    std::shared_ptr<VideoViewManagerWrapper> _video;
    std::shared_ptr<PermissionManagerProtocol> _permissions;
    simservice::DeviceSetup _setup;
    std::set<std::string> _problems;
    int _observer = 0;
    bool _started = false;
    bool _monitorStarted = false;
    bool _polling = false; // a level poll is due
    std::shared_ptr<media::CaptureSession> _cameraSession;
    std::string _cameraID;
    std::string _cameraName;
    std::shared_ptr<media::CaptureSession> _microphoneSession;
    std::shared_ptr<media::CaptureConnection> _microphoneConnection;
    std::string _microphoneID;
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
