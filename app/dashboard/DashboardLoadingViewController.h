#pragma once

#include "app/ui/controls/JoinWithScreenShareOnlyButton.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace kit {
class TextField;
}

namespace app {

class FTUEButton;

class DashboardLoadingViewModel;
class HypertextLabel;
class UltimateJoinButton;
class UltimateJoinPopover;

// The layer of a dashboard that speaks while a join is under way and when it fails: the joining label,
// the consent text with its two links, the screen-share-only offer, the first-join button with its
// popover, and the join-error alert. The alert shows as a sheet on the window of the dashboard that is
// on screen; a join error raised while this screen is in no window shows once it is. Its container is
// the one it was handed, else the app container. Main thread only.
class DashboardLoadingViewController final : public ContainerPassingViewController {
public:
    DashboardLoadingViewController();
    ~DashboardLoadingViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    void onClickJoinWithScreenShareOnly();
    void onClickUltimateJoinButton();

    const std::shared_ptr<DashboardLoadingViewModel>& model() const { return _model; }
    // The view the first-join popover points at; the dashboard sets it when it embeds this screen.
    std::weak_ptr<kit::View> ultimateJoinPopoverOrigin;
    const std::shared_ptr<UltimateJoinPopover>& ultimateJoinPopover() const { return _ultimateJoinPopover; }
    // True while a join-error alert waits for this screen to be in a window, or shows.
    bool joinErrorAlertPending() const { return _joinErrorPending; }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> joiningLabel;
    std::shared_ptr<UltimateJoinButton> ultimateJoinButton;
    std::shared_ptr<JoinWithScreenShareOnlyButton> joinWithScreenShareOnlyButton;
    // Holds the offer's first-time hint button; shown while the offer is.
    std::shared_ptr<kit::View> joinWithScreenShareOnlyFTUEContainer;
    std::shared_ptr<FTUEButton> joinWithScreenShareOnlyFTUEButton;
    std::shared_ptr<HypertextLabel> gdprLabel;

private:
    void configureGDPRLabel();
    void updateState();
    void showUltimateJoinScreen();
    void hideUltimateJoinScreen();
    void showJoinErrorAlert();

    std::shared_ptr<DashboardLoadingViewModel> _model;
    std::shared_ptr<UltimateJoinPopover> _ultimateJoinPopover;
    bool _joinErrorPending = false;
    bool _joinErrorShowing = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
