/*
 * Declares the manager that the meeting UI observes and calls for remote control of another
 * participant's desktop. Its getters hand out read-only views of shared properties, while its
 * methods change the stored ones or pass the call on to the core. Some properties mirror the core,
 * some are stored here and some are derived from the others, and the order of the private members
 * reflects that dependency.
 */
#pragma once

#include "app/services/RDCControllerUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
// Forward declarations are enough for the shared_ptr members below; the full types are needed only
// where their methods are called.
class ContentReceiveManagerProtocol;
class RDCBystanderManagerProtocol;
class RDCControllerManagerProtocol;
} // namespace clientcore

namespace app {

class ApplicationStateProtocol;
class PrimaryControlUIManagerProtocol;
class SidePanelUIManagerProtocol;

// The meeting's controlling side. Each dialog flag has one writer here, so a dialog shows and goes
// only through this manager. While this user controls, exactly one of the two call-control forces it
// registers is true: the controls are pinned up or kept down, never auto-hidden.
class RDCControllerUIManager final : public RDCControllerUIManagerProtocol,
                                     public std::enable_shared_from_this<RDCControllerUIManager> {
public:
    // The two pointers marked as nullable are tested before each use. The other four are
    // dereferenced without a test during construction or start(), so they have to be set.
    struct Services {
        std::shared_ptr<clientcore::RDCControllerManagerProtocol> rdcControllerManager;
        std::shared_ptr<clientcore::RDCBystanderManagerProtocol> rdcBystanderManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager;
        std::shared_ptr<PrimaryControlUIManagerProtocol> primaryControlUIManager; // may be null
        std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager;           // may be null
    };
    // The way to get a working manager: it also runs start(), which the constructor cannot do for
    // itself.
    static std::shared_ptr<RDCControllerUIManager> create(Services services);
    // Public so that std::make_shared can reach it; it sets up the properties but installs no
    // handlers.
    explicit RDCControllerUIManager(Services services);
    ~RDCControllerUIManager() override;

    std::shared_ptr<const talvo::Property<bool>> controlling() const override { return _controlling; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentRequestedControllee() const override
    {
        return _currentRequestedControllee;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllee() const override
    {
        return _currentControllee;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDeniedControllee() const override
    {
        return _currentDeniedControllee;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const override
    {
        return _cursor;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlsWhileControlling() const override
    {
        return _showControlsWhileControlling;
    }
    // Returns the very object registered with the call controls, so an observer sees the same
    // changes as they do.
    std::shared_ptr<const talvo::Property<bool>> forceControlsShownDuringRDC() const { return _forceShown; }
    std::shared_ptr<const talvo::Property<bool>> forceControlsHiddenDuringRDC() const { return _forceHidden; }
    std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const override
    {
        // Derived from the denied participant, so there is no separate flag to keep in step:
        // setting the participant to null closes the dialog.
        return _showDenied;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const override
    {
        return _showControlRevokedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const override
    {
        return _showControlInProgressDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const override
    {
        return _showRDCControllerHijackDialog;
    }

    void requestControl(const std::shared_ptr<clientcore::Participant>& participant) override;
    void continueRequestControl() override;
    void cancelRequest() override;
    std::shared_ptr<const talvo::Property<bool>>
    isControllableProperty(const std::shared_ptr<clientcore::Participant>& participant) const override;
    void relinquishControl() override;
    void dismissControlDeniedDialog() override;
    void rerequestDeniedControl() override;
    void dismissControlRevokedDialog() override;
    void dismissControlInProgressDialog() override;
    void send(const clientcore::RDCControlEvent& event) override;
    void setShowControlsWhileControlling(bool show) override;

private:
    // To be run once per manager, since each run would add the contributors and the handlers
    // again.
    void start();

    // Declared first because the initialisers of the properties below read from it.
    Services _services;
    std::shared_ptr<const talvo::Property<bool>> _controlling;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
        _currentRequestedControllee;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> _currentControllee;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _cursor;
    std::shared_ptr<const talvo::Property<bool>> _isRDCActive;
    // The user's choice for the current session; it falls back to false when control ends.
    std::shared_ptr<talvo::StoredProperty<bool>> _showControlsWhileControlling;
    // Non-null exactly while the denied dialog shows, and kept so that rerequestDeniedControl()
    // knows whom to ask again.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _currentDeniedControllee;
    std::shared_ptr<talvo::StoredProperty<bool>> _showControlRevokedDialog;
    std::shared_ptr<talvo::StoredProperty<bool>> _showControlInProgressDialog;
    std::shared_ptr<talvo::StoredProperty<bool>> _showRDCControllerHijackDialog;
    // Set only when requestControl() stops at the take-over dialog; null means that
    // continueRequestControl() has nothing to send.
    std::shared_ptr<clientcore::Participant> _requestedControllee; // held by the take-over dialog
    // This and the two forces below must stay after the stored properties they derive from, as
    // members are initialised in declaration order.
    std::shared_ptr<const talvo::Property<bool>> _showDenied;
    std::shared_ptr<const talvo::Property<bool>> _forceShown;
    std::shared_ptr<const talvo::Property<bool>> _forceHidden;
    // Members are destroyed in reverse order, so the updater and this lifetime go before the
    // properties and services that their handlers use.
    talvo::Lifetime _lifetime;
    talvo::TalvoUpdater _updater;
};

} // namespace app
