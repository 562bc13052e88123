/*
 * Declares the controller that shows the self view, holding a model, the view tree and the
 * constraints it adjusts. The host passes in the meeting type and two connectable inputs; the
 * model has inputs of the same two types, which decide how its outputs behave. The views, the
 * model and the inputs are shared pointers, and the accessors hand them out as const references,
 * so a caller can use the objects but not replace them.
 */
#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/video/Self_View/UniversalSelfViewModel.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string_view>

namespace kit {
// Forward declarations are enough here because the shared pointers below can hold incomplete
// types; code that calls into these objects has to include their headers.
class ImageView;
class Layer;
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class LocalViewController;
class SelfViewAnimatedNetworkLevelView;
class SelfViewIndicatingAudioCallControlButton;

// The user's own camera picture wherever a self view is shown, with the darkening, muted-video and
// frosted overlays, the audio button and the network indicator over it and the still image behind it.
// The host sets `setMeetingType` (and may connect the two inputs) before the container is set.
class UniversalSelfViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "UniversalSelfViewController";

    // Only stores the value. A model takes its meeting type at creation and offers no setter, so a
    // later call here does not by itself change an existing model.
    void setMeetingType(MeetingType type) { _meetingType = type; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& screenShareMinimized() const
    {
        return _screenShareMinimized;
    }
    const std::shared_ptr<talvo::ConnectableProperty<InmeetingTransitionAnimationStates>>&
    transitioningState() const
    {
        return _transitioningState;
    }

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidLayout() override;
    void audioClicked();

    const std::shared_ptr<UniversalSelfViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& videoContainerView() const { return _videoContainerView; }
    const std::shared_ptr<kit::View>& noVideoStillView() const { return _noVideoStillView; }
    const std::shared_ptr<kit::Layer>& noVideoStillSublayer() const { return _noVideoStillSublayer; }
    const std::shared_ptr<kit::View>& overlayView() const { return _overlayView; }
    const std::shared_ptr<kit::View>& videoMutedContainer() const { return _videoMutedContainer; }
    const std::shared_ptr<kit::ImageView>& videoMutedImageView() const { return _videoMutedImageView; }
    const std::shared_ptr<kit::TextField>& videoMutedField() const { return _videoMutedField; }
    const std::shared_ptr<kit::View>& videoMutedFrostedOverlayView() const
    {
        return _videoMutedFrostedOverlayView;
    }
    const std::shared_ptr<SelfViewIndicatingAudioCallControlButton>& audioButton() const
    {
        return _audioButton;
    }
    const std::shared_ptr<SelfViewAnimatedNetworkLevelView>& networkIndicator() const
    {
        return _networkIndicator;
    }
    const std::shared_ptr<LocalViewController>& localView() const { return _localView; }

private:
    void updateStillImage();
    void updateOverlayTintAndBounce();
    void updateMutedImageAndText();
    void setAudioButtonSize(double side);
    void animateTextFade();
    void animateIconShrink();

    // Empty until the host chooses a type; there is no default to fall back on.
    std::optional<MeetingType> _meetingType;
    // Created together with the controller, so a host can connect it before any view or model
    // exists. It starts as not minimized, the same default the model uses.
    std::shared_ptr<talvo::ConnectableProperty<bool>> _screenShareMinimized =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // Starts at done, so a self view that is never part of an entry animation counts as settled.
    std::shared_ptr<talvo::ConnectableProperty<InmeetingTransitionAnimationStates>> _transitioningState =
        std::make_shared<talvo::ConnectableProperty<InmeetingTransitionAnimationStates>>(
            InmeetingTransitionAnimationStates::done);
    // Null until assigned, so callers of the accessor must allow for an early call.
    std::shared_ptr<UniversalSelfViewModel> _model;
    std::shared_ptr<LocalViewController> _localView;

    std::shared_ptr<kit::View> _videoContainerView;
    std::shared_ptr<kit::View> _noVideoStillView;
    std::shared_ptr<kit::Layer> _noVideoStillSublayer;
    std::shared_ptr<kit::View> _overlayView;
    std::shared_ptr<kit::View> _videoMutedContainer;
    std::shared_ptr<kit::ImageView> _videoMutedImageView;
    std::shared_ptr<kit::TextField> _videoMutedField;
    std::shared_ptr<kit::View> _videoMutedFrostedOverlayView;
    std::shared_ptr<SelfViewIndicatingAudioCallControlButton> _audioButton;
    std::shared_ptr<SelfViewAnimatedNetworkLevelView> _networkIndicator;
    std::shared_ptr<kit::LayoutConstraint> _audioButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _audioButtonHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _videoMutedImageWidth;
    std::shared_ptr<kit::LayoutConstraint> _videoOffIconBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> _videoMutedTextZeroHeightConstraint;
    // Declared last and therefore destroyed first, while the model, views and constraints above
    // are still held.
    talvo::TalvoUpdater _updater;
};

} // namespace app
