/*
 * Moves a window through its on-screen states and tells its views, delegate, observers and the
 * shared Application about the changes. The front, back and out calls funnel into `orderWindow`,
 * which changes the application's order first and then flips `_visible` through
 * `setVisibleForOrdering`. Key and main status live in the Application: the make calls ask it, and
 * the state setters run the window's own reactions. Closing, miniaturising and sheets build on
 * that ordering, while full screen finishes in a block on the main queue. Delegates hear of a
 * change before the matching notification is posted.
 */
#include "platform/kit/Window.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"

#include <algorithm>

// Windows: ordering, key and main status, child windows, closing, miniaturising, full screen, sheets.
namespace kit {

// Either bit is enough, so a borderless window that is resizable may still take keys. Visibility
// plays no part here, unlike in `canBecomeMainWindow`.
bool Window::canBecomeKeyWindow() const
{
    return (_styleMask & (WindowStyleMask::titled | WindowStyleMask::resizable)) != 0;
}

bool Window::canBecomeMainWindow() const
{
    // By style, not by `canBecomeKeyWindow`: an overlay that overrides that to take keys stays aside.
    return (_styleMask & (WindowStyleMask::titled | WindowStyleMask::resizable)) != 0 && _visible;
}

// The window keeps no flag of its own, so the answer follows the Application's key window at the
// moment of the call.
bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow().get() == this;
}

bool Window::isMainWindow() const
{
    return Application::shared().mainWindow().get() == this;
}

// The initial first responder is dealt with before the delegate and observers run, so they find
// that step done.
void Window::becomeKeyWindow()
{
    becomeKeyInitialFirstResponder();
    if (auto delegate = _delegate.lock())
        delegate->windowDidBecomeKey(*this);
    post(didBecomeKeyNotification);
}

void Window::resignKeyWindow()
{
    if (auto delegate = _delegate.lock())
        delegate->windowDidResignKey(*this);
    post(didResignKeyNotification);
}

void Window::becomeMainWindow()
{
    if (auto delegate = _delegate.lock())
        delegate->windowDidBecomeMain(*this);
    post(didBecomeMainNotification);
}

void Window::resignMainWindow()
{
    if (auto delegate = _delegate.lock())
        delegate->windowDidResignMain(*this);
    post(didResignMainNotification);
}

void Window::setKeyState(bool key)
{
    if (key)
        becomeKeyWindow();
    else
        resignKeyWindow();
    titlebarNeedsDisplay(); // the title dims while the window is not key
    setTrackingNeedsUpdate();
}

void Window::setMainState(bool main)
{
    if (main)
        becomeMainWindow();
    else
        resignMainWindow();
}

void Window::makeKeyAndOrderFront()
{
    orderFront();
    makeKeyWindow();
}

// A refusal is only logged: the caller gets no result and must ask `isKeyWindow` to learn the
// outcome.
void Window::makeKeyWindow()
{
    if (!canBecomeKeyWindow()) {
        LOG_DEBUG("{} cannot become the key window", description());
        return;
    }
    Application::shared().makeKey(*this);
}

// A hidden window is refused silently, since `canBecomeMainWindow` also needs `_visible`; order it
// in first.
void Window::makeMainWindow()
{
    if (canBecomeMainWindow())
        Application::shared().makeMain(*this);
}

void Window::orderFront()
{
    orderWindow(WindowOrderingMode::above, 0);
}

void Window::orderBack()
{
    orderWindow(WindowOrderingMode::below, 0);
}

void Window::orderOut()
{
    orderWindow(WindowOrderingMode::out, 0);
}

void Window::orderWindow(WindowOrderingMode place, int relativeTo)
{
    auto& app = Application::shared();
    if (place == WindowOrderingMode::out) {
        // Makes a second `orderOut` harmless, and keeps a miniaturised window, which is already
        // not visible, from being hidden twice.
        if (!_visible)
            return;
        app.removeFromOrder(*this);
        setVisibleForOrdering(false);
        // Each child hides its own children the same way. They stay in `_children`, so ordering
        // the parent in again brings them back.
        for (const auto& child : childWindows())
            child->orderOut();
        // Sent last, after the children are out: with one visible child, the child's hide is
        // reported before the parent's.
        app.windowDidHide(*this);
        return;
    }
    // Zero stands for no particular window and passes null on, which is what `orderFront` and
    // `orderBack` do.
    auto relative = relativeTo ? app.windowWithWindowNumber(relativeTo) : nullptr;
    app.orderWindow(*this, place, relative.get());
    _miniaturized = false;
    setVisibleForOrdering(true);
    // Children stay with their parent: above (or below) it.
    for (const auto& [weakChild, childPlace] : _children) {
        if (auto child = weakChild.lock()) {
            app.orderWindow(*child, childPlace, this);
            child->setVisibleForOrdering(true);
        }
    }
}

