/*
 * Keeps a set of inputs, outputs and connections and runs one GStreamer pipeline per connection.
 * Changes that affect what runs end in `applyLocked`, which compares the wanted connections with
 * `_live` and stops or starts the difference. A connection's pipeline is published through an
 * atomic shared pointer, so `isActive` needs no session lock. A failure travels from the
 * pipeline's bus to the failure queue, where `connectionFailed` stops that pipeline, and then to
 * the main queue, where the handler runs. Inputs and outputs come first: a connection is accepted
 * only when its ends are already in the session.
 */
#include "platform/media/CaptureSession.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/EnumTable.h"
#include "platform/foundation/Log.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/PipelineSupport.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cmath>

namespace media {

namespace {
constexpr foundation::EnumTable<SessionPreset, 2> kPresets{{{
    {SessionPreset::low, "AVCaptureSessionPresetLow"},
    {SessionPreset::hd1280x720, "AVCaptureSessionPreset1280x720"},
}}};

// Failed inputs are stopped here: a pipeline cannot be stopped from its own threads.
foundation::DispatchQueue& failureQueue()
{
    // Never deleted, so a report queued late in the process still finds its queue.
    static auto* queue = new foundation::DispatchQueue("media.captureSession.failures");
    return *queue;
}
} // namespace

std::string_view rawValue(SessionPreset preset)
{
    return kPresets.rawValue(preset);
}

std::optional<SessionPreset> sessionPresetFromRawValue(std::string_view raw)
{
    return kPresets.fromRawValue(raw);
}

std::pair<int, int> pictureSize(SessionPreset preset)
{
    return preset == SessionPreset::low ? std::pair{192, 144} : std::pair{1280, 720};
}

// --- Inputs ---------------------------------------------------------------------------------------

CaptureDeviceInput::CaptureDeviceInput(std::shared_ptr<CaptureDevice> device)
    : _device(std::move(device))
{
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::create(const std::shared_ptr<CaptureDevice>& device)
{
    // The monitor is asked again by ID, since a caller may still hold a `CaptureDevice` that has
    // been unplugged.
    if (!device || !DeviceMonitor::shared()->captureDevice(device->uniqueID()))
        return nullptr;
    auto input = std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
    // The port comes second because it points back at the input. That pointer is weak: the input
    // owns the port, and a strong one would form a cycle that frees neither.
    input->_ports.push_back(std::make_shared<CaptureInputPort>(device->mediaType(), input));
    return input;
}

// --- Connections ----------------------------------------------------------------------------------

struct CaptureConnection::Pipeline {
    GstElement* pipeline = nullptr;
    ~Pipeline()
    {
        // GStreamer requires the null state before the last reference goes. The call returns once
        // the streaming threads have stopped, so it must not run on one of them.
        if (pipeline) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            gst_object_unref(pipeline);
        }
    }
};

std::shared_ptr<CaptureConnection>
CaptureConnection::create(std::vector<std::shared_ptr<CaptureInputPort>> inputPorts,
                          std::shared_ptr<CaptureOutput> output)
{
    auto connection = std::shared_ptr<CaptureConnection>(new CaptureConnection);
    connection->_inputPorts = std::move(inputPorts);
    connection->_output = std::move(output);
    connection->_levels = std::make_shared<detail::AudioLevels>();
    return connection;
}

std::shared_ptr<CaptureConnection>
CaptureConnection::create(std::shared_ptr<CaptureInputPort> port,
                          const std::shared_ptr<CaptureVideoPreviewLayer>& layer)
{
    // There is no output, so the receiver is what makes the connection acceptable to
    // `isConnectedLocked`; with a null layer it has neither and is refused.
    auto connection = create(std::vector{std::move(port)}, nullptr);
    // The layer is held weakly and its receiver strongly, so a running pipeline can outlive the
    // layer.
    connection->_layer = layer;
    if (layer)
        connection->_receiver = layer->frameReceiver();
    return connection;
}

std::shared_ptr<CaptureConnection> CaptureConnection::create(std::shared_ptr<CaptureInputPort> port,
                                                             std::shared_ptr<FrameReceiver> receiver)
{
    auto connection = create(std::vector{std::move(port)}, nullptr);
    connection->_receiver = std::move(receiver);
    return connection;
}

CaptureConnection::~CaptureConnection() = default;

std::vector<AudioChannel> CaptureConnection::audioChannels() const
{
    // The levels have a mutex of their own, so a reader does not wait while the session starts or
    // stops a pipeline.
    std::lock_guard lock(_levels->mutex);
    return _levels->channels;
}

bool CaptureConnection::isActive() const
{
    // Atomic because the caller holds no session lock, while `startConnection` and
    // `stopConnection` replace the pointer on other threads.
    return std::atomic_load(&_pipeline) != nullptr;
}

// --- The session ----------------------------------------------------------------------------------

std::shared_ptr<CaptureSession> CaptureSession::create()
{
    return std::shared_ptr<CaptureSession>(new CaptureSession);
}

CaptureSession::~CaptureSession()
{
    // No lock is taken: nobody else owns the session now, and reports still queued hold weak
    // pointers that no longer lock.
    for (auto& connection : _live)
        stopConnection(connection);
}

bool CaptureSession::canSetSessionPreset(SessionPreset) const
{
    return true;
}

void CaptureSession::setSessionPreset(SessionPreset preset)
{
    std::lock_guard lock(_mutex);
    if (_preset == preset)
        return;
    _preset = preset;
    // Running video connections take the new size when they start again.
    if (_running && _configurationDepth == 0) {
        // `applyLocked` leaves live connections alone, so all must be stopped and forgotten before
        // it can start them at the new size. This restarts audio connections too, and gives one
        // that had failed another try.
        for (auto& connection : _live)
            stopConnection(connection);
        _live.clear();
        applyLocked();
    }
}

SessionPreset CaptureSession::sessionPreset() const
{
    std::lock_guard lock(_mutex);
    return _preset;
}

void CaptureSession::beginConfiguration()
{
    std::lock_guard lock(_mutex);
    ++_configurationDepth;
}

void CaptureSession::commitConfiguration()
{
    std::lock_guard lock(_mutex);
    if (_configurationDepth == 0) {
        LOG_WARNING("Media: a capture session's configuration was committed without being begun");
        return;
    }
    // Pairs nest: from a depth of 2 the first commit only lowers it to 1, and the second reaches 0
    // and applies everything at once.
    if (--_configurationDepth == 0)
        applyLocked();
}

std::vector<std::shared_ptr<CaptureDeviceInput>> CaptureSession::inputs() const
{
    std::lock_guard lock(_mutex);
    return _inputs;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const
{
    if (!input)
        return false;
    std::lock_guard lock(_mutex);
    // Compared by device ID and not by pointer, so a second input object for the same camera is
    // refused.
    return std::none_of(_inputs.begin(), _inputs.end(), [&](const auto& present) {
        return present->device()->uniqueID() == input->device()->uniqueID();
    });
}

void CaptureSession::addInputWithNoConnections(const std::shared_ptr<CaptureDeviceInput>& input)
{
    if (!canAddInput(input)) {
        LOG_WARNING("Media: a capture session refused an input ({})",
                    input ? input->device()->debugDescription() : "none");
        return;
    }
    std::lock_guard lock(_mutex);
    // There is nothing to apply: an input runs only through a connection.
    _inputs.push_back(input);
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput>& input)
{
    std::lock_guard lock(_mutex);
    auto found = std::find(_inputs.begin(), _inputs.end(), input);
    if (found == _inputs.end())
        return;
    _inputs.erase(found);
    // The input has left `_inputs` by now, so `isConnectedLocked` fails for a connection with any
    // port on it, even if its other ports are still in the session.
    std::erase_if(_connections, [&](const auto& connection) { return !isConnectedLocked(*connection); });
    applyLocked();
}

std::vector<std::shared_ptr<CaptureOutput>> CaptureSession::outputs() const
{
    std::lock_guard lock(_mutex);
    return _outputs;
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureOutput>& output) const
{
    std::lock_guard lock(_mutex);
    return output && std::find(_outputs.begin(), _outputs.end(), output) == _outputs.end();
}

void CaptureSession::addOutputWithNoConnections(const std::shared_ptr<CaptureOutput>& output)
{
    if (!canAddOutput(output))
        return;
    std::lock_guard lock(_mutex);
    _outputs.push_back(output);
}

bool CaptureSession::canAddConnection(const std::shared_ptr<CaptureConnection>& connection) const
{
    std::lock_guard lock(_mutex);
    return connection && isConnectedLocked(*connection) &&
           std::find(_connections.begin(), _connections.end(), connection) == _connections.end();
}

std::vector<std::shared_ptr<CaptureConnection>> CaptureSession::connections() const
{
    std::lock_guard lock(_mutex);
    return _connections;
}

bool CaptureSession::isConnectedLocked(const CaptureConnection& connection) const
{
    // `startConnection` takes the first port without checking, so a connection with none is turned
    // away here.
    if (connection.inputPorts().empty())
        return false;
    for (const auto& port : connection.inputPorts()) {
        // `input()` is null once the input has been destroyed, since the port holds it weakly.
        auto input = port ? port->input() : nullptr;
        if (!input || std::find(_inputs.begin(), _inputs.end(), input) == _inputs.end())
            return false;
    }
    if (connection.output() &&
        std::find(_outputs.begin(), _outputs.end(), connection.output()) == _outputs.end())
        return false;
    return connection.output() || connection._receiver;
}

void CaptureSession::addConnection(const std::shared_ptr<CaptureConnection>& connection)
{
    std::lock_guard lock(_mutex);
    if (!connection || !isConnectedLocked(*connection)) {
        LOG_WARNING("Media: a connection to ports or an output outside the capture session is left out");
        return;
    }
    // Adding a connection twice is harmless and silent; a second entry would only repeat the
    // first.
    if (std::find(_connections.begin(), _connections.end(), connection) != _connections.end())
        return;
    _connections.push_back(connection);
    applyLocked();
}

void CaptureSession::removeConnection(const std::shared_ptr<CaptureConnection>& connection)
{
    std::lock_guard lock(_mutex);
    std::erase(_connections, connection);
    applyLocked();
}

bool CaptureSession::isRunning() const
{
    std::lock_guard lock(_mutex);
    return _running;
}

void CaptureSession::startRunning()
{
    // Comes before the flag is set, so when the media engine cannot start, the session stays
    // stopped and a later call can try again.
    if (!MediaEngine::start())
        return;
    std::lock_guard lock(_mutex);
    if (_running)
        return;
    // Inside an open configuration only the flag changes; the pipelines start at the outermost
    // commit.
    _running = true;
    applyLocked();
}

void CaptureSession::stopRunning()
{
    std::lock_guard lock(_mutex);
    if (!_running)
        return;
    _running = false;
    applyLocked();
}

void CaptureSession::setRuntimeErrorHandler(RuntimeErrorHandler handler)
{
    std::lock_guard lock(_mutex);
    _runtimeErrorHandler = std::move(handler);
}

void CaptureSession::applyLocked()
{
    if (_configurationDepth > 0)
        return;
    // A stopped session wants nothing, so the same comparison also shuts everything down. With
    // `_live` {A, B} and `_connections` {B, C}, A is stopped and dropped, B runs on untouched and
    // C is started.
    std::vector<std::shared_ptr<CaptureConnection>> wanted =
        _running ? _connections : std::vector<std::shared_ptr<CaptureConnection>>{};
    // Stops come before starts, so a device held by a connection that leaves is released before a
    // new connection opens it.
    for (auto& connection : _live)
        if (std::find(wanted.begin(), wanted.end(), connection) == wanted.end())
            stopConnection(connection);
    std::erase_if(_live, [&](const auto& connection) {
        return std::find(wanted.begin(), wanted.end(), connection) == wanted.end();
    });
    for (auto& connection : wanted) {
        if (std::find(_live.begin(), _live.end(), connection) != _live.end())
            continue;
        startConnection(connection);
        // Added even when `startConnection` gave up: being in `_live` means the connection was
        // tried, so an unrelated change does not try it again.
        _live.push_back(connection);
    }
}

void CaptureSession::startConnection(const std::shared_ptr<CaptureConnection>& connection)
{
    // The first port alone decides the device and the kind of pipeline. Neither pointer is null
    // here: `isConnectedLocked` accepted the connection because its ports' inputs are in
    // `_inputs`, which owns them.
    auto port = connection->inputPorts().front();
    auto input = port->input();
    auto& device = input->device();
    auto [width, height] = pictureSize(_preset);

    GstElement* source = device->createElement(nullptr);
    // On this return and the next, `_pipeline` stays null, so `isActive` answers false; the
    // failure is only logged and the runtime error handler is not told.
    if (!source) {
        LOG_WARNING("Media: {} cannot be captured; the session goes on without it",
                    device->debugDescription());
        return;
    }
    GstElement* pipeline = nullptr;
    if (port->mediaType() == MediaType::video) {
        pipeline = detail::videoPipeline(source, width, height, connection->_receiver);
    } else {
        pipeline = detail::levelPipeline(source);
    }
    if (!pipeline) {
        LOG_WARNING("Media: no pipeline for {}", device->debugDescription());
        return;
    }
    // The callback holds weak pointers, so it keeps neither the session nor the connection alive,
    // and a report that arrives after either is gone does nothing.
    detail::watchBus(pipeline, connection->_levels,
                     [weakSession = weak_from_this(),
                      weakConnection = std::weak_ptr(connection)](const std::string& message) {
                         failureQueue().async([weakSession, weakConnection, message] {
                             auto session = weakSession.lock();
                             auto connection = weakConnection.lock();
                             if (session && connection)
                                 session->connectionFailed(connection, message);
                         });
                     });
    auto running = std::make_shared<CaptureConnection::Pipeline>();
    running->pipeline = pipeline;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        LOG_WARNING("Media: {} did not start", device->debugDescription());
        // Queued because a direct call would pass the recursive `_mutex`, not find the connection
        // in `_live` yet and return. The queued job waits for the mutex, and by then both
        // `_pipeline` and the `_live` entry are set.
        failureQueue().async([weakSession = weak_from_this(), weakConnection = std::weak_ptr(connection)] {
            auto session = weakSession.lock();
            auto connection = weakConnection.lock();
            if (session && connection)
                session->connectionFailed(connection, "the device did not start");
        });
    }
    std::atomic_store(&connection->_pipeline, running);
}

void CaptureSession::stopConnection(const std::shared_ptr<CaptureConnection>& connection)
{
    // Swapped out first, so `isActive` answers false before the wait begins. The pointer is null
    // when the connection never started or was stopped before; the reset then does nothing.
    auto running =
        std::atomic_exchange(&connection->_pipeline, std::shared_ptr<CaptureConnection::Pipeline>());
    running.reset(); // sets the pipeline to null and waits for it
    std::lock_guard lock(connection->_levels->mutex);
    // Cleared after the pipeline has been let go, so that readers get no channels instead of the
    // last levels of a stopped microphone.
    connection->_levels->channels.clear();
}

void CaptureSession::connectionFailed(const std::shared_ptr<CaptureConnection>& connection,
                                      const std::string& message)
{
    std::string uniqueID;
    RuntimeErrorHandler handler;
    {
        std::lock_guard lock(_mutex);
        // A connection that was removed, or whose session was stopped, while the report waited in
        // the queue has left `_live`; its failure no longer matters.
        auto found = std::find(_live.begin(), _live.end(), connection);
        if (found == _live.end())
            return;
        stopConnection(connection);
        // It stays live, stopped, so that the other connections' next change does not restart it.
        auto input = connection->inputPorts().front()->input();
        uniqueID = input ? input->device()->uniqueID() : "";
        // Copied under the lock and called later without it, so the handler may be replaced
        // meanwhile and may itself call into the session.
        handler = _runtimeErrorHandler;
    }
    LOG_WARNING("Media: input {} stopped: {}", uniqueID, message);
    if (handler)
        foundation::DispatchQueue::main().async([handler, uniqueID, message] { handler(uniqueID, message); });
}

} // namespace media
