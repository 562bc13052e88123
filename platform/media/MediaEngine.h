#pragma once

#include <functional>

namespace media {

// GStreamer's start-up. It reads the plugin registry, which takes long enough to be felt, so the app
// starts it on a thread of its own once its first frame is painted (`startInBackground`); whatever
// needs the engine before then waits for it (`start`). Starting also registers the simulated devices'
// provider in the process. Every call is safe from any thread and starting twice does nothing.
class MediaEngine final {
public:
    // Starts the engine on a thread of its own and returns at once.
    static void startInBackground();
    // Starts the engine on the calling thread, or waits for the start under way. False (logged once)
    // when GStreamer cannot start; the media layer then lists no devices and runs no session.
    static bool start();
    // True once a start has succeeded.
    static bool isStarted();
    // Runs `block` on the main queue once the engine has started (soon, when it has already); never when
    // it cannot start.
    static void whenStarted(std::function<void()> block);
};

} // namespace media
