#pragma once

#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {
class ContentShareManagerProtocol;
}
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

// Runs a capture of whatever the meeting core shares, while it shares it, and has the meeting count
// its pictures.
class ShareCaptureRunner final {
public:
    explicit ShareCaptureRunner(std::shared_ptr<clientcore::ContentShareManagerProtocol> core);
    ~ShareCaptureRunner();

private:
    void restart();
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _core;
    std::unique_ptr<ShareableDesktop::Capture> _capture;
    talvo::TalvoUpdater _updater;
};

// Replaces the meeting core's list of shareable programs and displays with the desktop's, and runs a
// capture of whatever this participant shares, counted by the meeting.
void registerShareableDesktop(basecore::Container& meetingContainer);
// Brings the meeting's capture of what is shared into being.
void startShareableDesktopCapture(basecore::Resolver& resolver);

} // namespace app