// Does nothing when the state is unchanged, so views get one pair of calls per real change. The
// content view is told once before `_visible` flips and once after.
void Window::setVisibleForOrdering(bool visible)
{
    if (_visible == visible)
        return;
    // Views (and so their controllers) hear the window come and go before and after it does.
    auto content = _contentView;
    if (content)
        content->noteWindowVisibility(visible, false);
    _visible = visible;
    if (visible)
        layoutTitlebar();
    // The first call may have swapped the content view. The old one then gets no second call, and
    // neither does its replacement.
    if (content && content == _contentView)
        content->noteWindowVisibility(visible, true);
    setTrackingNeedsUpdate();
    Application::shared().updateOcclusion();
}

unsigned Window::occlusionState() const
{
    // Every condition must hold: a window that is ordered in but has an alpha of 0 counts as not
    // visible.
    bool shows = _visible && !_miniaturized && !_occludedByWindowSystem &&
                 !Application::shared().isHidden() && _alphaValue > 0;
    return shows ? OcclusionState::visible : 0;
}

void Window::addChildWindow(const std::shared_ptr<Window>& child, WindowOrderingMode place)
{
    if (!child || child.get() == this)
        return;
    // A window has one parent at a time, so it leaves the old one first. Adding it again to the
    // same parent therefore replaces its entry instead of duplicating it.
    if (child->_parent)
        child->_parent->removeChildWindow(child);
    child->_parent = this;
    // The stored place is used again whenever the parent is ordered in, so anything other than
    // below is kept as above.
    _children.emplace_back(child, place == WindowOrderingMode::below ? place : WindowOrderingMode::above);
    if (_visible) {
        Application::shared().orderWindow(*child, place, this);
        child->setVisibleForOrdering(true);
    }
}

void Window::removeChildWindow(const std::shared_ptr<Window>& child)
{
    if (!child)
        return;
    auto found = std::find_if(_children.begin(), _children.end(),
                              [&](const auto& entry) { return entry.first.lock() == child; });
    if (found == _children.end())
        return;
    _children.erase(found);
    child->_parent = nullptr;
}

// Returns a fresh list of strong references and skips children that have died. Callers can loop
// over it while `_children` itself changes, as happens when a child closes.
std::vector<std::shared_ptr<Window>> Window::childWindows() const
{
    std::vector<std::shared_ptr<Window>> children;
    for (const auto& entry : _children) {
        if (auto child = entry.first.lock())
            children.push_back(child);
    }
    return children;
}

void Window::close()
{
    // A miniaturised window is not visible but is still open, so both flags must be clear before
    // closing is skipped.
    if (!_visible && !_miniaturized)
        return;
    // Delegates, observers and the parent may drop their references during the steps below; this
    // one holds the window until the end.
    auto keepAlive = weak_from_this().lock();
    if (auto delegate = _delegate.lock())
        delegate->windowWillClose(*this);
    post(willCloseNotification);
    closeSheets();
    for (const auto& child : childWindows())
        child->close();
    if (_parent)
        _parent->removeChildWindow(keepAlive);
    // For a miniaturised window the `orderOut` below returns at once, so the flag has to be
    // cleared here.
    _miniaturized = false;
    orderOut();
    Application::shared().windowDidClose(*this);
}

// The polite way to close: it beeps without the closable style and lets the delegate refuse.
// `close` itself asks nobody.
void Window::performClose(const std::any& /*sender*/)
{
    if (!(_styleMask & WindowStyleMask::closable)) {
        beep();
        return;
    }
    if (auto delegate = _delegate.lock(); delegate && !delegate->windowShouldClose(*this))
        return;
    close();
}

void Window::miniaturize(const std::any& /*sender*/)
{
    if (_miniaturized || !_visible)
        return;
    orderOut();
    // Set after `orderOut`, whose occlusion update ran without this flag; hence the further update
    // at the end.
    _miniaturized = true;
    if (auto delegate = _delegate.lock())
        delegate->windowDidMiniaturize(*this);
    post(didMiniaturizeNotification);
    Application::shared().updateOcclusion();
}

