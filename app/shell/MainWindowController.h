#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/controllers/WindowController.h"

#include <memory>
#include <string_view>

namespace basecore {
class Analytics;
}

namespace app {

class MainWindowViewModel;
class RDCTitlebarAccessoryViewController;

// The controller of the application's one main window, the initial controller of the storyboard
// "MainWindowController", and the window's delegate.
//
// When the window loads: the title-bar accessories (the logo on the left, the help on the right) are
// added; the content keeps 16:9 and at least 960 × 540; the frame remembered under "NSWindow Frame
// Zelk" comes back (widened to the minimum, keeping its origin), or the first opening takes at most
// 1420 points of width (bounded by the screen) and centres the whole window, title bar included, on
// the screen it is on; from then on the frame is saved under the autosave name "Zelk". The title
// follows the model.
//
// While this user controls another participant's desktop, a remote-control strip sits at the right of
// the title bar (bound to the meeting container of the moment it started) and the window fills its
// screen's visible frame with the side panel closed. The strip takes the window's delegate while it is
// shown; when it goes, the controller is the delegate again.
//
// Entering full screen records "appFullscreened"; closing the window quits the application. The
// window is not cascaded: it has its own remembered place. Main thread only.
class MainWindowController final : public kit::WindowController, public kit::WindowDelegate {
public:
    static constexpr std::string_view StoryboardName = "MainWindowController";
    static constexpr const char* kFrameAutosaveName = "Zelk";
    static constexpr const char* kSavedFrameKey = "NSWindow Frame Zelk";
    static constexpr kit::Size kContentMinSize{960, 540};
    static constexpr kit::CGFloat kFirstOpeningMaxWidth = 1420;

    MainWindowController(std::shared_ptr<MainWindowViewModel> model,
                         std::shared_ptr<basecore::Analytics> analytics);
    // With the model and the analytics transport of the app-scope container; missing ones are wiring
    // faults.
    MainWindowController();
    ~MainWindowController() override;

    void windowDidLoad() override;
    void windowDidEnterFullScreen(kit::Window& window) override;
    void windowWillClose(kit::Window& window) override;

    const std::shared_ptr<MainWindowViewModel>& model() const { return _model; }
    // The remote-control strip while it is shown.
    const std::shared_ptr<RDCTitlebarAccessoryViewController>& rdcAccessory() const { return _rdcAccessory; }

private:
    void sizeAndPosition(kit::Window& window);
    void updateTitle();
    void updateRDCAccessory();
    void expandWindowOnRDCAccept(kit::Window& window);
    std::shared_ptr<kit::WindowDelegate> asDelegate();

    std::shared_ptr<MainWindowViewModel> _model;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<RDCTitlebarAccessoryViewController> _rdcAccessory;
    talvo::TalvoUpdater _updater;
};

} // namespace app
