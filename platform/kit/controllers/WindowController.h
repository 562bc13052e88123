#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Responder.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class Storyboard;

// Manages a window: made with one (`init(window:)`), or from a storyboard scene or a window nib,
// whose loader makes the window when it is first asked for. The controller is the window's next
// responder and its `windowController()`.
//
// Its content view controller, once set, owns the window's content view (setting it loads the
// view); closing the window sends that controller and its children their disappear callbacks
// through the views.
//
// Main thread only.
class WindowController : public Responder, public std::enable_shared_from_this<WindowController> {
public:
    explicit WindowController(std::shared_ptr<Window> window = nullptr);
    // From the window nib of that name (see Nib.h), with this controller as owner.
    explicit WindowController(std::string windowNibName);
    ~WindowController() override;

    // Loads the window first if needed (then runs `windowWillLoad`/`windowDidLoad`).
    const std::shared_ptr<Window>& window();
    void setWindow(std::shared_ptr<Window> window);
    bool isWindowLoaded() const { return _window != nullptr; }
    // Makes the window: the scene's loader, else the nib. Overrides set `window`.
    virtual void loadWindow();
    virtual void windowWillLoad() {}
    virtual void windowDidLoad() {}
    const std::string& windowNibName() const { return _windowNibName; }

    const std::shared_ptr<ViewController>& contentViewController() const { return _contentViewController; }
    // Loads the controller's view and makes it the window's content view.
    void setContentViewController(std::shared_ptr<ViewController> controller);

    // Orders the window front and makes it key; the first time, cascades it from the last window shown
    // by a cascading controller when `shouldCascadeWindows` is on.
    virtual void showWindow(const std::any& sender = {});
    void close();
    bool shouldCascadeWindows() const { return _shouldCascadeWindows; }
    void setShouldCascadeWindows(bool cascades) { _shouldCascadeWindows = cascades; }

    const std::shared_ptr<Storyboard>& storyboard() const { return _storyboard; }
    void setStoryboard(std::shared_ptr<Storyboard> storyboard) { _storyboard = std::move(storyboard); }
    // For scene factories: builds the window in place of `loadWindow` (it must set `window`).
    void setWindowLoader(std::function<void(WindowController&)> loader) { _windowLoader = std::move(loader); }

    Responder* nextResponder() const override { return nullptr; }
    std::shared_ptr<Responder> responderPtr() override { return weak_from_this().lock(); }

private:
    std::shared_ptr<Window> _window;
    std::shared_ptr<ViewController> _contentViewController;
    std::shared_ptr<Storyboard> _storyboard;
    std::function<void(WindowController&)> _windowLoader;
    std::string _windowNibName;
    bool _shouldCascadeWindows = true;
    bool _shownBefore = false;
    bool _loading = false;
};

} // namespace kit