void Window::deminiaturize(const std::any& /*sender*/)
{
    if (!_miniaturized)
        return;
    _miniaturized = false;
    orderFront();
    if (auto delegate = _delegate.lock())
        delegate->windowDidDeminiaturize(*this);
    post(didDeminiaturizeNotification);
}

void Window::toggleFullScreen(const std::any& /*sender*/)
{
    if (_fullScreenTransition) {
        LOG_DEBUG("{}: full-screen change ignored while one is under way", description());
        return;
    }
    // Checked before the flag is raised: the queued block reaches the window through this
    // reference, and without it nothing would lower the flag again.
    auto weak = weak_from_this();
    if (weak.expired())
        return;
    bool entering = !isInFullScreen();
    _fullScreenTransition = true;
    auto delegate = _delegate.lock();
    if (entering) {
        if (delegate)
            delegate->windowWillEnterFullScreen(*this);
        post(willEnterFullScreenNotification);
    } else {
        if (delegate)
            delegate->windowWillExitFullScreen(*this);
        post(willExitFullScreenNotification);
    }
    // The change completes on a later turn, as the window server's animation would.
    foundation::DispatchQueue::main().async(foundation::weakCapture(weak, [entering](Window& window) {
        // Lowered before the did-callbacks, so a handler may start the next change from there.
        window._fullScreenTransition = false;
        auto delegate = window._delegate.lock();
        if (entering) {
            auto target = window.screen();
            if (!target)
                target = Screen::main();
            // Saved before the style mask and frame change, as leaving full screen restores
            // exactly this frame.
            window._frameBeforeFullScreen = window._frame;
            window.setStyleMask(window._styleMask | WindowStyleMask::fullScreen);
            if (target)
                window.setFrame(target->frame());
            if (delegate)
                delegate->windowDidEnterFullScreen(window);
            window.post(didEnterFullScreenNotification);
        } else {
            window.setStyleMask(window._styleMask & ~WindowStyleMask::fullScreen);
            window.setFrame(window._frameBeforeFullScreen);
            if (delegate)
                delegate->windowDidExitFullScreen(window);
            window.post(didExitFullScreenNotification);
        }
    }));
}

// ---- Sheets ----

void Window::beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(ModalResponse)> completion)
{
    if (!sheet)
        return;
    if (_sheet) {
        LOG_ERROR("{} already shows a sheet; {} is not shown", description(), sheet->description());
        // The refused sheet's completion still runs, with the abort code, so its caller is not
        // left waiting.
        if (completion)
            completion(kModalResponseAbort);
        return;
    }
    _sheet = sheet;
    _sheetCompletion = std::move(completion);
    sheet->_sheetParent = this;
    // At the top of the content, centred; the window keeps it there as it moves and resizes.
    const Size size = sheet->frame().size;
    // With a window midpoint of 500 and a sheet 300 wide, x is 350; with the content's top at 600
    // and a height of 200, y is 400, so the top edges meet.
    sheet->setFrameOrigin(
        {_frame.midX() - size.width / 2, contentRectForFrameRect(_frame).maxY() - size.height});
    sheet->orderFront();
    Application::shared().orderWindow(*sheet, WindowOrderingMode::above, this);
    // A sheet takes the keys while it shows, whatever its style.
    Application::shared().makeKey(*sheet);
}

// Ignores a sheet that is not the attached one. The links are cleared and the sheet is hidden
// before the completion runs, so the completion may begin another sheet on this window.
void Window::endSheet(const std::shared_ptr<Window>& sheetToEnd, ModalResponse code)
{
    auto sheet = sheetToEnd; // the caller may pass `_sheet` itself, which is reset below
    if (!sheet || sheet != _sheet)
        return;
    auto completion = std::move(_sheetCompletion);
    // A moved-from `std::function` has an unspecified value, so it is emptied explicitly.
    _sheetCompletion = nullptr;
    _sheet.reset();
    sheet->_sheetParent = nullptr;
    sheet->orderOut();
    // A parent that is itself hidden does not take the keys back.
    if (isVisible())
        Application::shared().makeKey(*this);
    if (completion)
        completion(code);
}

std::shared_ptr<Window> Window::attachedSheet() const
{
    return _sheet;
}

void Window::closeSheets()
{
    if (_sheet)
        endSheet(_sheet, kModalResponseAbort);
}

} // namespace kit
