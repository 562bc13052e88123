#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace app {

class MainInmeetingAreaViewModel;
class SwitchingViewController;

// The area that covers the stage's video with one of the video-absence screens: each made from its
// storyboard on first use and kept for the meeting, shown at once when chosen. While none is chosen the
// area is hidden and the last screen stays attached. Needs its container before its view loads.
class MainInmeetingAreaViewController final : public ContainerPassingViewController {
public:
    // Registers the storyboards of the eight screens.
    static void registerScreenStoryboards();

    MainInmeetingAreaViewController();
    ~MainInmeetingAreaViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<MainInmeetingAreaViewModel>& model() const { return _model; }
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const
    {
        return _switchingViewController;
    }

private:
    void setUpScreens();
    void updateScreenToShow();

    std::shared_ptr<MainInmeetingAreaViewModel> _model;
    std::shared_ptr<SwitchingViewController> _switchingViewController;
    talvo::TalvoUpdater _updater;
};

} // namespace app
