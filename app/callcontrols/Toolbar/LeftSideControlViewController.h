#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace app {

class CallControlButton;
class LeftSideControlViewModel;

// The Add Highlight button beside the call-control bar ("h"), shown during a smart meeting. The
// control fades out at once when the controls hide and back in 0.2 s after they show. The meeting
// container must be set.
class LeftSideControlViewController final : public ContainerPassingViewController {
public:
    static constexpr double kFadeInDelay = 0.2;

    LeftSideControlViewController();
    ~LeftSideControlViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void highlightClicked();

    const std::shared_ptr<LeftSideControlViewModel>& model() const { return _model; }
    const std::shared_ptr<CallControlButton>& highlightButton() const { return _highlightButton; }

private:
    void configureButton();

    std::shared_ptr<LeftSideControlViewModel> _model;
    std::shared_ptr<CallControlButton> _highlightButton;
    talvo::TalvoUpdater _updater;
};

} // namespace app
