#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/AffineTransform.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class LayoutConstraint;
class TextField;
class View;
class ViewController;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

class AVAccessAlertViewModel;
class GreenSubmitButton;
class SimpleButton;
struct AVAccessAlertPlacement;

// The camera and microphone access tooltip: a small panel with an arrow that points up at the
// dashboard's mute controls, saying which access is missing, with "ALLOW ACCESS" (which opens the
// permission coaching dialog) and a close control. Whether and where it shows is the dashboard's.
// Main thread only.
class AVAccessAlertViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "AVAccessAlertViewController";
    // How long after each appearance the arrow turns to point.
    static constexpr double kArrowTurnDelay = 0.2;
    static constexpr kit::CGFloat kArrowSide = 12;
    static constexpr kit::CGFloat kWidth = 400;
    static constexpr kit::CGFloat kHeight = 46;

    // The transform that turns a layer of `size` by `radians` about its centre, for a layer whose
    // anchor is its corner (as a view's backing layer's is).
    static kit::AffineTransform rotationAboutCentre(kit::Size size, kit::CGFloat radians);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

    const std::shared_ptr<AVAccessAlertViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& alertMessageLabel() const { return _alertMessageLabel; }
    const std::shared_ptr<GreenSubmitButton>& allowAccessButton() const { return _allowAccessButton; }
    const std::shared_ptr<SimpleButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<kit::View>& arrowView() const { return _arrowView; }

    void allowAccessClicked();
    void dismissAVAccessAlertClicked();

private:
    std::shared_ptr<AVAccessAlertViewModel> _model;
    std::shared_ptr<kit::TextField> _alertMessageLabel;
    std::shared_ptr<GreenSubmitButton> _allowAccessButton;
    std::shared_ptr<SimpleButton> _closeButton;
    std::shared_ptr<kit::View> _arrowView;
    talvo::TalvoUpdater _updater;
};

// Where a dashboard keeps its tooltip: a container hung below the mute controls, centred on them, that
// the placement offsets move (leading from the centre, top from just below the controls).
struct AVAccessAlertContainer {
    std::shared_ptr<kit::View> view;
    std::shared_ptr<kit::LayoutConstraint> leadingConstraint;
    std::shared_ptr<kit::LayoutConstraint> topConstraint;

    // Adds the container to `root` at the mute controls (call from the dashboard's `loadView`).
    static AVAccessAlertContainer below(const std::shared_ptr<kit::View>& root,
                                        const std::shared_ptr<kit::View>& muteControls);
    // Embeds the tooltip as a child of `parent`; the container shows while `visible` is true and
    // follows `placement`. The bindings live as long as `updater`.
    std::shared_ptr<AVAccessAlertViewController>
    embed(kit::ViewController& parent, std::shared_ptr<basecore::Container> container,
          std::shared_ptr<const talvo::Property<bool>> visible,
          std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> placement,
          talvo::TalvoUpdater& updater) const;
};

} // namespace app
