/*
 * Builds a window's frame, content view and title bar and keeps them in step with one another.
 * Explicit frame changes run through `applyFrame`, which resizes the content, carries child
 * windows and the sheet along, lays out the bar and then reports through `frameDidChange`. Layout
 * is the other way in: `scheduleLayout` queues one pass on the main queue, and `layoutIfNeeded`
 * enlarges the frame when the content came out bigger than its room. Window numbers, the autosave
 * names in use and the two display-layer hooks are shared by all windows of the process and have
 * no locking.
 */
#include "platform/kit/Window.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace kit {

namespace {

// The standard buttons, square, centred in the bar's height, packed from its right end.
constexpr CGFloat kButtonSize = 22;
constexpr CGFloat kButtonSpacing = 4;
constexpr CGFloat kButtonsTrailing = 4;
constexpr CGFloat kAccessoryLeading = 6;

// Counts up from 1 and never hands a number back, so a closed window's number is not given to a
// later one.
int nextWindowNumber()
{
    static int number = 0;
    return ++number;
}

// Never destroyed: windows held by objects that outlive static destruction (an application delegate
// ending at exit) still take their names off it.
std::set<std::string>& autosaveNamesInUse()
{
    static auto* names = new std::set<std::string>;
    return *names;
}

std::string frameDefaultsKey(const std::string& name)
{
    return "NSWindow Frame " + name;
}

// Tells whether the bar takes height away from the content, not whether a bar exists: a titled
// window with full-size content gives false here, yet `layoutTitlebar` still builds its bar and
// lays it over the content.
bool hasTitlebar(unsigned style)
{
    return (style & WindowStyleMask::titled) && !(style & WindowStyleMask::fullSizeContentView) &&
           !(style & WindowStyleMask::fullScreen);
}

} // namespace

// The order matters: `setContentView` and `layoutTitlebar` both read `_frame`, so it is computed
// first, and the window registers itself once it has its content and bar. No shared pointer owns
// the window yet, so `scheduleLayout` queues nothing from here.
Window::Window(const Rect& contentRect, unsigned styleMask, BackingStoreType backing, bool /*defer*/,
               const std::shared_ptr<Screen>& screen)
    : _styleMask(styleMask)
    , _backing(backing)
    , _windowNumber(nextWindowNumber())
{
    Rect content = contentRect;
    if (screen)
        content = content.offsetBy(screen->frame().origin.x, screen->frame().origin.y);
    // A titled content rectangle of 300 x 200 gives a frame of 300 x 228 at the same origin.
    _frame = frameRectForContentRect(content, styleMask);
    setContentView(std::make_shared<View>(Rect(0, 0, content.size.width, content.size.height)));
    layoutTitlebar();
    Application::shared().registerWindow(this);
}

// Clears the raw back pointers that a sheet, child windows and views hold to this window, because
// shared pointers elsewhere may keep those objects alive after it.
Window::~Window()
{
    Application::shared().unregisterWindow(this);
    if (_sheet)
        _sheet->_sheetParent = nullptr;
    for (const auto& child : childWindows())
        child->_parent = nullptr;
    // Frees the name, so that a window made later can take it.
    if (!_frameAutosaveName.empty())
        autosaveNamesInUse().erase(_frameAutosaveName);
    if (_contentView)
        _contentView->setWindowRecursively(nullptr);
    if (_titlebarView)
        _titlebarView->setWindowRecursively(nullptr);
}

void Window::setContentView(std::shared_ptr<View> view)
{
    // Setting the same view again must stop here, or the view would be detached from the window
    // and its layout engine invalidated for nothing.
    if (view == _contentView)
        return;
    if (_contentView) {
        _contentView->setWindowRecursively(nullptr);
        if (auto* engine = _contentView->existingLayoutEngine())
            engine->invalidate();
    }
    _contentView = std::move(view);
    if (!_contentView)
        return;
    // The new view may still sit in another view's tree; as a window's content it has no
    // superview.
    _contentView->removeFromSuperview();
    Rect content = contentRectForFrameRect(_frame);
    _contentView->setFrame({0, 0, content.size.width, content.size.height});
    // Replaces whatever mask the caller gave the view, so the content follows the window's size in
    // both directions.
    _contentView->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
    _contentView->setWindowRecursively(this);
    if (auto* engine = _contentView->existingLayoutEngine())
        engine->invalidate();
    _contentView->markSubtreeNeedsLayout();
    setTrackingNeedsUpdate();
    scheduleLayout();
}

