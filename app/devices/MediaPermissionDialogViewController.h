#pragma once

#include "app/devices/MediaPermissionDialogViewModel.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace foundation {
class NotificationObserver;
}
namespace kit {
class LayoutConstraint;
class ScrollView;
class TextField;
} // namespace kit

namespace app {

class BlueSubmitButton;
class GreySubmitButton;
class HypertextLabel;
class SimpleButton;

// The coaching dialog's card: its title, the numbered steps with their pictures in a scrolling area,
// "Open System Preferences", the option button of the variant, the close button, and the restart hint
// that appears once the user has been to the settings. Shown only through its two variants
// (MediaPermissionDialogVariants.h). The close button shows, and the option button collapses, when the
// source's dialog has a close button; both are settled at load.
class MediaPermissionDialogViewController : public ContainerPassingViewController,
                                            public DialogContentController {
public:
    // Made by its presenter, which knows whether a meeting shows it.
    explicit MediaPermissionDialogViewController(MediaPermissionDialogPlace place)
        : _place(place)
    {
    }
    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void underlayClicked() override {}
    // Once in a window, follows that window's resizes.
    void viewDidLayout() override;
    // Follows a change of the window's height for the combined dialog, within the model's bounds.
    void windowResized();

    std::shared_ptr<kit::TextField> coachingTitle;
    std::shared_ptr<SimpleButton> closeButton;
    std::shared_ptr<BlueSubmitButton> openPreferenceButton;
    std::shared_ptr<GreySubmitButton> optionsForMediaType;
    std::shared_ptr<kit::ScrollView> collectionScrollView;
    std::shared_ptr<HypertextLabel> restartLabelText;
    std::shared_ptr<kit::LayoutConstraint> mediaTypeOptionsButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> collectionViewHeight;
    std::shared_ptr<kit::LayoutConstraint> restartViewHeightConstraint;

protected:
    const std::shared_ptr<MediaPermissionDialogViewModel>& dialogModel() const { return _model; }
    MediaPermissionDialogPlace place() const { return _place; }

private:
    void showOnlyOpenPreferenceButton();
    std::shared_ptr<kit::View> makeSteps();

    const MediaPermissionDialogPlace _place;
    std::shared_ptr<MediaPermissionDialogViewModel> _model;
    std::optional<kit::CGFloat> _windowHeight;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
    std::shared_ptr<foundation::NotificationObserver> _resizeObserver;
};

} // namespace app
