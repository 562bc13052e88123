#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/Time.h"

#include <memory>
#include <optional>

namespace kit {
class Window;
}

namespace app {

class CustomBrandingManagerProtocol;

// A restart asked for and not yet carried out: it is started when termination is certain and dropped
// when the termination it asked for is cancelled, so that a cancelled quit leaves nothing waiting.
struct PendingRestart {
    foundation::TimeInterval delay = 0;
};

// The one application state. Active and background flags are recalculated when the application
// delegate reports activation and occlusion changes; window operations act on the delegate's main
// window and do nothing before it exists. The application's icon (the launcher's and every window's)
// follows the custom branding's. Main thread.
class ApplicationState final : public ApplicationStateProtocol,
                               public std::enable_shared_from_this<ApplicationState> {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    static constexpr foundation::TimeInterval kUpdateRestartDelay = 5;

    static std::shared_ptr<ApplicationState>
    create(std::shared_ptr<CustomBrandingManagerProtocol> customBrandingManager);
    explicit ApplicationState(CreationKey);

    int pid() const override { return _pid; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override
    {
        return _applicationActive;
    }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override
    {
        return _applicationInBackground;
    }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return _terminating; }
    std::optional<double> applicationHeight() const override;
    std::optional<double> applicationWidth() const override;
    bool applicationFullscreen() const override;
    void pushApplicationToForeground() override;
    void pushMainWindowToBackground() override;
    void unminimizeApplication() override;
    void setFullscreen(bool fullscreen) override;
    void setTerminating(bool terminating) override { _terminating->setValue(terminating); }
    // Asks the application to terminate on the next turn of the main queue, as a quit chosen by the
    // user does; the answer comes from the delegate's termination handler.
    void quitApplication() override;
    void restartApplication() override;
    void restartApplicationToInstallUpdate() override;

    // The restart waiting for the current termination request, if any.
    const std::optional<PendingRestart>& pendingRestart() const { return _pendingRestart; }
    // The termination was cancelled: a restart asked for does not happen.
    void terminationCancelled();
    // The process is about to end: starts the restart asked for, which waits (blocked, not polling)
    // for this process to be gone and then starts the program without arguments, the argument
    // vector passed directly, no shell. Returns whether one was started.
    bool launchPendingRestart();

private:
    std::shared_ptr<kit::Window> mainWindow() const;

    std::shared_ptr<talvo::StoredProperty<bool>> _terminating;
    int _pid;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> _applicationActive;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> _applicationInBackground;
    std::optional<PendingRestart> _pendingRestart;
    std::shared_ptr<CustomBrandingManagerProtocol> _customBrandingManager;
    talvo::TalvoUpdater _updater;
};

} // namespace app