// ---- Geometry ----

Rect Window::frameRectForContentRect(const Rect& content, unsigned styleMask)
{
    // The origin is the bottom-left corner, so adding the bar's height extends the frame upward
    // and the content keeps its place on screen.
    Rect frame = content;
    if (hasTitlebar(styleMask))
        frame.size.height += kTitlebarHeight;
    return frame;
}

Rect Window::frameRectForContentRect(const Rect& content) const
{
    return frameRectForContentRect(content, _styleMask);
}

// The inverse of `frameRectForContentRect` for frames at least as high as the bar. A titled frame
// only 20 high gives a content height of 0, not -8, and converting that back gives 28.
Rect Window::contentRectForFrameRect(const Rect& frame) const
{
    Rect content = frame;
    if (hasTitlebar(_styleMask))
        content.size.height = std::max<CGFloat>(0, content.size.height - kTitlebarHeight);
    return content;
}

// Differs from the content view's frame when the content is full size: in a titled window 300 high
// the view is 300 high, while this rectangle is 272 and ends below the bar. In full screen there
// is no bar, so the whole height counts.
Rect Window::contentLayoutRect() const
{
    Rect content = contentRectForFrameRect(_frame);
    CGFloat height = (_styleMask & WindowStyleMask::titled) && !(_styleMask & WindowStyleMask::fullScreen)
                         ? std::max<CGFloat>(0, _frame.size.height - kTitlebarHeight)
                         : content.size.height;
    return {0, 0, content.size.width, height};
}

// The programmatic entry: it applies the frame as given, without the minimum, maximum and aspect
// ratio that `resizeByUser` enforces.
void Window::setFrame(const Rect& frame, bool /*display*/, bool /*animate*/)
{
    applyFrame(frame, false);
}

// `_frame` is assigned before anything else is told, so children, delegate and observers that ask
// for the frame already get the new one. An equal frame returns at once and sends no
// notifications.
void Window::applyFrame(const Rect& frame, bool /*fromUser*/)
{
    if (frame == _frame)
        return;
    Rect old = _frame;
    // `screen()` is worked out from `_frame`, so the old screen has to be read before the new
    // frame is stored.
    auto oldScreen = screen();
    _frame = frame;
    if (_contentView) {
        Rect content = contentRectForFrameRect(frame);
        _contentView->setFrame({0, 0, content.size.width, content.size.height});
    }
    // Child windows move with their parent.
    CGFloat dx = frame.origin.x - old.origin.x, dy = frame.origin.y - old.origin.y;
    // Only movement is passed on; a resize that keeps the origin leaves the children where they
    // are. Each child goes through its own `setFrameOrigin`, so it reports its move and carries
    // its own children along.
    if (dx != 0 || dy != 0) {
        for (const auto& child : childWindows())
            child->setFrameOrigin({child->frame().origin.x + dx, child->frame().origin.y + dy});
    }
    // The sheet stays at the top of the content, centred, through moves, resizes, zooms and restores.
    if (_sheet) {
        // With a titled frame at (100, 100) of 400 x 328 and a sheet of 200 x 100, the content's
        // top is at 400, so the sheet goes to (200, 300).
        const Size size = _sheet->frame().size;
        _sheet->setFrameOrigin(
            {frame.midX() - size.width / 2, contentRectForFrameRect(frame).maxY() - size.height});
    }
    // The bar is laid out before `frameDidChange`, so a delegate reacting to the resize finds the
    // buttons already in their new places.
    layoutTitlebar();
    scheduleLayout();
    frameDidChange(old);
    // Leaving all screens, or coming back from none, counts as a change too, since `screen()` is
    // null there.
    if (screen() != oldScreen) {
        if (auto delegate = _delegate.lock())
            delegate->windowDidChangeScreen(*this);
        post(didChangeScreenNotification);
    }
}

