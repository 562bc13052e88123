#pragma once

#include "platform/media/CaptureSession.h"
#include "platform/media/MediaType.h"

#include <memory>
#include <vector>

namespace clientcore {
class AVDevice;
}
namespace media {
class CaptureVideoPreviewLayer;
}

namespace app {

// The one capture session a preview manager runs its devices in, as the managers see it: a seam over
// the media layer's session, so the managers' rules can be checked against a recording fake.
class PreviewCaptureSession {
public:
    virtual ~PreviewCaptureSession() = default;
    virtual bool canSetSessionPreset(media::SessionPreset preset) const = 0;
    virtual void setSessionPreset(media::SessionPreset preset) = 0;
    virtual void beginConfiguration() = 0;
    virtual void commitConfiguration() = 0;
    virtual bool isRunning() const = 0;
    // Any thread; they wait until the session has changed state.
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    // The media layer's session behind it; null for a fake.
    virtual std::shared_ptr<media::CaptureSession> platformSession() const = 0;
};

// A connection's level in dBFS: `decibelLevel` lies in -100 ... -1, `lowestPossibleDecibelLevel` is
// always -100.
struct VolumeLevel {
    double decibelLevel = -100;
    double lowestPossibleDecibelLevel = -100;
    friend bool operator==(const VolumeLevel&, const VolumeLevel&) = default;
};

// How the camera and microphone previews reach the capture layer: sessions, devices, explicit
// connections and the level of a microphone's connection. Stateless; every failure is an absent
// result, never a throw or a log line. Main thread.
class AvFoundationFactoryProtocol {
public:
    virtual ~AvFoundationFactoryProtocol() = default;

    virtual std::shared_ptr<PreviewCaptureSession> createCaptureSession() = 0;
    // A preview layer showing `device` through `session` (an input without connections and an explicit
    // connection from its first video port to the layer); null without a device, when no input can be
    // made or it has no video port, or when the session refuses the input.
    virtual std::shared_ptr<media::CaptureVideoPreviewLayer>
    createVideoPreviewLayer(const std::shared_ptr<media::CaptureDevice>& device,
                            const std::shared_ptr<PreviewCaptureSession>& session) = 0;
    // Each input of the session, in the session's order.
    virtual void removeAllInputs(const std::shared_ptr<PreviewCaptureSession>& session) = 0;
    // The present capture devices of a media type, in the platform's order.
    virtual std::vector<std::shared_ptr<media::CaptureDevice>>
    devicesWithMediaType(media::MediaType type) = 0;
    // The microphone whose name and unique identifier both equal the core device's name and identifier.
    virtual std::shared_ptr<media::CaptureDevice>
    getAudioCaptureDevice(const std::shared_ptr<clientcore::AVDevice>& device) = 0;
    // A new connection from the device's first audio port to a new audio data output, or null when no
    // input can be made, it has no audio port, or the session refuses the input, the output or the
    // connection.
    virtual std::shared_ptr<media::CaptureConnection> addDeviceToCaptureSessionWithExplicitConnection(
        const std::shared_ptr<media::CaptureDevice>& device,
        const std::shared_ptr<PreviewCaptureSession>& session) = 0;
    virtual VolumeLevel calculateVolumeLevel(const media::CaptureConnection& connection) = 0;
};

// Over the media layer.
class AvFoundationFactory final : public AvFoundationFactoryProtocol {
public:
    std::shared_ptr<PreviewCaptureSession> createCaptureSession() override;
    std::shared_ptr<media::CaptureVideoPreviewLayer>
    createVideoPreviewLayer(const std::shared_ptr<media::CaptureDevice>& device,
                            const std::shared_ptr<PreviewCaptureSession>& session) override;
    void removeAllInputs(const std::shared_ptr<PreviewCaptureSession>& session) override;
    std::vector<std::shared_ptr<media::CaptureDevice>> devicesWithMediaType(media::MediaType type) override;
    std::shared_ptr<media::CaptureDevice>
    getAudioCaptureDevice(const std::shared_ptr<clientcore::AVDevice>& device) override;
    std::shared_ptr<media::CaptureConnection> addDeviceToCaptureSessionWithExplicitConnection(
        const std::shared_ptr<media::CaptureDevice>& device,
        const std::shared_ptr<PreviewCaptureSession>& session) override;
    VolumeLevel calculateVolumeLevel(const media::CaptureConnection& connection) override;

    // The level of a set of channel readings: the mean of their average powers pinned into -100 ... -1.
    // No channels reads as silence (-100); a mean at or above full scale as -1.
    static VolumeLevel volumeLevel(const std::vector<media::AudioChannel>& channels);
};

// The first device of `devices` whose name and unique identifier equal those of `device`.
std::shared_ptr<media::CaptureDevice>
matchingCaptureDevice(const std::vector<std::shared_ptr<media::CaptureDevice>>& devices,
                      const clientcore::AVDevice& device);

} // namespace app
