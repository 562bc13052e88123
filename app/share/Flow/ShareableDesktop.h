#pragma once

#include "frameworks/clientcore/ShareableContent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
class Resolver;
} // namespace basecore

namespace app {

// What is shared is taken from the desktop by the program's display layer, which the app's libraries
// do not link: the program installs these at start-up. Without them (tests, headless) nothing but the
// screens can be listed and nothing is captured.
struct ShareableDesktop {
    // The other programs' windows, one element per program and display, in stacking order.
    std::function<std::vector<std::shared_ptr<clientcore::ShareableApp>>()> applications;

    // One running capture of what is shared; it ends when dropped.
    class Capture {
    public:
        virtual ~Capture() = default;
    };
    struct Target {
        std::optional<clientcore::ShareableScreen> screen;
        std::shared_ptr<clientcore::ShareableApp> app;
        std::shared_ptr<clientcore::ShareableWindow> window;
    };
    // Starts capturing `target`, calling `frameSent` (on any thread) for each picture taken; null when
    // it cannot.
    std::function<std::unique_ptr<Capture>(const Target& target, std::function<void()> frameSent)>
        startCapture;

    static void install(ShareableDesktop desktop);
    static const ShareableDesktop& installed();
};

// Replaces the meeting core's list of shareable programs and displays with the desktop's, and runs a
// capture of whatever this participant shares, counted by the meeting.
void registerShareableDesktop(basecore::Container& meetingContainer);
// Brings the meeting's capture of what is shared into being.
void startShareableDesktopCapture(basecore::Resolver& resolver);

} // namespace app