// Expects `_frame` to be the new frame already and `old` the one before. Size is reported before
// origin, and to the delegate before the notification centre; a change of both sends both.
void Window::frameDidChange(const Rect& old)
{
    if (old.size != _frame.size) {
        if (auto delegate = _delegate.lock())
            delegate->windowDidResize(*this);
        post(didResizeNotification);
    }
    if (old.origin != _frame.origin) {
        if (auto delegate = _delegate.lock())
            delegate->windowDidMove(*this);
        post(didMoveNotification);
    }
    // Writes at each change, so a live resize saves many times. `setFrameAutosaveName` relies on
    // the empty-name case to restore a frame without saving it here.
    if (!_frameAutosaveName.empty())
        saveFrame(_frameAutosaveName);
    setTrackingNeedsUpdate();
}

// A titled window at y 100 with a frame height of 228 has its top at 328; a content height of 300
// makes the frame 328 high and moves y to 0.
void Window::setContentSize(Size size)
{
    Rect frame = frameRectForContentRect({_frame.origin, size});
    // The top edge stays where it is.
    frame.origin.y = _frame.maxY() - frame.size.height;
    // Without bar height, or with a frame that had no size yet, the bottom-left corner is kept
    // instead and the window grows upward.
    if (_frame.size == Size{} || !hasTitlebar(_styleMask))
        frame.origin.y = _frame.origin.y;
    setFrame(frame);
}

void Window::center()
{
    // A window that overlaps no screen is centred on the main one; without any screen it stays
    // put.
    auto target = screen();
    if (!target)
        target = Screen::main();
    if (!target)
        return;
    Rect visible = target->visibleFrame();
    CGFloat x = std::round(visible.midX() - _frame.size.width / 2);
    // A third of the free space above, two thirds below, as the platform places a centred window.
    CGFloat freeHeight = visible.size.height - _frame.size.height;
    // With 900 points of visible height from 0 and a window 300 high, 600 are free: y becomes 400,
    // leaving 200 above.
    CGFloat y = std::round(visible.origin.y + freeHeight * 2 / 3);
    // A window taller than the visible area is aligned with its top, so the title bar stays in
    // view and the excess runs off the bottom.
    if (freeHeight < 0)
        y = visible.maxY() - _frame.size.height;
    setFrameOrigin({x, y});
}

Size Window::constrainedContentSize(Size size) const
{
    // `std::clamp` is undefined when its upper bound is below its lower one, so the upper bound is
    // raised to the minimum first: with conflicting limits the minimum wins.
    size.width =
        std::clamp(size.width, _contentMinSize.width, std::max(_contentMinSize.width, _contentMaxSize.width));
    size.height = std::clamp(size.height, _contentMinSize.height,
                             std::max(_contentMinSize.height, _contentMaxSize.height));
    // With a ratio of 16:9 and a width of 320 the height becomes 180; if the minimum height is
    // 200, it becomes 200 and the width grows to 356.
    if (_contentAspectRatio.width > 0 && _contentAspectRatio.height > 0) {
        CGFloat ratio = _contentAspectRatio.width / _contentAspectRatio.height;
        // The width leads; the height follows, and grows the width back when it hits its minimum.
        size.height = std::round(size.width / ratio);
        if (size.height < _contentMinSize.height) {
            size.height = _contentMinSize.height;
            size.width = std::round(size.height * ratio);
        }
    }
    return size;
}

// Keeps the top-left corner for each style, unlike `setContentSize`, and calls `applyFrame`
// directly, so a subclass's override of `setFrame` is not involved.
void Window::resizeByUser(Size contentSize)
{
    Size size = constrainedContentSize(contentSize);
    Rect frame = frameRectForContentRect({_frame.origin, size});
    frame.origin.y = _frame.maxY() - frame.size.height;
    applyFrame(frame, true);
}

