/*
 * Feeds meeting content sharing from the X11 desktop through two functions that
 * installDesktopShareSource hands to ShareableDesktop. One groups the open windows into an entry
 * for each program and screen; the other turns a chosen target into a running capture stream. They
 * meet in the screen index, a position in kit::Screen::screens(): the listing records it in each
 * entry, and the capture turns it back into a frame. A capture lasts as long as the handle
 * returned for it.
 */
#include "app/shell/DesktopShareSource.h"

#include "app/share/Flow/ShareableDesktop.h"
#include "platform/display/ScreenCaptureStream.h"
#include "platform/display/X11Desktop.h"
#include "platform/foundation/Log.h"
#include "platform/kit/Screen.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"

#include <unistd.h>

#include <map>
#include <set>

namespace app {

namespace {

// The title of the app's own selection overlays, which are never listed.
constexpr const char* kOverlayTitle = "Corvana share overlay";

// Picks the screen holding the centre of the bounds. With screens at x 0 to 1920 and 1920 to 3840,
// a window from x 1800 to 2800 has its centre at 2300 and belongs to screen 1, though it starts on
// screen 0.
std::optional<int> screenOf(const kit::Rect& bounds)
{
    auto screens = kit::Screen::screens();
    kit::Point center{bounds.midX(), bounds.midY()};
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i]->frame().contains(center))
            return int(i);
    // Reached when the centre lies on no screen, as for a window pushed mostly off an edge. The
    // first screen it touches wins, not the one it covers most.
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i]->frame().intersects(bounds))
            return int(i);
    return std::nullopt;
}

// Works in two passes: windows are first gathered by program and screen, then each group becomes a
// ShareableApp with its windows. Without a desktop connection the list is empty.
std::vector<std::shared_ptr<clientcore::ShareableApp>> listApplications()
{
    std::string whyNot;
    auto desktop = display::X11Desktop::open(&whyNot);
    if (!desktop)
        return {};
    auto screens = kit::Screen::screens();
    struct Program {
        std::string name;
        int pid = 0;
        std::map<int, std::vector<display::DesktopWindowInfo>> byScreen;
    };
    std::vector<Program> programs; // in the order their first window is met
    int ownPID = int(::getpid());
    for (const auto& info : desktop->windows()) {
        // Of this process's own windows, only those with another title stay listed; untitled
        // windows of other programs are kept.
        if (info.ownerPID == ownPID && (info.title == kOverlayTitle || info.title.empty()))
            continue;
        auto screen = screenOf(info.bounds);
        if (!screen)
            continue;
        // The process id decides when there is one; a window with id 0 is matched by its owner's
        // name instead.
        auto found = std::find_if(programs.begin(), programs.end(), [&](const Program& p) {
            return info.ownerPID ? p.pid == info.ownerPID : p.name == info.ownerName;
        });
        if (found == programs.end()) {
            programs.push_back({info.ownerName.empty() ? info.title : info.ownerName, info.ownerPID, {}});
            // push_back may move the vector's storage, so the iterator is taken again.
            found = programs.end() - 1;
        }
        found->byScreen[*screen].push_back(info);
    }
    std::vector<std::shared_ptr<clientcore::ShareableApp>> apps;
    for (const auto& program : programs) {
        // A program with windows on screens 0 and 2 yields two entries, both flagged as multiple.
        bool multiple = program.byScreen.size() > 1;
        for (const auto& [index, windows] : program.byScreen) {
            clientcore::ShareableAppScreen where{index,
                                                 {index, screens[std::size_t(index)]->localizedName()}};
            auto app = std::make_shared<clientcore::ShareableApp>(program.name, program.pid, where, multiple);
            if (auto rep = desktop->windowIcon(windows.front().windowID)) {
                auto icon = std::make_shared<kit::Image>(kit::Size{32, 32});
                icon->addRepresentation(rep);
                app->icon = icon;
            }
            std::vector<std::shared_ptr<clientcore::ShareableWindow>> shareable;
            for (const auto& info : windows) {
                // startCapture casts this id back to the unsigned 32-bit X11 window id.
                auto window = std::make_shared<clientcore::ShareableWindow>(int(info.windowID), info.title,
                                                                            where, program.pid);
                window->owner = app;
                shareable.push_back(window);
            }
            app->windows->setValue(shareable);
            apps.push_back(app);
        }
    }
    return apps;
}

// Ties the stream to the capture's lifetime: destroying the handle stops it. The destructor uses
// the stream unchecked, so it must not be null.
class StreamCapture final : public ShareableDesktop::Capture {
public:
    explicit StreamCapture(std::unique_ptr<display::ScreenCaptureStream> stream)
        : _stream(std::move(stream))
    {
    }
    ~StreamCapture() override { _stream->stop(); }

private:
    std::unique_ptr<display::ScreenCaptureStream> _stream;
};

// The screens may have changed since the index was recorded, so one out of range gives the first
// screen: index 2 with two screens gives screen 0. With no screens the rectangle is empty.
kit::Rect screenFrame(int index)
{
    auto screens = kit::Screen::screens();
    if (index < 0 || std::size_t(index) >= screens.size())
        return screens.empty() ? kit::Rect{} : screens.front()->frame();
    return screens[std::size_t(index)]->frame();
}

std::unique_ptr<ShareableDesktop::Capture> startCapture(const ShareableDesktop::Target& target,
                                                        std::function<void()> frameSent)
{
    display::CaptureTarget what;
    // The narrowest choice wins: a window before a program, a program before a whole screen. With
    // none set there is nothing to capture and the result is null, as it is when the stream fails
    // to start.
    if (target.window)
        what = display::CaptureTarget::window(std::uint32_t(target.window->id));
    else if (target.app)
        what = display::CaptureTarget::program(screenFrame(target.app->screenInfo.index), target.app->pid,
                                               target.app->name);
    else if (target.screen)
        what = display::CaptureTarget::screenArea(screenFrame(target.screen->index));
    else
        return nullptr;
    // At most 15 pictures a second, as the meeting sends them.
    auto stream = display::ScreenCaptureStream::start(
        what, 15, [frameSent](const display::CapturedFrame&) { frameSent(); },
        [](const std::string& why) { LOG_INFO("Content share: the capture ended: {}", why); });
    if (!stream)
        return nullptr;
    return std::make_unique<StreamCapture>(std::move(stream));
}

} // namespace

void installDesktopShareSource()
{
    ShareableDesktop desktop;
    desktop.applications = listApplications;
    desktop.startCapture = startCapture;
    ShareableDesktop::install(std::move(desktop));
}

} // namespace app
