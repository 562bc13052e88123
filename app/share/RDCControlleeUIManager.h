#pragma once

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <vector>

namespace basecore {
class Analytics;
}

namespace clientcore {
class PermissionManagerProtocol;
class RDCControlleeManagerProtocol;
class ScreenEnumeratorProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;
class ContentShareUIManagerProtocol;

// The meeting's controlled side. An acceptance goes to the core only while the accessibility
// permission is granted; otherwise the permission dialog holds it, and it completes by itself when the
// permission turns granted, for the requester the user accepted and nobody else. Once the core waits
// for the desktop, the share flow shares the one display at once; with several the user picks one
// there, and cancelling the pick, having no display, or a flow that ends with nothing picked (it did
// not open, or its take-over question went away) refuses the control, so the controller gets an
// answer.
class RDCControlleeUIManager final : public RDCControlleeUIManagerProtocol,
                                     public std::enable_shared_from_this<RDCControlleeUIManager> {
public:
    static inline const AppAnalyticsEvent& kCoachingEvent = AppAnalyticsEvent::rdcPermissionsCoachingShown;
    static inline const AppAnalyticsEvent& kCoachingDeniedEvent = AppAnalyticsEvent::rdcCoachingDenied;
    static inline const AppAnalyticsEvent& kSystemPreferencesEvent = AppAnalyticsEvent::rdcSystemPreferences;

    struct Services {
        std::shared_ptr<clientcore::RDCControlleeManagerProtocol> rdcControlleeManager;
        std::shared_ptr<ContentShareUIManagerProtocol> contentShareUIManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<clientcore::ScreenEnumeratorProtocol> screenEnumerator;
        std::shared_ptr<clientcore::PermissionManagerProtocol> permissionManager;
        std::shared_ptr<basecore::Analytics> analytics; // may be null
    };
    static std::shared_ptr<RDCControlleeUIManager> create(Services services);
    explicit RDCControlleeUIManager(Services services);

    std::shared_ptr<const talvo::Property<std::optional<std::string>>> currentController() const override
    {
        return _currentControllerGUID;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControlRequester() const override
    {
        return _currentControlRequester;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllerParticipant() const override
    {
        return _currentController;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlRequestedDialog() const override
    {
        return _showControlRequestedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showRequestCancelledDialog() const override
    {
        return _showRequestCancelledDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlEndedDialog() const override
    {
        return _showControlEndedDialog;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requestCancelledParticipant() const override
    {
        return _requestCancelledParticipant;
    }
    std::shared_ptr<const talvo::Property<bool>> showPermissionDialog() const override
    {
        return _showPermissionDialog;
    }

    void grantControl() override;
    void denyControl() override;
    void revokeControl() override;
    void dismissRequestCancelledDialog() override;
    void dismissControlEndedDialog() override;
    void openSystemPreferenceForRDC() override;

private:
    void start();
    bool accessibilityGranted() const;
    void grantAfterAuthorization();
    void shareDesktopIfAwaited();
    void refuseIfThePickEndedEmpty();
    void track(const AppAnalyticsEvent& event);

    Services _services;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> _currentControlRequester;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> _currentController;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _currentControllerGUID;
    std::shared_ptr<talvo::StoredProperty<bool>> _showRequestCancelledDialog;
    std::shared_ptr<talvo::StoredProperty<bool>> _showControlEndedDialog;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>
        _requestCancelledParticipant;
    std::shared_ptr<talvo::StoredProperty<bool>> _showPermissionDialog;
    std::shared_ptr<const talvo::Property<bool>> _showControlRequestedDialog;
    // The requester whose acceptance the permission dialog holds.
    std::weak_ptr<clientcore::Participant> _heldRequester;
    // True from opening the display pick for an accepted request until the share or a refusal.
    bool _awaitingPick = false;
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
