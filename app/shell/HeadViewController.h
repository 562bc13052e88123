#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {
class View;
}

namespace app {

class BlockerView;
class HeadViewModel;
class SpinnerAnimation;

// The top of the main window's content: the main container view, holding the main view, with the
// loading spinner and the click blocker above it. The spinner shows and turns exactly while the
// model's decision is true (hidden, its arc gone, as soon as it turns false); the blocker's visibility
// is bound by the interface file. The outlets are set by the storyboard scene. Main thread only.
class HeadViewController final : public kit::ViewController {
public:
    // The model from the app-scope container.
    HeadViewController();
    explicit HeadViewController(std::shared_ptr<HeadViewModel> model);
    ~HeadViewController() override;

    void viewDidLoad() override;

    const std::shared_ptr<HeadViewModel>& model() const { return _model; }

    // Outlets.
    std::weak_ptr<kit::View> mainContainerView;
    std::weak_ptr<SpinnerAnimation> loadingSpinner;
    std::weak_ptr<BlockerView> blockerView;

private:
    void updateLoadingSpinnerVisibility();

    talvo::TalvoUpdater _updater;
    std::shared_ptr<HeadViewModel> _model;
};

} // namespace app
