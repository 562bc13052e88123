#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <vector>

namespace basecore {
class CancellableTimer;
class UserDefaultsProtocol;
} // namespace basecore
namespace talvo {
template <typename T> class ManuallyRecalculatedDerivedProperty;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

// Whether the in-meeting controls are shown. A pointer movement shows them and starts the idle timer
// (`defaultIdleAfterMS`); the pointer leaving the window restarts it with `mouseExitIdleAfterMS`; when
// it fires the controls hide. Force-shown contributors hold them up (and win), force-hidden ones hold
// them down; while either holds, the idle timer does not run. The "Always show video and layout
// controls" setting is itself a force-shown contributor. Meeting scope; main thread only.
class PrimaryControlUIManager final : public PrimaryControlUIManagerProtocol,
                                      public std::enable_shared_from_this<PrimaryControlUIManager> {
public:
    static std::shared_ptr<PrimaryControlUIManager>
    create(int defaultIdleAfterMS, int mouseExitIdleAfterMS,
           std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    ~PrimaryControlUIManager() override;

    std::shared_ptr<const talvo::Property<bool>> controlsShown() const override { return _controlsShown; }
    std::shared_ptr<const talvo::Property<bool>> alwaysShowVideoAndLayoutControls() const override;
    void addForceControlsShownContributor(std::shared_ptr<const talvo::Property<bool>> contributor) override;
    void removeForceControlsShownContributor(
        const std::shared_ptr<const talvo::Property<bool>>& contributor) override;
    void addForceControlsHiddenContributor(std::shared_ptr<const talvo::Property<bool>> contributor) override;
    void removeForceControlsHiddenContributor(
        const std::shared_ptr<const talvo::Property<bool>>& contributor) override;
    void showControls() override;
    void resetIdleTimerAfterMouseExit() override;
    void setAlwaysShowVideoAndLayoutControls(bool alwaysShow) override;

private:
    struct Contributors {
        std::vector<std::shared_ptr<const talvo::Property<bool>>> list;
        // One subscription per registration, in the list's order.
        std::vector<std::unique_ptr<talvo::Lifetime>> subscriptions;
        std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> force;
    };

    PrimaryControlUIManager(int defaultIdleAfterMS, int mouseExitIdleAfterMS,
                            std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    void start();
    void add(Contributors& contributors, std::shared_ptr<const talvo::Property<bool>> contributor);
    void remove(Contributors& contributors, const std::shared_ptr<const talvo::Property<bool>>& contributor);
    void startIdleTimer(int timerDelay);
    void cancelIdleTimer();

    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    int _defaultTimerDelay;
    int _mouseExitTimerDelay;
    std::shared_ptr<talvo::StoredProperty<bool>> _alwaysShowVideoAndLayoutControls;
    std::shared_ptr<talvo::StoredProperty<bool>> _wantsShowControls;
    Contributors _shown;
    Contributors _hidden;
    std::shared_ptr<const talvo::Property<bool>> _controlsShown;
    std::shared_ptr<const talvo::Property<bool>> _timerActive;
    std::optional<bool> _lastTimerActive;
    std::shared_ptr<basecore::CancellableTimer> _idleTimer;
    talvo::Lifetime _lifetime;
};

} // namespace app
