#include "platform/kit/controllers/WindowController.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/ViewController.h"

namespace kit {

using foundation::precondition;

namespace {
// Where the next cascading window's top-left corner goes; reset when no window was placed yet.
std::optional<Point> gCascadePoint;
constexpr CGFloat kCascadeOffset = 20;
} // namespace

WindowController::WindowController(std::shared_ptr<Window> window)
    : _window(std::move(window))
{
    if (_window)
        _window->setWindowController(this);
}

WindowController::WindowController(std::string windowNibName)
    : _windowNibName(std::move(windowNibName))
{
}

WindowController::~WindowController()
{
    if (_window && _window->windowController() == this)
        _window->setWindowController(nullptr);
}

const std::shared_ptr<Window>& WindowController::window()
{
    if (!_window && !_loading) {
        _loading = true;
        windowWillLoad();
        loadWindow();
        _loading = false;
        precondition(_window != nullptr, "a window controller's loadWindow must set its window");
        windowDidLoad();
    }
    return _window;
}

void WindowController::setWindow(std::shared_ptr<Window> window)
{
    if (window == _window)
        return;
    if (_window && _window->windowController() == this)
        _window->setWindowController(nullptr);
    _window = std::move(window);
    if (_window)
        _window->setWindowController(this);
}

void WindowController::loadWindow()
{
    if (_windowLoader) {
        auto loader = std::move(_windowLoader);
        loader(*this);
        return;
    }
    precondition(!_windowNibName.empty(), "a window controller without window, loader or nib");
    Nib::named(_windowNibName)->instantiate(this);
    precondition(_window != nullptr, "nib \"" + _windowNibName + "\" did not connect its owner's window");
}

void WindowController::setContentViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == _contentViewController)
        return;
    _contentViewController = std::move(controller);
    if (!_contentViewController)
        return;
    auto& content = _contentViewController->view();
    auto& window = this->window();
    if (window->contentView() != content)
        window->setContentView(content);
}

void WindowController::showWindow(const std::any& /*sender*/)
{
    auto& window = this->window();
    if (!_shownBefore && _shouldCascadeWindows && !window->isVisible()) {
        const Rect frame = window->frame();
        Point topLeft{frame.origin.x, frame.origin.y + frame.size.height};
        if (gCascadePoint)
            topLeft = {gCascadePoint->x + kCascadeOffset, gCascadePoint->y - kCascadeOffset};
        window->setFrameTopLeftPoint(topLeft);
        gCascadePoint = topLeft;
    }
    _shownBefore = true;
    window->makeKeyAndOrderFront();
}

void WindowController::close()
{
    if (_window)
        _window->close();
}

} // namespace kit
