#pragma once

#include "platform/kit/Accessibility.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Responder.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/drawing/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Cursor;
class TrackingArea;

// A window: a content view in a rectangle of the screen, with a title bar when titled.
//
// Geometry: the frame is in screen coordinates and includes the title bar (28 points high when the
// window is titled and its content is not full size); window coordinates have their origin at the
// bottom left of the frame, where the content view's origin is too. `Window::make(contentRect)` makes
// a borderless window, whose frame is its content rectangle. When required constraints of the content
// need more room than the window gives, the window grows to the size they need.
//
// Layout: a pass runs on the main run loop's next turn after anything in the window needs layout (or
// at once with `layoutIfNeeded()`).
//
// Events arrive through `sendEvent` (the application hands them on, tests call it directly); see
// WindowEvents.cpp for the routing. Ordering, key and main status live with the application, which
// knows every window (`Application::windows()`).
//
// Notifications, on the default centre with the window as object: "NSWindowDidResizeNotification",
// "NSWindowDidMoveNotification", "NSWindowWillCloseNotification", "NSWindowDidBecomeKeyNotification",
// "NSWindowDidResignKeyNotification", "NSWindowDidBecomeMainNotification",
// "NSWindowDidResignMainNotification", "NSWindowWillEnterFullScreenNotification",
// "NSWindowDidEnterFullScreenNotification", "NSWindowWillExitFullScreenNotification",
// "NSWindowDidExitFullScreenNotification", "NSWindowDidMiniaturizeNotification",
// "NSWindowDidDeminiaturizeNotification", "NSWindowDidChangeScreenNotification",
// "NSWindowDidChangeOcclusionStateNotification". The delegate hears the same.
//
// Main thread only.
class Window : public Responder, public std::enable_shared_from_this<Window> {
public:
    static constexpr CGFloat kTitlebarHeight = 28;
    static constexpr const char* didResizeNotification = "NSWindowDidResizeNotification";
    static constexpr const char* didMoveNotification = "NSWindowDidMoveNotification";
    static constexpr const char* willCloseNotification = "NSWindowWillCloseNotification";
    static constexpr const char* didBecomeKeyNotification = "NSWindowDidBecomeKeyNotification";
    static constexpr const char* didResignKeyNotification = "NSWindowDidResignKeyNotification";
    static constexpr const char* didBecomeMainNotification = "NSWindowDidBecomeMainNotification";
    static constexpr const char* didResignMainNotification = "NSWindowDidResignMainNotification";
    static constexpr const char* willEnterFullScreenNotification = "NSWindowWillEnterFullScreenNotification";
    static constexpr const char* didEnterFullScreenNotification = "NSWindowDidEnterFullScreenNotification";
    static constexpr const char* willExitFullScreenNotification = "NSWindowWillExitFullScreenNotification";
    static constexpr const char* didExitFullScreenNotification = "NSWindowDidExitFullScreenNotification";
    static constexpr const char* didMiniaturizeNotification = "NSWindowDidMiniaturizeNotification";
    static constexpr const char* didDeminiaturizeNotification = "NSWindowDidDeminiaturizeNotification";
    static constexpr const char* didChangeScreenNotification = "NSWindowDidChangeScreenNotification";
    static constexpr const char* didChangeOcclusionStateNotification =
        "NSWindowDidChangeOcclusionStateNotification";

    // A titled window with an empty content rectangle, for users that set everything afterwards.
    Window()
        : Window(Rect::zero(), WindowStyleMask::titled)
    {
    }
    // `contentRect` is in screen coordinates, or relative to `screen`'s origin when one is given.
    explicit Window(const Rect& contentRect, unsigned styleMask = WindowStyleMask::borderless,
                    BackingStoreType backing = BackingStoreType::buffered, bool defer = false,
                    const std::shared_ptr<Screen>& screen = nullptr);
    ~Window() override;
    static std::shared_ptr<Window> make(const Rect& contentRect,
                                        unsigned styleMask = WindowStyleMask::borderless)
    {
        return std::make_shared<Window>(contentRect, styleMask);
    }

