#pragma once

#include "platform/media/MediaType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media {

// A device that exists only in this process: a camera drawing a test picture, a microphone playing a
// tone at a set level, or a speaker that records what it was given.
struct SimulatedDeviceDescription {
    enum class Kind { camera, microphone, speaker };

    Kind kind = Kind::camera;
    std::string uniqueID;
    std::string name;
    bool isDefault = false;
    DeviceTransport transportType = DeviceTransport::builtIn;
    bool isHeadset = false;
    std::optional<std::string> pairedUniqueID;

    // Cameras: a test-picture name ("smpte", "ball", "snow", "bar", …) or a solid colour "#rrggbb".
    std::string pattern = "smpte";
    // Cameras: the device's name is written on the picture.
    bool writeName = true;
    // Cameras: a camera that stops by itself after this many frames (a failing device); 0 never does.
    int stopsAfterFrames = 0;

    // Microphones: the tone's RMS level in dBFS; none is silence.
    std::optional<double> levelDBFS = -20.0;
    // Microphones: how far the level moves up and down around `levelDBFS`, in dB, once every 2 s.
    double levelSwing = 0;
    int channels = 1;

    // Speakers: also play to the sound server's default output, when one answers.
    bool playsToDefaultOutput = false;
};

std::string_view rawValue(SimulatedDeviceDescription::Kind kind);
std::optional<SimulatedDeviceDescription::Kind> simulatedDeviceKindFromRawValue(std::string_view raw);

// What a simulated speaker has been given since it was added (or its report reset).
struct SpeakerReport {
    // Sample frames received, over all streams.
    std::uint64_t frames = 0;
    // The loudest sample, as a fraction of full scale.
    double peak = 0;
    // Streams that started playing to it.
    int streams = 0;
};

// The simulated devices' provider, registered in the process when the media engine starts, so these
// devices reach the device monitor as real ones do. Any thread. Devices added before the engine has
// started appear when it does.
class SimulatedDevices final {
public:
    // Adds a device, or replaces the one with the same unique identifier (which is removed first).
    // A device without a unique identifier or a name is refused (logged).
    static bool add(SimulatedDeviceDescription description);
    static void remove(const std::string& uniqueID);
    static void removeAll();
    static std::vector<SimulatedDeviceDescription> present();

    static SpeakerReport speakerReport(const std::string& uniqueID);
    static void resetSpeakerReport(const std::string& uniqueID);

    // The size in points a camera writes its name in on a picture `pictureWidth` pixels wide.
    static int nameFontPoints(int pictureWidth);

    // Called by the engine once GStreamer has started.
    static void registerProvider();
    // The provider's factory name.
    static constexpr const char* kProviderName = "simulateddeviceprovider";
};

} // namespace media
