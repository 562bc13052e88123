#pragma once

#include "app/calendar/Meeting_Auth/CalendarDialogModels.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class BlueSubmitButton;
class DialogCloseButton;
class RoundedBackgroundFillView;

// The coaching for the permission to control Outlook, which the signed-in dashboard presents through
// the dialog host while the calendar flow may not read Outlook: the title, the two steps (check the box
// beside Corvana in the settings named under the first, then come back), "Open System Preferences" and
// the close button. Its own nib; its model is made with the controller unless one was given. A click
// beside the card does nothing: the coaching goes when the flow moves on. Outlets are set by the nib
// and held weakly. Main thread only.
class OutlookPermissionDialogViewController final : public ContainerPassingViewController,
                                                    public DialogContentController {
public:
    static constexpr std::string_view NibName = "OutlookPermissionDialogViewController";

    explicit OutlookPermissionDialogViewController(
        std::string nibName = std::string(NibName),
        std::shared_ptr<OutlookPermissionDialogViewModel> model = nullptr);
    ~OutlookPermissionDialogViewController() override;

    void viewDidLoad() override;
    void underlayClicked() override {}

    // ---- Outlets ----
    std::weak_ptr<RoundedBackgroundFillView> dialog;
    std::weak_ptr<kit::TextField> titleText;
    std::weak_ptr<kit::TextField> step1Text;
    std::weak_ptr<kit::TextField> step1Detail;
    std::weak_ptr<kit::TextField> step2Text;
    std::weak_ptr<BlueSubmitButton> openSystemPreferencesButton;
    std::weak_ptr<DialogCloseButton> closeButton;

private:
    static void registerNibIfNeeded();

    std::shared_ptr<OutlookPermissionDialogViewModel> _model;
};

} // namespace app
