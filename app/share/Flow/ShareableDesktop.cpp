/*
 * Connects the process-wide desktop hooks to a meeting's container and keeps one capture in step
 * with what the meeting core shares. The program installs the hooks once, and the code here looks
 * them up again at each use. The capture runner watches the core's shared screen, app and window,
 * and any change drops the running capture and starts another for the new target. The runner is
 * registered with the lists of apps and screens but has to be resolved before it does anything.
 */
#include "app/share/Flow/ShareableDesktop.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/Log.h"
#include "platform/kit/Screen.h"

namespace app {

namespace {

// A function-local static is built on first use, so the hooks can be installed or read without
// depending on the order in which globals are set up.
ShareableDesktop& slot()
{
    static ShareableDesktop desktop;
    return desktop;
}

} // namespace

ShareCaptureRunner::ShareCaptureRunner(std::shared_ptr<clientcore::ContentShareManagerProtocol> core)
    : _core(std::move(core))
{
    // The callback holds a bare `this`. The updater is declared as the last member, so it is
    // destroyed first, while the capture and the core are still there.
    _updater.keepUpToDate({_core->sharedScreen(), _core->sharedApp(), _core->sharedWindow()},
                          [this] { restart(); });
}

ShareCaptureRunner::~ShareCaptureRunner() = default;

void ShareCaptureRunner::restart()
{
    // Dropped before anything else, so two captures never overlap and both early returns below
    // leave none running.
    _capture.reset();
    ShareableDesktop::Target target{_core->sharedScreen()->value(), _core->sharedApp()->value(),
                                    _core->sharedWindow()->value()};
    if (!target.screen && !target.app && !target.window)
        return;
    const auto& desktop = ShareableDesktop::installed();
    if (!desktop.startCapture) {
        LOG_INFO("Content share: this program cannot capture the desktop; the share sends no pictures");
        return;
    }
    // Weak, because the capture keeps this callback and may call it from another thread: a late
    // picture must not prolong the core's life, and is not counted once the core is gone.
    std::weak_ptr<clientcore::ContentShareManagerProtocol> core = _core;
    _capture = desktop.startCapture(target, [core] {
        if (auto strong = core.lock())
            strong->frameSent();
    });
}

void ShareableDesktop::install(ShareableDesktop desktop)
{
    // Replaces all hooks at once. A capture already running is not restarted; the new hooks serve
    // from the next restart on.
    slot() = std::move(desktop);
}

const ShareableDesktop& ShareableDesktop::installed()
{
    return slot();
}

void registerShareableDesktop(basecore::Container& meetingContainer)
{
    using basecore::ObjectScope;
    using basecore::Resolver;
    basecore::addService<clientcore::ShareableWindowListManagerProtocol>(
        meetingContainer, ObjectScope::container, [](Resolver&) {
            // Reads the hooks on each call, so an installation made after this registration still
            // counts. Without the hook the list is simply empty.
            return std::make_shared<clientcore::ShareableWindowListManager>([] {
                const auto& desktop = ShareableDesktop::installed();
                return desktop.applications ? desktop.applications()
                                            : std::vector<std::shared_ptr<clientcore::ShareableApp>>{};
            });
        });
    basecore::addService<clientcore::ScreenEnumeratorProtocol>(
        meetingContainer, ObjectScope::container, [](Resolver&) {
            return std::make_shared<clientcore::ScreenEnumerator>([] {
                std::vector<clientcore::ShareableScreen> screens;
                auto all = kit::Screen::screens();
                // A screen is numbered by its place in the current list: two displays get 0 and 1.
                // The number can therefore change when displays are added or removed.
                for (std::size_t i = 0; i < all.size(); ++i)
                    screens.push_back({int(i), all[i]->localizedName()});
                return screens;
            });
        });
    basecore::addService<ShareCaptureRunner>(meetingContainer, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ShareCaptureRunner>(
            r.resolveRequired<clientcore::ContentShareManagerProtocol>());
    });
}

} // namespace app

namespace app {

// Resolved for its effect alone. The result is discarded, so the runner lives on through its
// container scope.
void startShareableDesktopCapture(basecore::Resolver& resolver)
{
    resolver.resolveRequired<ShareCaptureRunner>();
}

} // namespace app
