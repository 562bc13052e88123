#pragma once

#include "platform/media/CaptureDevice.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _GstDeviceProvider;
struct _GstDevice;
struct _GstBus;
struct _GstMessage;

namespace media {

// The process's devices, from GStreamer's device providers: the simulated devices always, and where
// real devices are on, the cameras (v4l2, PipeWire) and the sound server's microphones and outputs
// (PulseAudio, PipeWire), with hot-plug. A device listed by several providers is one entry, named by
// the first that listed it; a sound server's monitor sources are not microphones.
//
// Lists can be read from any thread. Observers run on the main queue after each change.
class DeviceMonitor final {
public:
    struct Options {
        bool realDevices = true;
    };

    static DeviceMonitor* shared();

    // Starts the engine if needed (waiting for it) and the providers; with other options than the
    // running ones it restarts. False (logged) when the engine cannot start. Any thread but the main
    // one may wait long here; the app calls it from the engine's start-up path.
    bool start(Options options);
    void stop();
    bool isRunning() const;

    std::vector<std::shared_ptr<CaptureDevice>> captureDevices(MediaType type) const;
    std::vector<std::shared_ptr<OutputDevice>> outputDevices() const;
    std::shared_ptr<CaptureDevice> captureDevice(const std::string& uniqueID) const;
    std::shared_ptr<OutputDevice> outputDevice(const std::string& uniqueID) const;
    // Counts the changes of the lists since the process started.
    std::uint64_t generation() const;

    using Observer = std::function<void()>;
    int addObserver(Observer observer);
    void removeObserver(int token);

    // Called from the providers' threads.
    void handleMessage(_GstMessage* message);

private:
    DeviceMonitor() = default;

    enum class Direction { video, microphone, output };
    struct Entry {
        Direction direction;
        DeviceDescription description;
        std::string pairKey;
        std::vector<_GstDevice*> sources; // references of our own
        std::shared_ptr<MediaDevice> object;
    };

    void deviceAdded(_GstDevice* device);
    void deviceRemoved(_GstDevice* device);
    void rebuildObject(Entry& entry);
    void changed();

    mutable std::mutex _mutex;
    bool _running = false;
    Options _options;
    std::vector<_GstDeviceProvider*> _providers;
    std::vector<Entry> _entries; // in the order devices appeared
    std::uint64_t _generation = 0;
    std::map<int, Observer> _observers;
    int _nextToken = 1;
};

} // namespace media
