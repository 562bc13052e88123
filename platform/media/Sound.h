#pragma once

#include "platform/foundation/ErrorValue.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct _GstElement;

namespace media {

// A sound file played on an output device (`NSSound`). Several may play at once, on one device or on
// several; a sound that plays keeps itself alive until it ends. Any thread.
class Sound final : public std::enable_shared_from_this<Sound> {
public:
    // Null (logged) when the file cannot be read. By reference: the file is read when it plays.
    static std::shared_ptr<Sound> create(const std::filesystem::path& path, bool byReference = true);
    ~Sound();

    bool loops() const;
    void setLoops(bool loops);

    // The output device's unique identifier; empty is the default output. An identifier the device
    // monitor does not list is an error, and the earlier choice stays.
    std::optional<foundation::ErrorValue> setPlaybackDeviceIdentifier(const std::string& uniqueID);
    std::string playbackDeviceIdentifier() const;

    // Starts playing from the beginning; false (logged) when it cannot. Playing again restarts.
    bool play();
    void stop();
    bool isPlaying() const;

    static constexpr std::string_view kErrorDomain = "media.Sound";

private:
    explicit Sound(std::filesystem::path path);
    void finished();

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    bool _loops = false;
    std::string _deviceID;
    _GstElement* _pipeline = nullptr;
    // Held while playing, so that a sound no one keeps plays to its end.
    std::shared_ptr<Sound> _playing;
};

} // namespace media
