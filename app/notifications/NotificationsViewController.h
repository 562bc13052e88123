#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <string_view>

namespace kit {
class Control;
class ImageView;
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class ClickableView;
class DynamicVisibilityStackView;
class LoadingButton;
class MeetingStatusNotification;
class NotificationsViewModel;
class SimpleButton;
class TenTenWrappingTextField;

// One banner: icon, first and second line, action button and close button, laid out in a row. It
// tracks the pointer for its model's hover rule, fades out and removes its own view when its model
// says it must go or the user closes or acts on it, and tells its model once its view has gone.
//
// A dismissal runs once: while one is under way clicks on the body and the buttons and hover are
// ignored, and the close action does not run a second time. The stack sets `notificationInformation`
// and the container before the view loads. Main thread only.
class NotificationsViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "NotificationsViewController";
    static void registerStoryboard();

    NotificationsViewController();
    ~NotificationsViewController() override;

    std::shared_ptr<MeetingStatusNotification> notificationInformation;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayout() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

    // The close button's action.
    void closeNotification();
    // The action button's action.
    void actionButtonClicked();

    const std::shared_ptr<NotificationsViewModel>& model() const { return _model; }
    bool isAnimatingOut() const { return _isAnimatingOut; }

    // The views, for the stack and for tests.
    std::shared_ptr<ClickableView> contentView;
    std::shared_ptr<kit::ImageView> icon;
    std::shared_ptr<DynamicVisibilityStackView> textStackView;
    std::shared_ptr<TenTenWrappingTextField> primaryText;
    std::shared_ptr<kit::TextField> secondaryText;
    std::shared_ptr<kit::View> spacerView;
    std::shared_ptr<LoadingButton> actionButton;
    std::shared_ptr<kit::ImageView> checkmarkIcon;
    std::shared_ptr<kit::View> cancelContainer;
    std::shared_ptr<SimpleButton> cancelButton;
    std::shared_ptr<kit::View> divider;
    std::shared_ptr<kit::LayoutConstraint> iconLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> iconWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> actionButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> actionButtonTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> cancelButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> cancelButtonTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> dividerWidthConstraint;

private:
    void updateNotificationIcon();
    void updateNotificationText();
    void updateActionButton();
    void updateCancelButton();
    void updateExistence();
    void addWholeNotificationClickHandler();
    void configureNotificationButton(SimpleButton& button, const std::optional<std::string>& text,
                                     const std::shared_ptr<kit::Image>& image);
    void fadeOutAndClose();
    void selfDestruct();
    void runIconAnimation();
    void showCheckmark();
    std::weak_ptr<NotificationsViewController> weakSelf();

    const kit::Color _primaryButtonNormalColor;
    const kit::Color _primaryButtonHoverColor;
    std::shared_ptr<NotificationsViewModel> _model;
    bool _isAnimatingOut = false;
    // Whether the close action has run: closing runs it once, however often the button is clicked.
    bool _closeActionRan = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