// ---- Frame autosave ----

std::string Window::stringWithSavedFrame() const
{
    // The visible frame describes the screen holding most of the window at this moment;
    // coordinates are rounded to whole points, so fractions do not survive a save and restore.
    auto target = screen();
    Rect visible = target ? target->visibleFrame() : Rect();
    auto n = [](CGFloat value) { return static_cast<long long>(std::lround(value)); };
    return fmt::format("{} {} {} {} {} {} {} {} ", n(_frame.origin.x), n(_frame.origin.y),
                       n(_frame.size.width), n(_frame.size.height), n(visible.origin.x), n(visible.origin.y),
                       n(visible.size.width), n(visible.size.height));
}

// Reads just the first four numbers; the screen rectangle that follows them in the saved text
// plays no part. Returns true for usable text even if the window already had that frame.
bool Window::setFrame(const std::string& savedFrame)
{
    std::istringstream in(savedFrame);
    double values[4];
    for (double& value : values) {
        // The extraction fails on missing or non-numeric text. The finite check is separate
        // because the comparisons further down would let a NaN through.
        if (!(in >> value) || !std::isfinite(value)) {
            LOG_ERROR("Window: ignoring a saved frame that is not one: \"{}\"", savedFrame);
            return false;
        }
    }
    Rect frame(values[0], values[1], values[2], values[3]);
    if (frame.size.width <= 0 || frame.size.height <= 0) {
        LOG_ERROR("Window: ignoring a saved frame with no area: \"{}\"", savedFrame);
        return false;
    }
    // A frame saved on a screen that is gone comes back on the main screen, whole where it fits.
    auto screens = Screen::screens();
    std::shared_ptr<Screen> landsOn;
    // Takes the first screen the frame touches, which need not be the one holding most of it.
    for (const auto& candidate : screens)
        if (candidate->visibleFrame().intersects(frame)) {
            landsOn = candidate;
            break;
        }
    bool onScreen = landsOn != nullptr;
    if (!landsOn)
        landsOn = Screen::main();
    if (landsOn) {
        // Never larger than the screen it lands on, and its title bar on that screen (the defaults
        // may hold any numbers at all).
        Rect visible = landsOn->visibleFrame();
        if (frame.size.width > visible.size.width || frame.size.height > visible.size.height)
            LOG_WARNING("Window: a saved frame of {} x {} is larger than its screen; it is made to fit",
                        frame.size.width, frame.size.height);
        // The size is cut before the origin is adjusted, because the positions below are worked
        // out from the final width and height.
        frame.size.width = std::min(frame.size.width, visible.size.width);
        frame.size.height = std::min(frame.size.height, visible.size.height);
        // From a lost screen the window comes back centred horizontally, with its top at the top
        // of the visible area.
        if (!onScreen)
            frame.origin = {visible.midX() - frame.size.width / 2, visible.maxY() - frame.size.height};
        // Limits the top edge only; the window may still hang below the visible area, with its
        // title bar in reach.
        frame.origin.y = std::min(frame.origin.y, visible.maxY() - frame.size.height);
        // Keeps at least one point in view sideways: on a visible area from 0 to 1920, a window
        // 400 wide may have x from -399 to 1919.
        frame.origin.x =
            std::max(std::min(frame.origin.x, visible.maxX() - 1), visible.minX() - frame.size.width + 1);
    }
    setFrame(frame);
    return true;
}

void Window::saveFrame(const std::string& name) const
{
    if (name.empty())
        return;
    foundation::UserDefaults::standard()->set(foundation::PropertyValue(stringWithSavedFrame()),
                                              frameDefaultsKey(name));
}

// False both when nothing is stored under the name and when the stored text is refused; the frame
// is unchanged in either case.
bool Window::setFrameUsingName(const std::string& name)
{
    auto saved = foundation::UserDefaults::standard()->string(frameDefaultsKey(name));
    return saved && setFrame(*saved);
}

