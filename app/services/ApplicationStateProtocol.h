#pragma once

#include "frameworks/common/ApplicationControlProtocol.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>

namespace app {

// Whether the application is active, visible and terminating, how large its main window is, and the
// operations that bring it forward, send it back, switch full screen, quit and restart it.
class ApplicationStateProtocol : public common::ApplicationControlProtocol {
public:
    virtual int pid() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> applicationActive() const = 0;
    // True while no part of any of the application's windows is visible.
    virtual std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const = 0;
    // False until the first termination request, then true for good.
    virtual std::shared_ptr<const talvo::Property<bool>> terminating() const = 0;
    // The main window's frame size; nothing without a main window.
    virtual std::optional<double> applicationHeight() const = 0;
    virtual std::optional<double> applicationWidth() const = 0;
    virtual bool applicationFullscreen() const = 0;
    virtual void pushApplicationToForeground() = 0;
    virtual void pushMainWindowToBackground() = 0;
    virtual void unminimizeApplication() = 0;
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual void setTerminating(bool terminating) = 0;
    // Quits and starts the program again once this process has ended.
    virtual void restartApplication() = 0;
    // Quits and starts the program again 5 seconds after this process has ended, time for the
    // updater to put the new version in place.
    virtual void restartApplicationToInstallUpdate() = 0;
};

} // namespace app
