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
// right (open while the model says so). While a meeting is being joined the panel slides out and the
// button fades; when the dashboard returns both come back as they were. Its view takes no click
// outside the button and the panel. Main thread only.
class DashboardDeviceSelectionViewController final : public kit::ViewController {
public:
    static constexpr double kSlideDuration = 0.65;
    static constexpr double kReturnDuration = 0.3;
    static constexpr kit::CGFloat kAreaWidth = 320;
    static constexpr kit::CGFloat kPanelBottomInset = 72;

    explicit DashboardDeviceSelectionViewController(std::shared_ptr<basecore::Container> container);
    ~DashboardDeviceSelectionViewController() override;

    void loadView() override;
    void viewDidLoad() override;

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

private:
    void updateState();

    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<DashboardDeviceSelectionViewModel> _model;
    std::shared_ptr<DeviceSelectionViewController> _panel;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _deviceSelectionOpenConstraints;
    talvo::TalvoUpdater _updater;
};

// Makes a dashboard's drawer, a child of `parent`, filling `area`: a strip along the dashboard's right
// edge, `kAreaWidth` wide.
std::shared_ptr<DashboardDeviceSelectionViewController>
embedDeviceDrawer(kit::ViewController& parent, const std::shared_ptr<kit::View>& area,
                  std::shared_ptr<basecore::Container> container);
// A strip for the drawer that lets clicks on its empty space through.
std::shared_ptr<kit::View> makeDeviceDrawerArea();
// Pins `area` to the right edge of `root`, full height.
void placeDeviceDrawerArea(const std::shared_ptr<kit::View>& area, const std::shared_ptr<kit::View>& root);

} // namespace app
