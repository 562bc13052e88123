#pragma once

#include "platform/media/CaptureDevice.h"
#include "platform/media/VideoFrame.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace media {

namespace detail {
struct AudioLevels;
}
class CaptureConnection;
class CaptureDeviceInput;
class CaptureSession;
class CaptureVideoPreviewLayer;

// The picture size a session captures at.
enum class SessionPreset { low, hd1280x720 };

std::string_view rawValue(SessionPreset preset);
std::optional<SessionPreset> sessionPresetFromRawValue(std::string_view raw);
// 192 x 144 for low, 1280 x 720.
std::pair<int, int> pictureSize(SessionPreset preset);

// One stream of an input: its media type.
class CaptureInputPort final {
public:
    CaptureInputPort(MediaType mediaType, std::weak_ptr<CaptureDeviceInput> input)
        : _mediaType(mediaType)
        , _input(std::move(input))
    {
    }
    MediaType mediaType() const { return _mediaType; }
    std::shared_ptr<CaptureDeviceInput> input() const { return _input.lock(); }

private:
    MediaType _mediaType;
    std::weak_ptr<CaptureDeviceInput> _input;
};

// A device as a session's input.
class CaptureDeviceInput final : public std::enable_shared_from_this<CaptureDeviceInput> {
public:
    // Null when there is no device or the monitor no longer lists it.
    static std::shared_ptr<CaptureDeviceInput> create(const std::shared_ptr<CaptureDevice>& device);
    const std::shared_ptr<CaptureDevice>& device() const { return _device; }
    // One port, of the device's media type.
    const std::vector<std::shared_ptr<CaptureInputPort>>& ports() const { return _ports; }

private:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device);
    std::shared_ptr<CaptureDevice> _device;
    std::vector<std::shared_ptr<CaptureInputPort>> _ports;
};

// Where a connection's media goes.
class CaptureOutput {
public:
    virtual ~CaptureOutput() = default;
};

// Sound that is measured, not delivered: its connection's channels carry the levels.
class CaptureAudioDataOutput final : public CaptureOutput {};

// A connection's channel reading, from the last measurement (every 50 ms while running).
struct AudioChannel {
    // The channel's RMS power in dBFS; -inf for silence, 0 before the first measurement.
    float averagePowerLevel = 0;
    float peakHoldLevel = 0;
};

// Joins input ports to an output, to a preview layer or to a frame receiver. Explicit: a session
// connects nothing by itself.
class CaptureConnection final : public std::enable_shared_from_this<CaptureConnection> {
public:
    static std::shared_ptr<CaptureConnection>
    create(std::vector<std::shared_ptr<CaptureInputPort>> inputPorts, std::shared_ptr<CaptureOutput> output);
    static std::shared_ptr<CaptureConnection> create(std::shared_ptr<CaptureInputPort> port,
                                                     const std::shared_ptr<CaptureVideoPreviewLayer>& layer);
    // Frames of a video port to a receiver of one's own, at the session's picture size.
    static std::shared_ptr<CaptureConnection> create(std::shared_ptr<CaptureInputPort> port,
                                                     std::shared_ptr<FrameReceiver> receiver);
    ~CaptureConnection();

    const std::vector<std::shared_ptr<CaptureInputPort>>& inputPorts() const { return _inputPorts; }
    const std::shared_ptr<CaptureOutput>& output() const { return _output; }
    std::shared_ptr<CaptureVideoPreviewLayer> videoPreviewLayer() const { return _layer.lock(); }
    // The channels of an audio connection, as last measured; empty until the first measurement and
    // for video. Any thread.
    std::vector<AudioChannel> audioChannels() const;
    // True while its media flows.
    bool isActive() const;

private:
    friend class CaptureSession;
    CaptureConnection() = default;

    std::vector<std::shared_ptr<CaptureInputPort>> _inputPorts;
    std::shared_ptr<CaptureOutput> _output;
    std::weak_ptr<CaptureVideoPreviewLayer> _layer;
    std::shared_ptr<FrameReceiver> _receiver;

    struct Pipeline;
    std::shared_ptr<detail::AudioLevels> _levels;
    // Set while the session runs it; under the session's lock.
    std::shared_ptr<Pipeline> _pipeline;
};

// Runs connections from inputs: each connection is a pipeline of its own, so an input that fails
// stops alone (its error goes to the runtime error handler) and the others go on.
//
// Configuration (inputs, outputs, connections, preset) is read on the calling thread; between
// `beginConfiguration` and `commitConfiguration` changes wait and take effect together; outside one
// each takes effect at once. `startRunning` and `stopRunning` may be called from any thread and wait
// until the pipelines have changed state.
class CaptureSession final : public std::enable_shared_from_this<CaptureSession> {
public:
    static std::shared_ptr<CaptureSession> create();
    ~CaptureSession();

    bool canSetSessionPreset(SessionPreset preset) const;
    void setSessionPreset(SessionPreset preset);
    SessionPreset sessionPreset() const;

    void beginConfiguration();
    void commitConfiguration();

    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs() const;
    // False for a null input and for an input whose device is in the session already.
    bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
    // An input that cannot be added is logged and left out.
    void addInputWithNoConnections(const std::shared_ptr<CaptureDeviceInput>& input);
    // Its connections go with it.
    void removeInput(const std::shared_ptr<CaptureDeviceInput>& input);
    std::vector<std::shared_ptr<CaptureOutput>> outputs() const;
    // False for a null output and for one in the session already.
    bool canAddOutput(const std::shared_ptr<CaptureOutput>& output) const;
    void addOutputWithNoConnections(const std::shared_ptr<CaptureOutput>& output);
    std::vector<std::shared_ptr<CaptureConnection>> connections() const;
    // True when every port is of an input of this session and the output (if any) is one of its
    // outputs, and the connection is not in the session yet.
    bool canAddConnection(const std::shared_ptr<CaptureConnection>& connection) const;
    // A connection whose ports are not of this session's inputs is logged and left out.
    void addConnection(const std::shared_ptr<CaptureConnection>& connection);
    void removeConnection(const std::shared_ptr<CaptureConnection>& connection);

    bool isRunning() const;
    void startRunning();
    void stopRunning();

    // Called on the main queue when an input stops by itself, with its device and the reason.
    using RuntimeErrorHandler = std::function<void(const std::string& uniqueID, const std::string& message)>;
    void setRuntimeErrorHandler(RuntimeErrorHandler handler);

    // Called by a connection's pipeline when it fails, from a media thread.
    void connectionFailed(const std::shared_ptr<CaptureConnection>& connection, const std::string& message);

private:
    CaptureSession() = default;
    // Makes the running pipelines match the configuration. Under `_mutex`.
    void applyLocked();
    bool isConnectedLocked(const CaptureConnection& connection) const;
    void startConnection(const std::shared_ptr<CaptureConnection>& connection);
    static void stopConnection(const std::shared_ptr<CaptureConnection>& connection);

    mutable std::recursive_mutex _mutex;
    SessionPreset _preset = SessionPreset::hd1280x720;
    int _configurationDepth = 0;
    bool _running = false;
    std::vector<std::shared_ptr<CaptureDeviceInput>> _inputs;
    std::vector<std::shared_ptr<CaptureOutput>> _outputs;
    std::vector<std::shared_ptr<CaptureConnection>> _connections;
    std::vector<std::shared_ptr<CaptureConnection>> _live; // what runs
    RuntimeErrorHandler _runtimeErrorHandler;
};

} // namespace media
