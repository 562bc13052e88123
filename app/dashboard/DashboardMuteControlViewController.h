#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <vector>

namespace kit {
class LayoutConstraint;
}

namespace app {

class CallControlButton;
class DashboardMuteControlViewModel;

// A dashboard's row of pre-meeting call controls: video, audio, share and leave. Share and leave take
// no room while hidden. Its container is the one it was handed, else the app container. Main thread
// only.
class DashboardMuteControlViewController final : public ContainerPassingViewController {
public:
    static constexpr kit::CGFloat SideMarginOfButton = 8;
    static constexpr kit::CGFloat WidthOfMediaControlButtons = 40;

    DashboardMuteControlViewController();
    ~DashboardMuteControlViewController() override;

    void loadView() override;
    void viewDidLoad() override;

    void videoClicked();
    void audioClicked();
    void leaveMeeting();

    const std::shared_ptr<DashboardMuteControlViewModel>& model() const { return _model; }

    // ---- Outlets ----
    std::shared_ptr<CallControlButton> videoButton;
    std::shared_ptr<CallControlButton> audioButton;
    std::shared_ptr<CallControlButton> shareButton;
    std::shared_ptr<CallControlButton> leaveButton;
    std::shared_ptr<kit::LayoutConstraint> shareButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> leaveButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> shareLeftMargin;
    std::shared_ptr<kit::LayoutConstraint> shareRightMargin;
    std::shared_ptr<kit::LayoutConstraint> leaveLeftMargin;
    std::shared_ptr<kit::LayoutConstraint> leaveRightMargin;

private:
    void configureButtons();
    static void
    updateViewVisibility(kit::View& view, bool visible,
                         const std::vector<std::shared_ptr<kit::LayoutConstraint>>& marginConstraints,
                         kit::LayoutConstraint& widthConstraint);

    std::shared_ptr<DashboardMuteControlViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