// An empty name ends autosaving and releases the old name. A refused name changes nothing: the
// check comes before the old name is given up.
bool Window::setFrameAutosaveName(const std::string& name)
{
    if (name == _frameAutosaveName)
        return true;
    auto& inUse = autosaveNamesInUse();
    if (!name.empty() && inUse.count(name)) {
        LOG_WARNING("Window: the frame autosave name \"{}\" is taken by another window", name);
        return false;
    }
    if (!_frameAutosaveName.empty())
        inUse.erase(_frameAutosaveName);
    // Must stay empty while the stored frame is applied: `applyFrame` ends in `frameDidChange`,
    // which would otherwise save under the old name.
    _frameAutosaveName.clear();
    if (!name.empty()) {
        inUse.insert(name);
        // The result is ignored on purpose: with nothing stored the window keeps its present
        // frame, and the save below records whichever frame it ended up with.
        setFrameUsingName(name);
        _frameAutosaveName = name;
        saveFrame(name);
    }
    return true;
}

// ---- Title bar and appearance ----

void Window::setStyleMask(unsigned styleMask)
{
    // The frame keeps its size when the style changes and the content gives way: a borderless
    // window 228 high that becomes titled has 200 left for its content.
    if (styleMask == _styleMask)
        return;
    _styleMask = styleMask;
    if (_contentView) {
        Rect inside = contentRectForFrameRect(_frame);
        _contentView->setFrame({0, 0, inside.size.width, inside.size.height});
    }
    layoutTitlebar();
    scheduleLayout();
}