    // ---- Content ----
    const std::shared_ptr<View>& contentView() const { return _contentView; }
    void setContentView(std::shared_ptr<View> view);
    // The title bar's own view (holding the standard buttons and the accessories); null when the
    // window has no title bar.
    const std::shared_ptr<View>& titlebarView() const { return _titlebarView; }

    // ---- Geometry ----
    Rect frame() const { return _frame; }
    virtual void setFrame(const Rect& frame) { setFrame(frame, false, false); }
    // `display` is accepted for the platform's sake (drawing follows needsDisplay); `animate` moves
    // the frame at once as well, headless.
    void setFrame(const Rect& frame, bool display, bool animate = false);
    void setFrameOrigin(Point origin) { setFrame({origin, _frame.size}); }
    void setFrameTopLeftPoint(Point point) { setFrameOrigin({point.x, point.y - _frame.size.height}); }
    void setContentSize(Size size);
    // Centres the window horizontally on its screen's visible frame, a little above the middle.
    void center();
    // The content area: the frame without the title bar, in window coordinates.
    Rect contentLayoutRect() const;
    Rect contentRectForFrameRect(const Rect& frame) const;
    Rect frameRectForContentRect(const Rect& content) const;
    static Rect frameRectForContentRect(const Rect& content, unsigned styleMask);

    // Limits and proportions for resizing by the user (`resizeByUser`); programmatic frames ignore
    // them, as on the platform. An aspect ratio of zero is none.
    Size contentMinSize() const { return _contentMinSize; }
    void setContentMinSize(Size size) { _contentMinSize = size; }
    Size contentMaxSize() const { return _contentMaxSize; }
    void setContentMaxSize(Size size) { _contentMaxSize = size; }
    Size contentAspectRatio() const { return _contentAspectRatio; }
    void setContentAspectRatio(Size ratio) { _contentAspectRatio = ratio; }
    // What a resize by the user to `contentSize` gives, within the limits and the proportions.
    Size constrainedContentSize(Size contentSize) const;
    // A resize by the user (the display layer's live resize, keeping the top-left corner).
    void resizeByUser(Size contentSize);

    // ---- Frame autosave ----
    // The frame as the defaults store it: "x y width height sx sy swidth sheight " with the screen's
    // visible frame after the window's.
    std::string stringWithSavedFrame() const;
    // Applies a frame saved in that form (kept on some screen); false, with a logged error and the
    // frame unchanged, for text that is not one.
    bool setFrame(const std::string& savedFrame);
    // Under "NSWindow Frame <name>" in the standard user defaults.
    void saveFrame(const std::string& name) const;
    bool setFrameUsingName(const std::string& name);
    // From now on the frame is saved under the name whenever it changes, and a frame saved under it
    // before is applied now. False when another window uses the name already.
    bool setFrameAutosaveName(const std::string& name);
    const std::string& frameAutosaveName() const { return _frameAutosaveName; }

    // ---- Title bar and appearance ----
    unsigned styleMask() const { return _styleMask; }
    void setStyleMask(unsigned styleMask);
    // The title bar draws the title, the standard buttons and its background itself (see
    // WindowTitlebar.h); changing what it shows redraws it.
    const std::string& title() const { return _title; }
    void setTitle(std::string title);
    WindowTitleVisibility titleVisibility() const { return _titleVisibility; }
    void setTitleVisibility(WindowTitleVisibility visibility);
    // Only the buttons and accessories draw; the content (full size under the bar) shows through.
    bool titlebarAppearsTransparent() const { return _titlebarAppearsTransparent; }
    void setTitlebarAppearsTransparent(bool transparent);
    // Null when the style has no such button (and for every button of an untitled window). The buttons
    // sit at the right end of the title bar, close outermost, then zoom, then minimise; right-hand
    // accessories sit to their left, left-hand ones at the bar's left end.
    std::shared_ptr<View> standardWindowButton(WindowButton button) const;
    // The button that opens the application's main menu, left of the standard buttons (and right of
    // the right-hand accessories), while the application shows its main menu in its windows and this
    // window can become main; null otherwise.
    std::shared_ptr<View> mainMenuButton() const;
    // Opens the main menu from that button, as a press on it or F10 does, and returns when the menu
    // has closed; false at once without the button.
    bool showMainMenu();
    const std::vector<std::shared_ptr<TitlebarAccessory>>& titlebarAccessoryViewControllers() const
    {
        return _accessories;
    }
    void addTitlebarAccessoryViewController(const std::shared_ptr<TitlebarAccessory>& accessory);
    void removeTitlebarAccessoryViewController(std::size_t index);
    void removeTitlebarAccessoryViewController(const TitlebarAccessory& accessory);

