#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class GrabIndicatorOnTopOfButtonView;
class RoundedBackgroundFillView;
class RoundedCornerButton;
class ScreenShareIndicatorViewModel;
class SimpleButton;

// The sharing bar, hanging from the top edge of the shared display, left to right: "Stop desktop
// control" (while another participant controls this desktop, with a grab handle over its left end),
// the descriptor (grab image and what is being shared), "Annotate" (while a whole display is shared
// and not annotated) and "Stop sharing". It opens centred at the top of its display; a change of
// display, or "Stop desktop control" or "Stop sharing" coming or going, puts it back there, while the
// annotate button coming or going keeps a place the user dragged it to.
//
// Its storyboard, "ScreenShareIndicatorWindow", gives a window controller with this as the content of
// a `ScreenShareIndicatorWindow`; the in-meeting root hands it the meeting container. Main thread only.
class ScreenShareIndicatorViewController final : public ContainerPassingViewController {
public:
    static constexpr kit::CGFloat kBarHeight = 32;
    static void registerStoryboard();

    ScreenShareIndicatorViewController();
    ~ScreenShareIndicatorViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void setUpButtons();
    // Centres the panel at the top of the bar's display, unless asked to keep a place the user chose.
    // Without a window or a display the panel stays where it is.
    void reposition(bool maintainUserPosition);

    void annotateClicked();
    void stopShareClicked();
    void rdcStopButtonClicked();

    const std::shared_ptr<ScreenShareIndicatorViewModel>& model() const { return _model; }
    const std::shared_ptr<SimpleButton>& annotateButton() const { return _annotateButton; }
    const std::shared_ptr<RoundedCornerButton>& stopSharingButton() const { return _stopSharingButton; }
    const std::shared_ptr<RoundedCornerButton>& rdcStopButton() const { return _rdcStopButton; }
    const std::shared_ptr<RoundedBackgroundFillView>& descriptorContainer() const
    {
        return _descriptorContainer;
    }
    const std::shared_ptr<kit::ImageView>& descriptorGrabLeftImageView() const
    {
        return _descriptorGrabLeftImageView;
    }
    const std::shared_ptr<kit::TextField>& descriptorLabel() const { return _descriptorLabel; }
    const std::shared_ptr<GrabIndicatorOnTopOfButtonView>& grabContainerLeft() const
    {
        return _grabContainerLeft;
    }
    const std::shared_ptr<kit::LayoutConstraint>& descriptorLabelLeadingConstraint() const
    {
        return _descriptorLabelLeadingConstraint;
    }

private:
    void updateRDCStopButton();
    void updateStopSharingButton();

    std::shared_ptr<ScreenShareIndicatorViewModel> _model;
    std::shared_ptr<SimpleButton> _annotateButton;
    std::shared_ptr<RoundedCornerButton> _stopSharingButton;
    std::shared_ptr<RoundedCornerButton> _rdcStopButton;
    std::shared_ptr<RoundedBackgroundFillView> _descriptorContainer;
    std::shared_ptr<kit::ImageView> _descriptorGrabLeftImageView;
    std::shared_ptr<kit::TextField> _descriptorLabel;
    std::shared_ptr<GrabIndicatorOnTopOfButtonView> _grabContainerLeft;
    // Over the descriptor, so that a press anywhere on it moves the bar.
    std::shared_ptr<GrabIndicatorOnTopOfButtonView> _descriptorGrabArea;
    std::shared_ptr<kit::LayoutConstraint> _descriptorLabelLeadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _annotateButtonHiddenConstraint;
    std::shared_ptr<kit::LayoutConstraint> _rdcStopButtonHiddenConstraint;
    std::shared_ptr<kit::LayoutConstraint> _rdcStopButtonVisibleConstraint;
    std::shared_ptr<kit::LayoutConstraint> _grabContainerLeftHiddenConstraint;
    std::shared_ptr<kit::LayoutConstraint> _grabContainerLeftVisibleConstraint;
    std::shared_ptr<kit::LayoutConstraint> _stopSharingButtonHiddenConstraint;
    talvo::TalvoUpdater _updater;
};

} // namespace app
