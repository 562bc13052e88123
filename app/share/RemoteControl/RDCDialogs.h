#pragma once

#include "app/ui/controls/DualButtonDialogViewController.h"
#include "app/ui/controls/SingleButtonDialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/text/AttributedString.h"

#include <functional>
#include <memory>
#include <string>

namespace basecore {
class Container;
}

namespace app {

class RDCControlleeUIManagerProtocol;
class RDCControllerUIManagerProtocol;
class SharingHijackDialogModel;

// The remote-control dialogs of both sides and the take-over question. Each is a thin controller over
// one manager: fixed texts, at most one name, and each button one manager operation. None closes
// itself; the in-meeting root removes it when the manager's flag falls.

// "%@ is requesting control of your desktop", with Accept and Deny.
class RDCRequestControlDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;

private:
    std::shared_ptr<RDCControlleeUIManagerProtocol> _manager;
    talvo::TalvoUpdater _nameUpdater;
    talvo::TalvoUpdater _updater;
};

// "Desktop control denied", with Okay and Request Again.
class RDCDeniedControlDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;

private:
    std::shared_ptr<RDCControllerUIManagerProtocol> _manager;
};

// The take-over question before replacing another participant's share or desktop-control session:
// Cancel and Continue answer it through the model.
class SharingHijackDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    void cancelButtonClicked();
    void continueButtonClicked();

private:
    std::shared_ptr<SharingHijackDialogModel> _model;
    talvo::TalvoUpdater _updater;
};

// The one-button dialogs: request cancelled, revoked, in progress, ended.
class RDCSingleButtonDialogViewController final : public SingleButtonDialogViewController {
public:
    enum class Kind { requestCancelled, revoked, inProgress, ended };
    explicit RDCSingleButtonDialogViewController(Kind kind);

    void viewDidLoad() override;
    void underlayClicked() override;

private:
    void dismiss();

    Kind _kind;
    std::shared_ptr<RDCControlleeUIManagerProtocol> _controllee;
    std::shared_ptr<RDCControllerUIManagerProtocol> _controller;
    talvo::TalvoUpdater _updater;
};

// Asks for the accessibility permission an acceptance waits for, with Deny and Open System Preferences.
// The permission dialog's texts and answers: the two steps that give this program control of the
// computer's input, the second with the checkbox's picture in its line.
class RDCPermissionDialogViewModel final {
public:
    // The controlled side's manager must be registered.
    explicit RDCPermissionDialogViewModel(basecore::Container& container);

    const std::string& permissionsUnlockTitle() const { return _permissionsUnlockTitle; }
    const kit::MutableAttributedString& permissionsAccessibilityTitle() const
    {
        return _permissionsAccessibilityTitle;
    }
    void deny();
    void openSystemPreference();

private:
    std::string _permissionsUnlockTitle;
    kit::MutableAttributedString _permissionsAccessibilityTitle;
    std::shared_ptr<RDCControlleeUIManagerProtocol> _rdcControlleeUIManager;
};

class RDCPermissionDialogViewController final : public DualButtonDialogViewController {
public:
    void viewDidLoad() override;
    const std::shared_ptr<RDCPermissionDialogViewModel>& model() const { return _model; }

private:
    std::shared_ptr<RDCPermissionDialogViewModel> _model;
};

// Puts the dialogs above into the in-meeting root's dialog slot.
void registerRDCDialogs();

} // namespace app