// Creates, drops or rearranges the bar to match the style, so it can be called after any change
// that affects it. Available width is handed out from both ends: `right` moves inward past the
// buttons and right-hand accessories, `left` past the left-hand ones.
void Window::layoutTitlebar()
{
    bool titled = (_styleMask & WindowStyleMask::titled) && !(_styleMask & WindowStyleMask::fullScreen);
    if (!titled) {
        if (_titlebarView) {
            // A caller may still hold one of these views, so the window pointer is cleared before
            // the bar is let go. `_accessories` is kept, and a bar made later takes them in again.
            _titlebarView->setWindowRecursively(nullptr);
            _titlebarView.reset();
            _standardButtons.clear();
            _mainMenuButton.reset();
        }
        return;
    }
    if (!_titlebarView) {
        _titlebarView = std::make_shared<TitlebarView>();
        // `standardWindowButton` uses the enumerator's value as the index into `_standardButtons`,
        // and the code below uses 0, 1 and 2 directly, so this order has to match both.
        for (WindowButton kind :
             {WindowButton::closeButton, WindowButton::miniaturizeButton, WindowButton::zoomButton}) {
            auto button = std::make_shared<StandardWindowButton>(kind, Rect(0, 0, kButtonSize, kButtonSize));
            _titlebarView->addSubview(button);
            _standardButtons.push_back(button);
        }
        _mainMenuButton = std::make_shared<MainMenuButton>(Rect(0, 0, kButtonSize, kButtonSize));
        _titlebarView->addSubview(_mainMenuButton);
        _titlebarView->setWindowRecursively(this);
        // Picks up accessories that were added while the window had no bar.
        for (const auto& accessory : _accessories) {
            if (auto view = accessory->accessoryView())
                _titlebarView->addSubview(view);
        }
        for (const auto& button : _standardButtons)
            button->viewDidMoveToWindow();
        _mainMenuButton->viewDidMoveToWindow();
    }
    _titlebarView->setFrame({0, _frame.size.height - kTitlebarHeight, _frame.size.width, kTitlebarHeight});
    // Buttons the style lacks are hidden rather than removed, which keeps the indexes fixed;
    // lookups treat a hidden one as absent.
    _standardButtons[0]->setHidden(!(_styleMask & WindowStyleMask::closable));
    _standardButtons[1]->setHidden(!(_styleMask & WindowStyleMask::miniaturizable));
    _standardButtons[2]->setHidden(!(_styleMask & WindowStyleMask::resizable));
    // From the right end: close, zoom, minimise, as the desktop orders them.
    CGFloat right = _frame.size.width - kButtonsTrailing;
    // In a window 400 wide `right` starts at 396: close lands at 374, zoom at 348 and minimise at
    // 322, each at y 3. A hidden button is skipped and leaves no gap.
    for (std::size_t index : {0u, 2u, 1u}) {
        const auto& button = _standardButtons[index];
        if (button->isHidden())
            continue;
        right -= kButtonSize;
        button->setFrame({right, std::floor((kTitlebarHeight - kButtonSize) / 2), kButtonSize, kButtonSize});
        right -= kButtonSpacing;
    }
    // Whether a window can become main is asked once it shows (its class is whole by then).
    const auto& app = Application::shared();
    // While the window is not shown, the button can only become hidden here; otherwise its state
    // is left alone until a layout after showing decides.
    if (_visible)
        _mainMenuButton->setHidden(!app.showsMainMenuInWindows() || !app.mainMenu() ||
                                   (_styleMask & WindowStyleMask::utilityWindow) || !canBecomeMainWindow());
    else if (!app.showsMainMenuInWindows() || !app.mainMenu())
        _mainMenuButton->setHidden(true);
    if (!_mainMenuButton->isHidden()) {
        right -= kButtonSize;
        _mainMenuButton->setFrame(
            {right, std::floor((kTitlebarHeight - kButtonSize) / 2), kButtonSize, kButtonSize});
        right -= kButtonSpacing;
    }
    // Widens the gap between buttons and accessories to 8. If no button was placed, `right` is
    // still at its start, and accessories may use the bar up to the window's edge.
    if (right < _frame.size.width - kButtonsTrailing)
        right -= kButtonSpacing;
    else
        right = _frame.size.width;
    CGFloat left = kAccessoryLeading;
    // Accessories are placed in list order, so the first right-hand one sits nearest the buttons
    // and the first left-hand one at the far left.
    for (const auto& accessory : _accessories) {
        auto view = accessory->accessoryView();
        if (!view)
            continue;
        Size size = view->frame().size;
        // A view without height gets the full bar, and a taller one is cut to 28. A lower one is
        // aligned to the top: height 20 gives y 8.
        CGFloat height = size.height > 0 ? std::min(size.height, kTitlebarHeight) : kTitlebarHeight;
        CGFloat y = kTitlebarHeight - height;
        if (accessory->layoutAttribute() == TitlebarAccessoryPosition::right) {
            right -= size.width;
            view->setFrame({right, y, size.width, height});
        } else if (accessory->layoutAttribute() == TitlebarAccessoryPosition::left) {
            view->setFrame({left, y, size.width, height});
            left += size.width;
        } else {
            view->setFrame({0, 0, _frame.size.width, height});
        }
    }
    titlebarNeedsDisplay();
}

void Window::titlebarNeedsDisplay()
{
    if (!_titlebarView)
        return;
    _titlebarView->setNeedsDisplay(true);
    for (const auto& button : _standardButtons)
        button->setNeedsDisplay(true);
}

void Window::setTitle(std::string title)
{
    if (title == _title)
        return;
    _title = std::move(title);
    titlebarNeedsDisplay();
}

void Window::setTitleVisibility(WindowTitleVisibility visibility)
{
    _titleVisibility = visibility;
    titlebarNeedsDisplay();
}

void Window::setTitlebarAppearsTransparent(bool transparent)
{
    _titlebarAppearsTransparent = transparent;
    titlebarNeedsDisplay();
}

std::shared_ptr<View> Window::mainMenuButton() const
{
    return _mainMenuButton && !_mainMenuButton->isHidden() ? _mainMenuButton : nullptr;
}

bool Window::showMainMenu()
{
    // The cast holds because `layoutTitlebar` stores nothing but a `MainMenuButton` in
    // `_mainMenuButton`.
    auto button = std::static_pointer_cast<MainMenuButton>(mainMenuButton());
    return button && button->openMenu();
}

std::shared_ptr<View> Window::standardWindowButton(WindowButton button) const
{
    auto index = static_cast<std::size_t>(button);
    if (index >= _standardButtons.size() || _standardButtons[index]->isHidden())
        return nullptr;
    return _standardButtons[index];
}