    int level() const { return _level; }
    void setLevel(int level);
    unsigned collectionBehavior() const { return _collectionBehavior; }
    void setCollectionBehavior(unsigned behavior) { _collectionBehavior = behavior; }
    // The colour behind the content view (clear for a window that shows the desktop through).
    const Color& backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const Color& color) { _backgroundColor = color; }
    bool isOpaque() const { return _opaque; }
    void setOpaque(bool opaque) { _opaque = opaque; }
    // Where no compositor blends windows with the desktop, each pixel of a window that is not opaque
    // shows solid or not at all. With a least alpha set (0 to 1), such a window is then cut to its
    // pixels at least that opaque, so what lies below shows around what it paints; unset, it keeps its
    // whole shape.
    std::optional<CGFloat> shapeAlphaWithoutCompositor() const { return _shapeAlphaWithoutCompositor; }
    void setShapeAlphaWithoutCompositor(std::optional<CGFloat> alpha)
    {
        _shapeAlphaWithoutCompositor = alpha;
    }
    // Without a compositor a window that is not opaque cannot show what lies beneath it: with this set,
    // it shows under what it paints a still picture of the desktop it covered when it came on screen.
    bool showsDesktopStillWithoutCompositor() const { return _showsDesktopStillWithoutCompositor; }
    void setShowsDesktopStillWithoutCompositor(bool shows) { _showsDesktopStillWithoutCompositor = shows; }
    bool hasShadow() const { return _hasShadow; }
    void setHasShadow(bool hasShadow) { _hasShadow = hasShadow; }
    CGFloat alphaValue() const { return _alphaValue; }
    void setAlphaValue(CGFloat alpha);
    // Mouse events pass through the window to whatever lies beneath.
    bool ignoresMouseEvents() const { return _ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores) { _ignoresMouseEvents = ignores; }
    WindowSharingType sharingType() const { return _sharingType; }
    void setSharingType(WindowSharingType type) { _sharingType = type; }
    bool isMovable() const { return _movable; }
    void setMovable(bool movable) { _movable = movable; }
    bool isMovableByWindowBackground() const { return _movableByBackground; }
    void setMovableByWindowBackground(bool movable) { _movableByBackground = movable; }
    bool hidesOnDeactivate() const { return _hidesOnDeactivate; }
    void setHidesOnDeactivate(bool hides) { _hidesOnDeactivate = hides; }
    bool isReleasedWhenClosed() const { return _releasedWhenClosed; }
    void setReleasedWhenClosed(bool released) { _releasedWhenClosed = released; }
    BackingStoreType backingType() const { return _backing; }
    CGFloat backingScaleFactor() const;
    // A number no other window of the process has, for as long as the window exists.
    int windowNumber() const { return _windowNumber; }

    // ---- Screens ----
    Point convertPointToScreen(Point point) const;
    Point convertPointFromScreen(Point point) const;
    Rect convertRectToScreen(const Rect& rect) const;
    Rect convertRectFromScreen(const Rect& rect) const;
    // The screen holding most of the window; null when it is on none.
    std::shared_ptr<Screen> screen() const;
    // The pointer's location in window coordinates, now.
    Point mouseLocationOutsideOfEventStream() const;

    // ---- Delegate ----
    std::shared_ptr<WindowDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<WindowDelegate>& delegate) { _delegate = delegate; }
    // The window controller (II-b) sets itself here; it is the window's next responder.
    Responder* windowController() const { return _windowController; }
    void setWindowController(Responder* controller) { _windowController = controller; }
    Responder* nextResponder() const override { return _windowController; }
    std::shared_ptr<Responder> responderPtr() override { return weak_from_this().lock(); }

    // ---- Ordering, key and main status ----
    bool isVisible() const { return _visible; }
    bool isKeyWindow() const;
    bool isMainWindow() const;
    // A window without title bar or resize bar becomes neither by default; overrides decide.
    virtual bool canBecomeKeyWindow() const;
    virtual bool canBecomeMainWindow() const;
    // For panels: becomes key only when a click needs it (a text field).
    virtual bool becomesKeyOnlyIfNeeded() const { return false; }
    // Whether making it key may leave the application inactive (a non-activating panel).
    bool isNonactivating() const { return (_styleMask & WindowStyleMask::nonactivatingPanel) != 0; }
    virtual void becomeKeyWindow();
    virtual void resignKeyWindow();
    virtual void becomeMainWindow();
    virtual void resignMainWindow();
    void makeKeyAndOrderFront();
    void makeKeyWindow();
    void makeMainWindow();
    void orderFront();
    void orderFrontRegardless() { orderFront(); }
    // Behind the application's other windows of its level.
    void orderBack();
    void orderOut();
    void orderWindow(WindowOrderingMode place, int relativeTo);

    // Child windows move with their parent and show above (or below) it.
    void addChildWindow(const std::shared_ptr<Window>& child, WindowOrderingMode place);
    void removeChildWindow(const std::shared_ptr<Window>& child);
    std::vector<std::shared_ptr<Window>> childWindows() const;
    Window* parentWindow() const { return _parent; }

    // ---- Closing, miniaturising, full screen ----
    // Does nothing when the window is not shown; the same window can be shown again.
    void close();
    // What the close button does: asks the delegate, then closes; beeps without a close button.
    void performClose(const std::any& sender = {});
    void miniaturize(const std::any& sender = {});
    void deminiaturize(const std::any& sender = {});
    bool isMiniaturized() const { return _miniaturized; }
    // Toggles between the standard frame (the visible frame of the window's screen) and the frame the
    // window had before it was zoomed; a window zoomed by other means shrinks to three quarters of the
    // standard frame, centred on it. Nothing happens without a screen.
    void zoom(const std::any& sender = {});
    // What the zoom button does: zooms, or beeps without a zoom button.
    void performZoom(const std::any& sender = {});
    // The frame fills its screen's visible frame.
    bool isZoomed() const;

    // A press on the title bar where no control takes it moves the window: the window hands the
    // press to the window system through the handler the display layer installs, and keeps no mouse
    // button down for it (the window system has the pointer until the release). Headless, without a
    // handler, nothing moves. A double click there zooms a resizable window instead.
    void performWindowDrag(const Event& event);
    static void setWindowDragHandler(std::function<void(Window&, const Event&)> handler);
    // The window system's id of the window, by which it is captured like another program's window:
    // the display layer gives it; none headless.
    std::optional<std::uint32_t> systemWindowID();
    static void setSystemWindowIDProvider(std::function<std::optional<std::uint32_t>(Window&)> provider);
    // Enters or leaves full screen on the next turn of the main run loop (notifying before and after);
    // ignored while a change is under way.
    void toggleFullScreen(const std::any& sender = {});
    bool isInFullScreen() const { return (_styleMask & WindowStyleMask::fullScreen) != 0; }
    unsigned occlusionState() const;
    // The window system's word that nothing of the window shows (covered by others, or on another
    // workspace); `occlusionState` loses `visible` while it holds. Set by the display layer.
    void setOccludedByWindowSystem(bool occluded) { _occludedByWindowSystem = occluded; }

    // ---- Sheets ----
    // Shows `sheet` attached to this window; `completion` runs once with the code `endSheet` gives
    // (or `kModalResponseAbort` when this window closes first).
    void beginSheet(const std::shared_ptr<Window>& sheet, std::function<void(ModalResponse)> completion = {});
    void endSheet(const std::shared_ptr<Window>& sheet, ModalResponse code = kModalResponseStop);
    std::shared_ptr<Window> attachedSheet() const;
    Window* sheetParent() const { return _sheetParent; }
    bool isSheet() const { return _sheetParent != nullptr; }

    // ---- Accessibility (see Accessibility.h) ----
    // What assistive technology is told the window is: the role set here (alerts, popovers and menus
    // set theirs), else a dialog for a sheet and a window for the others.
    AccessibilityRole accessibilityRole() const;
    void setAccessibilityRole(std::optional<AccessibilityRole> role) { _accessibilityRole = role; }
    // The window's name there: the label when set, else the title.
    const std::string& accessibilityLabel() const { return _accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { _accessibilityLabel = std::move(label); }
    std::string accessibilityName() const
    {
        return _accessibilityLabel.empty() ? _title : _accessibilityLabel;
    }

    // ---- Layout ----
    // Runs the layout pass of the content view's tree now, if anything needs it.
    void layoutIfNeeded();
    bool needsLayoutPass() const { return _layoutScheduled; }
    void displayIfNeeded() { layoutIfNeeded(); }

    // ---- Responders ----
    // The window itself when nothing else is.
    Responder* firstResponder() const;
    // Asks the current first responder to resign and `responder` (a view of this window, a
    // controller, or null for the window itself) to accept; false when either refuses. A responder
    // that makes another one first responder while it accepts (a text field handing over to the field
    // editor) keeps that choice.
    bool makeFirstResponder(Responder* responder);
    View* initialFirstResponder() const;
    void setInitialFirstResponder(View* view);
    // Moves the first responder along the key-view loop (Tab, Shift-Tab).
    void selectNextKeyView(const std::any& sender = {});
    void selectPreviousKeyView(const std::any& sender = {});
    void selectKeyViewFollowingView(View* view);
    void selectKeyViewPrecedingView(View* view);
    // The window's shared text editor for fields; the text system installs the factory. Null when
    // none is installed or `create` is false and none was made.
    std::shared_ptr<View> fieldEditor(bool create, Responder* forObject);
    static void setFieldEditorFactory(std::function<std::shared_ptr<View>()> factory);
    static bool hasFieldEditorFactory();
    // Ends the editing of the field editor (committing its text), even if it would refuse; with an
    // object, only when it is the object being edited. The window becomes first responder.
    void endEditingFor(Responder* object);
    // The object the field editor edits while it is first responder.
    Responder* fieldEditorClient() const { return _fieldEditorClient; }
    void setFieldEditorClient(Responder* client) { _fieldEditorClient = client; }

    // ---- Events ----
    // Routes one event: mouse downs to the deepest view under the pointer (making it first responder
    // when it accepts), drags and the mouse up to the view that took the down, the wheel to the view
    // under the pointer, keys to the first responder, entered and exited to the owners of tracking
    // areas. Override it to see every event of the window, then call the base.
    virtual void sendEvent(const Event& event);
    // The event being dispatched, if any.
    const Event* currentEvent() const;
    // Mouse-moved events also go to the first responder.
    bool acceptsMouseMovedEvents() const { return _acceptsMouseMovedEvents; }
    void setAcceptsMouseMovedEvents(bool accepts) { _acceptsMouseMovedEvents = accepts; }
    // Offers a key to the content's key equivalents (enabled, visible buttons).
    bool performKeyEquivalent(const Event& event) override;
    // A key the first responder chain declined: Tab and Shift-Tab move along the key-view loop, Esc
    // sends `cancelOperation:` from the first responder, Return `insertNewline:` when nobody took it as
    // a key equivalent; anything else goes on to the window controller.
    void keyDown(const Event& event) override;
    // Brings tracking areas and cursor rectangles up to date now (the window does it before each mouse
    // event and on the next turn after geometry changed; on that turn it also reports to the areas and
    // shows the cursor that the change put under or away from the pointer).
    void updateTrackingAreasIfNeeded();
    void invalidateCursorRectsForView(View* view);
    void resetCursorRects();

    virtual std::string description() const;

    // ---- For the application and the views ----
    // Re-evaluates tracking areas for the pointer at `location` (window coordinates); `inside` says
    // whether the pointer is over this window at all.
    void updatePointer(Point location, bool inside, bool buttonDown, bool force = false);
    void setTrackingNeedsUpdate();
    void setVisibleForOrdering(bool visible);
    void setKeyState(bool key);
    void setMainState(bool main);

private:
    friend class View;
    friend class Application;
    void scheduleLayout();
    void applyFrame(const Rect& frame, bool fromUser);
    void layoutTitlebar();
    void titlebarNeedsDisplay();
    bool isTitlebarDragArea(Point location, View* hit) const;
    void frameDidChange(const Rect& old);
    void post(const char* name);
    void closeSheets();
    View* hitView(Point location) const;
    void dispatchMouse(const Event& event);
    void dispatchKey(const Event& event);
    void deliverMouse(Responder& target, const Event& event);
    std::vector<View*> keyViewOrder() const;
    View* validKeyView(View* from, bool forward) const;
    void becomeKeyInitialFirstResponder();
    void updateCursor(Point location);

    Rect _frame;
    unsigned _styleMask;
    BackingStoreType _backing;
    std::shared_ptr<View> _contentView;
    std::shared_ptr<View> _titlebarView;
    std::optional<AccessibilityRole> _accessibilityRole;
    std::string _accessibilityLabel;
    std::vector<std::shared_ptr<View>> _standardButtons;
    std::shared_ptr<View> _mainMenuButton; // made with the title bar; hidden while not wanted
    std::vector<std::shared_ptr<TitlebarAccessory>> _accessories;
    std::string _title;
    std::string _frameAutosaveName;
    WindowTitleVisibility _titleVisibility = WindowTitleVisibility::visible;
    Size _contentMinSize;
    Size _contentMaxSize{1e7, 1e7};
    Size _contentAspectRatio;
    int _level = WindowLevel::normal;
    unsigned _collectionBehavior = 0;
    CGFloat _alphaValue = 1;
    Color _backgroundColor = Color::windowBackgroundColor();
    WindowSharingType _sharingType = WindowSharingType::readOnly;
    int _windowNumber;
    std::weak_ptr<WindowDelegate> _delegate;
    Responder* _windowController = nullptr;
    Window* _parent = nullptr;
    std::vector<std::pair<std::weak_ptr<Window>, WindowOrderingMode>> _children;
    Window* _sheetParent = nullptr;
    std::shared_ptr<Window> _sheet;
    std::function<void(ModalResponse)> _sheetCompletion;
    std::weak_ptr<Responder> _firstResponder;
    std::weak_ptr<View> _initialFirstResponder;
    std::shared_ptr<View> _fieldEditor;
    Responder* _fieldEditorClient = nullptr;
    unsigned _firstResponderGeneration = 0;
    std::weak_ptr<View> _mouseDownView;
    std::vector<const Event*> _currentEvents;
    std::weak_ptr<Cursor> _cursorShown;
    unsigned _lastOcclusionState = 0;
    bool _occludedByWindowSystem = false;
    Point _lastPointer;
    Rect _frameBeforeFullScreen;
    std::optional<Rect> _frameBeforeZoom;
    bool _pointerInside = false;
    bool _titlebarAppearsTransparent = false;
    bool _opaque = true;
    std::optional<CGFloat> _shapeAlphaWithoutCompositor;
    bool _showsDesktopStillWithoutCompositor = false;
    bool _hasShadow = true;
    bool _ignoresMouseEvents = false;
    bool _movable = true;
    bool _movableByBackground = false;
    bool _hidesOnDeactivate = false;
    bool _releasedWhenClosed = true;
    bool _visible = false;
    bool _miniaturized = false;
    bool _fullScreenTransition = false;
    bool _acceptsMouseMovedEvents = false;
    bool _layoutScheduled = false;
    bool _trackingNeedsUpdate = true;
    bool _trackingUpdateScheduled = false;
    bool _becameKeyBefore = false;
};

} // namespace kit
