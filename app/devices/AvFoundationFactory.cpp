/*
 * Builds the capture plumbing behind the camera preview and the microphone level meter. Inputs and
 * outputs are added without automatic connections, and each link from a device's port to its
 * preview layer or audio output is then made by hand. Both paths share
 * `addInputWithoutConnections`, which works on the platform session inside the
 * `PreviewCaptureSession` wrapper. The audio connection that comes back is what
 * `calculateVolumeLevel` later reads. A step that cannot be done gives null instead of an error.
 */
#include "app/devices/AvFoundationFactory.h"

#include "frameworks/clientcore/AVDevice.h"
#include "platform/media/CaptureVideoPreviewLayer.h"

#include <algorithm>
#include <optional>

namespace app {

namespace {

// Forwards to one platform session that it creates and keeps for life. `platformSession` hands out
// that same session, so inputs and connections added through it belong to the session started and
// stopped here.
class PlatformPreviewCaptureSession final : public PreviewCaptureSession {
public:
    bool canSetSessionPreset(media::SessionPreset preset) const override
    {
        return _session->canSetSessionPreset(preset);
    }
    void setSessionPreset(media::SessionPreset preset) override { _session->setSessionPreset(preset); }
    void beginConfiguration() override { _session->beginConfiguration(); }
    void commitConfiguration() override { _session->commitConfiguration(); }
    bool isRunning() const override { return _session->isRunning(); }
    void startRunning() override { _session->startRunning(); }
    void stopRunning() override { _session->stopRunning(); }
    std::shared_ptr<media::CaptureSession> platformSession() const override { return _session; }

private:
    std::shared_ptr<media::CaptureSession> _session = media::CaptureSession::create();
};

std::shared_ptr<media::CaptureInputPort> firstPort(const media::CaptureDeviceInput& input,
                                                   media::MediaType type)
{
    // Skips null entries and takes the first port of the wanted type, since one device may offer
    // ports of several types.
    for (const auto& port : input.ports())
        if (port && port->mediaType() == type)
            return port;
    return nullptr;
}

// The device's input, added to the session without connections, with its first port of `type`;
// absent (and nothing added) when the device gives no such port or the session refuses the input.
struct AddedInput {
    std::shared_ptr<media::CaptureSession> session;
    std::shared_ptr<media::CaptureInputPort> port;
};

std::optional<AddedInput> addInputWithoutConnections(const std::shared_ptr<media::CaptureDevice>& device,
                                                     const std::shared_ptr<PreviewCaptureSession>& session,
                                                     media::MediaType type)
{
    if (!device || !session)
        return std::nullopt;
    auto captureSession = session->platformSession();
    if (!captureSession)
        return std::nullopt;
    auto input = media::CaptureDeviceInput::create(device);
    if (!input)
        return std::nullopt;
    auto port = firstPort(*input, type);
    // The port and the session's consent are both checked before anything is added, so a failure
    // up to here leaves the session as it was.
    if (!port || !captureSession->canAddInput(input))
        return std::nullopt;
    captureSession->addInputWithNoConnections(input);
    return AddedInput{std::move(captureSession), std::move(port)};
}

} // namespace

std::shared_ptr<PreviewCaptureSession> AvFoundationFactory::createCaptureSession()
{
    return std::make_shared<PlatformPreviewCaptureSession>();
}

std::shared_ptr<media::CaptureVideoPreviewLayer>
AvFoundationFactory::createVideoPreviewLayer(const std::shared_ptr<media::CaptureDevice>& device,
                                             const std::shared_ptr<PreviewCaptureSession>& session)
{
    auto added = addInputWithoutConnections(device, session, media::MediaType::video);
    if (!added)
        return nullptr;
    // The input was added without connections and the layer is made without one, so no picture
    // arrives until the next line joins them. That ties the layer to this device's port alone.
    auto layer = media::CaptureVideoPreviewLayer::makeWithSessionWithNoConnection(added->session);
    added->session->addConnection(media::CaptureConnection::create(added->port, layer));
    return layer;
}

void AvFoundationFactory::removeAllInputs(const std::shared_ptr<PreviewCaptureSession>& session)
{
    if (!session)
        return;
    // Only inputs are removed; the session keeps its outputs and is not stopped here.
    if (auto captureSession = session->platformSession())
        for (const auto& input : captureSession->inputs())
            captureSession->removeInput(input);
}

std::vector<std::shared_ptr<media::CaptureDevice>>
AvFoundationFactory::devicesWithMediaType(media::MediaType type)
{
    return media::CaptureDevice::devices(type);
}

std::shared_ptr<media::CaptureDevice>
AvFoundationFactory::getAudioCaptureDevice(const std::shared_ptr<clientcore::AVDevice>& device)
{
    if (!device)
        return nullptr;
    // The device list is fetched anew on each call, so a device that has since been unplugged
    // gives null.
    return matchingCaptureDevice(devicesWithMediaType(media::MediaType::audio), *device);
}

std::shared_ptr<media::CaptureConnection>
AvFoundationFactory::addDeviceToCaptureSessionWithExplicitConnection(
    const std::shared_ptr<media::CaptureDevice>& device,
    const std::shared_ptr<PreviewCaptureSession>& session)
{
    auto added = addInputWithoutConnections(device, session, media::MediaType::audio);
    if (!added)
        return nullptr;
    const auto& [captureSession, port] = *added;
    // The output and the connection are added only when the session accepts them; otherwise the
    // microphone gets no connection (and reads as silence) rather than a connection it cannot use.
    auto output = std::make_shared<media::CaptureAudioDataOutput>();
    if (!captureSession->canAddOutput(output))
        return nullptr;
    captureSession->addOutputWithNoConnections(output);
    auto connection = media::CaptureConnection::create(std::vector{port}, output);
    if (!captureSession->canAddConnection(connection))
        return nullptr;
    captureSession->addConnection(connection);
    return connection;
}

VolumeLevel AvFoundationFactory::calculateVolumeLevel(const media::CaptureConnection& connection)
{
    return volumeLevel(connection.audioChannels());
}

VolumeLevel AvFoundationFactory::volumeLevel(const std::vector<media::AudioChannel>& channels)
{
    constexpr double lowest = -100;
    // Without channels there is nothing to average, and the division below would be by zero; the
    // reading is the lowest level.
    if (channels.empty())
        return {lowest, lowest};
    double sum = 0;
    for (const auto& channel : channels)
        sum += static_cast<double>(channel.averagePowerLevel);
    // The mean is clamped, not each channel: -20 and -40 give -30, -160 and -60 average -110 and
    // become -100, and two channels at 0 give -1. NaN is the one value unequal to itself; it needs
    // its own test because `std::clamp` would pass it through.
    const double mean = sum / static_cast<double>(channels.size());
    // A NaN reading (no measurement to speak of) is silence too.
    const double level = mean != mean ? lowest : std::clamp(mean, lowest, -1.0);
    // The second value is the bottom of the scale, so that a reader can place the level against
    // it.
    return {level, lowest};
}

std::shared_ptr<media::CaptureDevice>
matchingCaptureDevice(const std::vector<std::shared_ptr<media::CaptureDevice>>& devices,
                      const clientcore::AVDevice& device)
{
    // Name and identifier must both agree: the identifier tells two devices of the same name
    // apart, and a device whose name has changed no longer matches.
    for (const auto& candidate : devices)
        if (candidate && candidate->localizedName() == device.name() &&
            candidate->uniqueID() == device.identifier())
            return candidate;
    return nullptr;
}

} // namespace app