void Window::addTitlebarAccessoryViewController(const std::shared_ptr<TitlebarAccessory>& accessory)
{
    if (!accessory)
        return;
    _accessories.push_back(accessory);
    if (_titlebarView) {
        if (auto view = accessory->accessoryView())
            _titlebarView->addSubview(view);
    }
    layoutTitlebar();
}

void Window::removeTitlebarAccessoryViewController(std::size_t index)
{
    if (index >= _accessories.size()) {
        LOG_ERROR("Window: no title-bar accessory at index {}", index);
        return;
    }
    // This copy keeps the accessory alive after it leaves the list, since its view is still needed
    // below.
    auto accessory = _accessories[index];
    _accessories.erase(_accessories.begin() + static_cast<std::ptrdiff_t>(index));
    // The view may have been put elsewhere in the meantime; it is taken out only if it is still in
    // this bar.
    if (auto view = accessory->accessoryView();
        view && _titlebarView && view->superview() == _titlebarView.get())
        view->removeFromSuperview();
    layoutTitlebar();
}

void Window::removeTitlebarAccessoryViewController(const TitlebarAccessory& accessory)
{
    for (std::size_t i = 0; i < _accessories.size(); ++i) {
        if (_accessories[i].get() == &accessory) {
            removeTitlebarAccessoryViewController(i);
            return;
        }
    }
}

void Window::setLevel(int level)
{
    if (level == _level)
        return;
    _level = level;
    // A visible window is put in order again at once, while a hidden one just stores its level.
    if (_visible)
        Application::shared().orderWindow(*this, WindowOrderingMode::above, nullptr);
}

void Window::setAlphaValue(CGFloat alpha)
{
    // Out-of-range values are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
    _alphaValue = std::clamp(alpha, 0.0, 1.0);
}

CGFloat Window::backingScaleFactor() const
{
    auto target = screen();
    if (!target)
        target = Screen::main();
    return target ? target->backingScaleFactor() : 1;
}

// ---- Screens ----

Point Window::convertPointToScreen(Point point) const
{
    // Both spaces have y pointing up and the same scale, so only the frame's origin is added: with
    // it at (100, 50), the point (10, 20) becomes (110, 70).
    return {point.x + _frame.origin.x, point.y + _frame.origin.y};
}
Point Window::convertPointFromScreen(Point point) const
{
    return {point.x - _frame.origin.x, point.y - _frame.origin.y};
}
Rect Window::convertRectToScreen(const Rect& rect) const
{
    return {convertPointToScreen(rect.origin), rect.size};
}
Rect Window::convertRectFromScreen(const Rect& rect) const
{
    return {convertPointFromScreen(rect.origin), rect.size};
}

