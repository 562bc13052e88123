#pragma once

// The media layer's classes, for headers that only name them.
namespace media {
class CaptureAudioDataOutput;
class CaptureConnection;
class CaptureDevice;
class CaptureDeviceInput;
class CaptureInputPort;
class CaptureOutput;
class CaptureSession;
class CaptureVideoPreviewLayer;
class DeviceMonitor;
class FrameReceiver;
class GeneratedVideoSource;
class MediaDevice;
class MediaEngine;
class OutputDevice;
class SimulatedDevices;
class Sound;
class VideoFrame;
class VideoFrameLayer;
struct AudioChannel;
struct DeviceDescription;
struct SimulatedDeviceDescription;
struct SpeakerReport;
} // namespace media
