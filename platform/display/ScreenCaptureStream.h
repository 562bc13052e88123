#pragma once

// A stream of pictures of part of the X11 desktop, for sharing it: a monitor, one window as it shows on
// screen, or the windows of one program on a monitor. The stream runs on a thread of its own with a
// connection of its own; it takes a picture when the screen changed (DAMAGE), through shared memory
// where the server offers it (MIT-SHM), and never more often than its frame rate allows. A still
// screen costs nothing after the first picture.
//
// What the user must not share is black in every picture: windows left out of pictures
// (`X11Desktop::setLeftOutOfPictures`), masked by their shape rather than their bounds, so a shaped
// overlay hides only what it draws; and, when a program is shared, everything that is not one of its
// windows, including other windows in front of them.

#include "platform/kit/Geometry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kit {
class BitmapImageRep;
}

namespace display {

struct CaptureTarget {
    enum class Kind { screenArea, window, program };

    static CaptureTarget screenArea(kit::Rect area) { return {Kind::screenArea, area, 0, 0, {}}; }
    static CaptureTarget window(std::uint32_t windowID) { return {Kind::window, {}, windowID, 0, {}}; }
    // A program's windows within `area` (its monitor's frame), found by process id when it is known
    // (not 0), else by the class name the window list reports as the owner.
    static CaptureTarget program(kit::Rect area, int ownerPID, std::string ownerName)
    {
        return {Kind::program, area, 0, ownerPID, std::move(ownerName)};
    }

    Kind kind = Kind::screenArea;
    kit::Rect area;             // screen coordinates (bottom-left origin), as kit::Screen
    std::uint32_t windowID = 0; // Kind::window
    int ownerPID = 0;           // Kind::program
    std::string ownerName;      // Kind::program
};

struct CapturedFrame {
    std::shared_ptr<kit::BitmapImageRep> picture; // opaque, one pixel per X pixel
    kit::Rect area;                               // where the picture was taken, in screen coordinates
    std::chrono::steady_clock::time_point time;   // when it was taken
    std::uint64_t number = 0;                     // 1 for the first picture of the stream
};

class ScreenCaptureStream final {
public:
    // Both run on the stream's thread. `ended` runs once when the stream ends by itself: the window it
    // shows is gone, or the connection to the X server broke; never after `stop()` returned.
    using FrameHandler = std::function<void(const CapturedFrame&)>;
    using EndHandler = std::function<void(const std::string& why)>;

    struct Statistics {
        std::uint64_t frames = 0;  // pictures handed to the frame handler
        std::uint64_t changes = 0; // change reports from the server
        bool sharedMemory = false; // pictures come through MIT-SHM
    };

    // Starts a stream, at most `framesPerSecond` pictures a second (at least 1). Null, with the reason
    // logged and in `whyNot`, when there is no X server to connect to or it lacks DAMAGE.
    static std::unique_ptr<ScreenCaptureStream> start(CaptureTarget target, double framesPerSecond,
                                                      FrameHandler frameHandler, EndHandler ended = {},
                                                      std::string* whyNot = nullptr);
    // Stops the stream and waits for its thread; no handler runs after it returns. Any thread but the
    // stream's own; calling it again is harmless.
    void stop();
    ~ScreenCaptureStream();
    ScreenCaptureStream(const ScreenCaptureStream&) = delete;
    ScreenCaptureStream& operator=(const ScreenCaptureStream&) = delete;

    // Any thread.
    Statistics statistics() const;

    class Impl;

private:
    explicit ScreenCaptureStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace display
