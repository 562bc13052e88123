#pragma once

#include "app/dashboard/DashboardDeviceSelectionViewModel.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/controllers/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace basecore {
class Container;
}
namespace kit {
class LayoutConstraint;
}

namespace app {

class DeviceSelectionViewController;
class SimpleButton;

// A dashboard's device drawer: the "SETTINGS" button and the device panel that slides in from the
// right (open while the model says so). While a meeting is being joined the panel slides out, the
// button fades and the dashboard's left-hand element (`leftObjectLeadingConstraint`, handed over by the
// dashboard before the view loads) slides out of the window to the left; when the dashboard returns
// all come back as they were. The drawer on screen tells the state machine when its exit and its
// return have ended. Its view takes no click outside the button and the panel. Main thread only.
class DashboardDeviceSelectionViewController final : public kit::ViewController {
public:
    static constexpr double kSlideDuration = 0.65;
    static constexpr double kReturnDuration = 0.3;
    static constexpr kit::CGFloat kAreaWidth = 320;
    static constexpr kit::CGFloat kPanelBottomInset = 72;
    // The left-hand element's leading constant while the dashboard shows, and while it is out.
    static constexpr kit::CGFloat leftObjectOpenLeadingConstraint = 20;
    static constexpr kit::CGFloat kLeftObjectOutLeading = -500;

    explicit DashboardDeviceSelectionViewController(std::shared_ptr<basecore::Container> container);
    ~DashboardDeviceSelectionViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    // A transition that began while this drawer was in no window is played now.
    void viewDidAppear() override;

    const std::shared_ptr<DashboardDeviceSelectionViewModel>& model() const { return _model; }
    const std::shared_ptr<DeviceSelectionViewController>& deviceSelectionController() const { return _panel; }

    void showSettings();
    void moveDashboardElementsOut(bool immediately, std::function<void()> onCompletion = {});
    void moveDashboardElementsIn(bool immediately, std::function<void()> onCompletion = {});
    void updateDeviceSelectionContainerVisiblity(bool animate);

    // ---- Outlets ----
    std::shared_ptr<kit::View> deviceSelectionContainer;
    std::shared_ptr<SimpleButton> settingsButton;
    std::shared_ptr<kit::View> deviceSelection;
    std::shared_ptr<kit::LayoutConstraint> deviceSelectionLeading;
    std::shared_ptr<kit::LayoutConstraint> deviceSelectionTrailing;
    std::shared_ptr<kit::LayoutConstraint> deviceSelectionHiddenLeadingPosition;
    // The dashboard's left-hand element's leading constraint; required before the view loads.
    std::shared_ptr<kit::LayoutConstraint> leftObjectLeadingConstraint;

private:
    void updateState();
    // Whether this drawer's dashboard is the one on screen, which reports the ends of its animations.
    bool onScreen();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<DashboardDeviceSelectionViewModel> _model;
    std::shared_ptr<DeviceSelectionViewController> _panel;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _deviceSelectionOpenConstraints;
    // Counts the exits and returns begun, so that only the end of the latest one is reported.
    unsigned _transitions = 0;
    talvo::TalvoUpdater _updater;
};

// Makes a dashboard's drawer, a child of `parent`, filling `area`: a strip along the dashboard's right
// edge, `kAreaWidth` wide. `leftObjectLeadingConstraint` is the dashboard's left-hand element's
// leading constraint, which the drawer moves.
std::shared_ptr<DashboardDeviceSelectionViewController>
embedDeviceDrawer(kit::ViewController& parent, const std::shared_ptr<kit::View>& area,
                  std::shared_ptr<basecore::Container> container,
                  std::shared_ptr<kit::LayoutConstraint> leftObjectLeadingConstraint);
// A strip for the drawer that lets clicks on its empty space through.
std::shared_ptr<kit::View> makeDeviceDrawerArea();
// Pins `area` to the right edge of `root`, full height.
void placeDeviceDrawerArea(const std::shared_ptr<kit::View>& area, const std::shared_ptr<kit::View>& root);

} // namespace app