// An equal overlap goes to the screen listed first. A frame with no width or height has no area in
// common with any screen, so the result is null even when its origin lies on one.
std::shared_ptr<Screen> Window::screen() const
{
    std::shared_ptr<Screen> best;
    double bestArea = 0;
    for (const auto& screen : Screen::screens()) {
        Rect common = screen->frame().intersection(_frame);
        double area = common.width() * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best;
}

Point Window::mouseLocationOutsideOfEventStream() const
{
    return convertPointFromScreen(Event::mouseLocation());
}

// ---- Layout ----

void Window::scheduleLayout()
{
    // The flag merges any number of requests before the next turn into one queued pass.
    if (_layoutScheduled)
        return;
    auto weak = weak_from_this();
    if (weak.expired())
        return; // not owned yet (during construction): the owner lays out explicitly
    _layoutScheduled = true;
    // The window is captured weakly, so a queued pass does not keep it alive. If `layoutIfNeeded`
    // was called directly in the meantime, the flag is already clear and the block does nothing.
    foundation::DispatchQueue::main().async(foundation::weakCapture(weak, [](Window& window) {
        if (window._layoutScheduled)
            window.layoutIfNeeded();
    }));
}

void Window::layoutIfNeeded()
{
    _layoutScheduled = false;
    if (!_contentView)
        return;
    _contentView->layoutSubtreeIfNeeded();
    // Required constraints of the content may need more room than the window gave it.
    Size content = _contentView->frame().size;
    Rect expected = contentRectForFrameRect(_frame);
    // The pass may have resized the content view to meet its constraints. If 300 x 250 was needed
    // where a titled window gave 300 x 200, the frame height goes from 228 to 278 and the origin
    // stays.
    if (content != expected.size) {
        Rect old = _frame;
        // Written directly instead of through `applyFrame`, because the content already has its
        // size and must not be set back to the old one.
        _frame.size = frameRectForContentRect({_frame.origin, content}).size;
        layoutTitlebar();
        frameDidChange(old);
    }
    // Cleared a second time because the steps above can schedule again; a block queued by them
    // then finds nothing to do.
    _layoutScheduled = false;
    updateTrackingAreasIfNeeded();
}

// ---- Zoom and moving by the title bar ----

namespace {

// One handler for all windows, allocated once and never destroyed, so it can still be used during
// static destruction.
std::function<void(Window&, const Event&)>& windowDragHandler()
{
    static auto* handler = new std::function<void(Window&, const Event&)>;
    return *handler;
}

std::function<std::optional<std::uint32_t>(Window&)>& systemWindowIDProvider()
{
    static auto* provider = new std::function<std::optional<std::uint32_t>(Window&)>;
    return *provider;
}

} // namespace

// An exact comparison: a window moved by one point from its screen's visible frame no longer
// counts as zoomed.
bool Window::isZoomed() const
{
    auto on = screen();
    return on && _frame == on->visibleFrame();
}

void Window::zoom(const std::any&)
{
    auto on = screen() ? screen() : Screen::main();
    if (!on)
        return;
    Rect standard = on->visibleFrame();
    if (_frame != standard) {
        // Remembered for the next zoom, which returns the window here as long as it still fills
        // the visible frame then.
        _frameBeforeZoom = _frame;
        setFrame(standard);
    } else if (_frameBeforeZoom && *_frameBeforeZoom != standard) {
        // `std::exchange` empties the stored frame before `setFrame` runs, so each remembered
        // frame is used once.
        setFrame(*std::exchange(_frameBeforeZoom, std::nullopt));
    } else {
        _frameBeforeZoom.reset();
        // On a visible area of 1920 x 1040 from the origin this gives 1440 x 780 at (240, 130).
        Size size{std::round(standard.width() * 0.75), std::round(standard.height() * 0.75)};
        setFrame(Rect{std::round(standard.midX() - size.width / 2),
                      std::round(standard.midY() - size.height / 2), size.width, size.height});
    }
    titlebarNeedsDisplay();
}

void Window::performZoom(const std::any& sender)
{
    if (!standardWindowButton(WindowButton::zoomButton)) {
        beep();
        return;
    }
    zoom(sender);
}

void Window::setWindowDragHandler(std::function<void(Window&, const Event&)> handler)
{
    windowDragHandler() = std::move(handler);
}

void Window::setSystemWindowIDProvider(std::function<std::optional<std::uint32_t>(Window&)> provider)
{
    systemWindowIDProvider() = std::move(provider);
}

// Gives nothing until a provider is installed; after that the provider is asked anew on each call,
// as no id is stored here.
std::optional<std::uint32_t> Window::systemWindowID()
{
    if (const auto& provider = systemWindowIDProvider())
        return provider(*this);
    return std::nullopt;
}

void Window::performWindowDrag(const Event& event)
{
    if (!_movable)
        return;
    if (const auto& handler = windowDragHandler())
        handler(*this, event);
}

void Window::post(const char* name)
{
    // Null when no shared pointer owns the window, as during construction or destruction; the
    // notification then goes out without its object.
    auto self = weak_from_this().lock();
    foundation::NotificationCenter::defaultCenter().post(name, self);
}

std::string Window::description() const
{
    return fmt::format("<NSWindow: {}>", fmt::ptr(this));
}

} // namespace kit
