#pragma once

#include "platform/kit/Accessibility.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Responder.h"
#include "platform/kit/WindowTypes.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layout/LayoutTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

class Cursor;
class TrackingArea;

namespace solver {
class Solver;
}

namespace detail {
class LayoutEngine;
class AnimationDriver;
struct ViewEventState;
} // namespace detail

// How a view resizes with its superview when it is laid out by frames; raw values are the platform's.
enum AutoresizingMask : unsigned {
    viewNotSizable = 0,
    viewMinXMargin = 1,
    viewWidthSizable = 2,
    viewMaxXMargin = 4,
    viewMinYMargin = 8,
    viewHeightSizable = 16,
    viewMaxYMargin = 32,
};

inline constexpr CGFloat kNoIntrinsicMetric = -1;

// The moments a view's appearance callback hears of: the view entering a shown window (added to one,
// or its window ordered in) or leaving it (removed, or its window ordered out or closed).
enum class ViewAppearance { willAppear, didAppear, willDisappear, didDisappear };

// A rectangle of the window's content: a node of the view tree, placed by its frame in its superview's
// coordinates. Views live in `std::shared_ptr`; the superview owns its subviews, a window its content
// view. The default coordinates are the platform's: origin at the bottom left, y up; a subclass may
// answer `isFlipped()` true.
//
// Layout follows the platform: constraints held by views decide frames in the layout pass
// (`layoutSubtreeIfNeeded()`), views that translate their autoresizing mask take part with their frame,
// and views outside every constraint are resized by their autoresizing masks.
//
// Main thread only.
class View : public Responder, public std::enable_shared_from_this<View> {
public:
    explicit View(const Rect& frame = Rect::zero());
    // From an interface file: the design-time frame and attributes.
    explicit View(const Coder& coder);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // ---- Tree ----
    View* superview() const { return _superview; }
    std::shared_ptr<View> superviewPtr() const;
    const std::vector<std::shared_ptr<View>>& subviews() const { return _subviews; }
    Window* window() const { return _window; }

    // Adds at the front. A view that is a subview already is brought to the front; one in another
    // superview is moved (losing the constraints that tie it to its old surroundings).
    void addSubview(const std::shared_ptr<View>& view);
    // Adds directly above or below `relativeTo` (null: above or below all subviews).
    void addSubview(const std::shared_ptr<View>& view, WindowOrderingMode place, const View* relativeTo);
    // Removes the view, and every constraint between it (or its subviews) and views outside it.
    virtual void removeFromSuperview();
    void setSubviews(std::vector<std::shared_ptr<View>> subviews);
    bool isDescendant(const View& ancestor) const;
    // The nearest view that contains both (either may be it), or null in different trees.
    View* ancestorShared(const View& other) const;

    virtual void viewWillMoveToSuperview(View* /*newSuperview*/) {}
    virtual void viewDidMoveToSuperview() {}
    virtual void viewWillMoveToWindow(Window* /*newWindow*/) {}
    virtual void viewDidMoveToWindow() {}
    virtual void didAddSubview(View& /*subview*/) {}
    virtual void willRemoveSubview(View& /*subview*/) {}

    // ---- Geometry ----
    Rect frame() const { return _frame; }
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin) { setFrame({origin, _frame.size}); }
    void setFrameSize(Size size) { setFrame({_frame.origin, size}); }
    Rect bounds() const { return _bounds; }
    void setBounds(const Rect& bounds);
    void setBoundsOrigin(Point origin);
    virtual bool isFlipped() const { return false; }

    // The part of the bounds not clipped away by the ancestors; empty when hidden or off screen.
    Rect visibleRect() const;
    // Whether some point of the view shows: not hidden, inside its window's content (or, in no window,
    // its root's bounds) and every clipping ancestor, and not wholly under opaque views drawn above it
    // (later siblings of it and of its ancestors, and their subviews).
    bool isExposed() const;
    // Whether the view paints every point of its bounds with an opaque colour, hiding what lies behind:
    // by default a backing layer at full opacity, with an opaque background colour, untransformed and not
    // being animated (a rounded layer hides its bounds less the corners' squares).
    virtual bool isOpaque() const;
    // The part of the bounds that `isOpaque()` promises to cover, in the view's coordinates.
    virtual Rect opaqueRect() const;
    // Run for every view of a window after geometry, hiding, order or alpha changed anywhere in it (on
    // the main run loop's next turn, with the tracking areas): a view that follows `isExposed()` reads
    // it again here.
    virtual void exposureMayHaveChanged() {}
    // Whether subviews are clipped to this view's bounds in drawing and hit testing. True by default;
    // a view whose content and shadows reach past it turns it off.
    // Scrolls the enclosing clip view, if any, as little as needed to show `rect` (in this view's
    // coordinates). False when nothing scrolled.
    bool scrollToVisible(const Rect& rect);
    bool clipsToBounds() const { return _clipsToBounds; }
    void setClipsToBounds(bool clips) { _clipsToBounds = clips; }

    // The drop shadow under everything the view draws, its subviews included; none by default. What
    // lies past the bounds casts none. Setting a shadow lets the view draw past its bounds, as its
    // shadow must: it turns `clipsToBounds` off (setting none leaves it as it is). In drawing, the view's
    // shadow takes the place of its layer's, if it has both.
    const std::optional<Shadow>& shadow() const { return _shadow; }
    void setShadow(std::optional<Shadow> shadow);

    // Conversions between this view's coordinates and another view's, or the window's when `view` is
    // null (the root's superview space when the view is in no window).
    Point convertPointFrom(Point point, const View* view) const;
    Point convertPointTo(Point point, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;

    unsigned autoresizingMask() const { return _autoresizingMask; }
    void setAutoresizingMask(unsigned mask);
    bool autoresizesSubviews() const { return _autoresizesSubviews; }
    void setAutoresizesSubviews(bool value) { _autoresizesSubviews = value; }

    bool postsFrameChangedNotifications() const { return _postsFrameChanged; }
    void setPostsFrameChangedNotifications(bool posts) { _postsFrameChanged = posts; }
    bool postsBoundsChangedNotifications() const { return _postsBoundsChanged; }
    void setPostsBoundsChangedNotifications(bool posts) { _postsBoundsChanged = posts; }
    static constexpr const char* frameDidChangeNotification = "NSViewFrameDidChangeNotification";
    static constexpr const char* boundsDidChangeNotification = "NSViewBoundsDidChangeNotification";

    // ---- Visibility and drawing ----
    bool isHidden() const { return _hidden; }
    virtual void setHidden(bool hidden);
    bool isHiddenOrHasHiddenAncestor() const;
    // Run when the view, or an ancestor, turns hidden or visible, if that changes what this view shows.
    virtual void viewDidHide() {}
    virtual void viewDidUnhide() {}

    CGFloat alphaValue() const { return _alphaValue; }
    virtual void setAlphaValue(CGFloat alpha);

    bool wantsLayer() const { return _wantsLayer; }
    virtual void setWantsLayer(bool wants);
    // The backing layer while the view is layer-backed (or a layer the view hosts), else null.
    const std::shared_ptr<Layer>& layer() const { return _layer; }
    // Hosts a layer the view supplies; set it before turning `wantsLayer` on.
    void setLayer(std::shared_ptr<Layer> layer);
    virtual bool wantsUpdateLayer() const { return false; }
    virtual void updateLayer() {}
    bool canDrawSubviewsIntoLayer() const { return _canDrawSubviewsIntoLayer; }
    void setCanDrawSubviewsIntoLayer(bool value) { _canDrawSubviewsIntoLayer = value; }

    bool needsDisplay() const { return _needsDisplay; }
    void setNeedsDisplay(bool needs);
    void setNeedsDisplay(const Rect& rect);
    // The union of the rectangles marked since the last draw, in bounds coordinates.
    Rect dirtyRect() const { return _dirtyRect; }
    // Draws the view's own content into the current context (the drawing layer provides it). The
    // renderer calls it with the dirty part of the bounds and clears `needsDisplay`.
    virtual void draw(const Rect& /*dirtyRect*/) {}
    void didDisplay();

    // ---- Hit testing and events ----
    // The deepest visible descendant (or this view) under `point`, given in the superview's
    // coordinates; null when hidden or outside. A clipping view's subviews are hit only inside it. An
    // override that answers null lets the click through to what lies beneath.
    virtual View* hitTest(Point point);
    // The superview, or the window for its content view, unless a view controller set itself.
    Responder* nextResponder() const override;
    // The view controller of a controller's root view puts itself here; it must clear it before it
    // goes away.
    void setNextResponder(Responder* responder) { _nextResponder = responder; }
    std::shared_ptr<Responder> responderPtr() override { return weak_from_this().lock(); }
    // Whether the click that brings an inactive window (or application) forward also reaches this
    // view. A non-activating panel's controls answer true to act on the first click.
    virtual bool acceptsFirstMouse(const Event* /*event*/) { return false; }
    // Whether a click here makes a panel that becomes key only if needed the key window.
    virtual bool needsPanelToBecomeKey() const { return false; }
    // Offers the key equivalent to the visible subviews, front to back; true when one took it.
    bool performKeyEquivalent(const Event& event) override;

    // ---- Key-view loop ----
    // The view Tab moves to from this one (held weakly); null leaves it to the window's automatic
    // order (top to bottom, then left to right).
    View* nextKeyView() const;
    void setNextKeyView(View* view);
    // The view whose next key view is this one, in the same window tree.
    View* previousKeyView() const;
    // Whether Tab may stop here: it accepts first responder and is visible in a window.
    virtual bool canBecomeKeyView() const;

    // ---- Tracking areas and cursor rectangles ----
    const std::vector<std::shared_ptr<TrackingArea>>& trackingAreas() const;
    void addTrackingArea(const std::shared_ptr<TrackingArea>& area);
    void removeTrackingArea(const std::shared_ptr<TrackingArea>& area);
    // Run when the view's place in its window or its visible rectangle changed (on the main run
    // loop's next turn, before the next mouse event): replace areas that depend on geometry here.
    virtual void updateTrackingAreas() {}
    // Run under the same conditions, after the view's cursor rectangles were discarded: add them here.
    virtual void resetCursorRects() {}
    // Inside `rect` (this view's coordinates, clipped to the visible rectangle) the pointer shows
    // `cursor`; outside every rectangle the arrow shows.
    void addCursorRect(const Rect& rect, const std::shared_ptr<Cursor>& cursor);
    void removeCursorRect(const Rect& rect, const std::shared_ptr<Cursor>& cursor);
    void discardCursorRects();

    // ---- Layout ----
    bool translatesAutoresizingMaskIntoConstraints() const { return _translatesAutoresizingMask; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);

    // Constraints held by this view (activating a constraint places it on the nearest view holding both
    // items). Adding one activates it; it must involve only this view and its descendants.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return _constraints; }
    void addConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    bool needsLayout() const { return _needsLayout; }
    void setNeedsLayout(bool needs);
    // Places subviews by hand after the constraints placed them. Overrides call the base first.
    virtual void layout() {}
    // Solves the constraints of this view's tree and places every frame, then runs `layout()` on the
    // views of this subtree that need it, passes repeating (a bounded number of times) while a pass
    // invalidates constraints or sizes.
    void layoutSubtreeIfNeeded();

    bool needsUpdateConstraints() const { return _needsUpdateConstraints; }
    void setNeedsUpdateConstraints(bool needs);
    // Adjusts the view's own constraints before a layout pass. Overrides call the base last.
    virtual void updateConstraints();
    void updateConstraintsForSubtreeIfNeeded();

    virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();
    // The smallest size the constraints inside this view allow.
    Size fittingSize();
    virtual EdgeInsets alignmentRectInsets() const { return {}; }
    Rect alignmentRectForFrame(const Rect& frame) const;
    Rect frameForAlignmentRect(const Rect& alignmentRect) const;
    virtual CGFloat firstBaselineOffsetFromTop() const { return 0; }
    virtual CGFloat lastBaselineOffsetFromBottom() const { return 0; }

    LayoutPriority contentHuggingPriority(LayoutOrientation orientation) const;
    void setContentHuggingPriority(LayoutPriority priority, LayoutOrientation orientation);
    LayoutPriority contentCompressionResistancePriority(LayoutOrientation orientation) const;
    void setContentCompressionResistancePriority(LayoutPriority priority, LayoutOrientation orientation);

    // Anchors for building constraints (`a->leadingAnchor().constraint(b->leadingAnchor(), 8)`).
    LayoutXAxisAnchor leadingAnchor();
    LayoutXAxisAnchor trailingAnchor();
    LayoutXAxisAnchor leftAnchor();
    LayoutXAxisAnchor rightAnchor();
    LayoutXAxisAnchor centerXAnchor();
    LayoutYAxisAnchor topAnchor();
    LayoutYAxisAnchor bottomAnchor();
    LayoutYAxisAnchor centerYAnchor();
    LayoutYAxisAnchor firstBaselineAnchor();
    LayoutYAxisAnchor lastBaselineAnchor();
    LayoutDimension widthAnchor();
    LayoutDimension heightAnchor();

    // The solver of this view's tree after its last layout pass (null before the first), for
    // diagnostics and benchmarks: `layoutSolver()->dump()` shows the whole system.
    const solver::Solver* layoutSolver();

    // The view controller that owns this view hears of every layout of it through these.
    void setLayoutCallbacks(std::function<void()> willLayout, std::function<void()> didLayout);
    // ... and of the view entering and leaving a shown window through this. Hiding and un-hiding do
    // not count. Null removes it.
    void setAppearanceCallback(std::function<void(ViewAppearance)> callback);
    // Whether the view is in a window that is on screen.
    bool isInVisibleWindow() const;

    // ---- Identity ----
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    // This view or the first descendant (depth first, in subview order) with the tag.
    View* viewWithTag(int tag);
    const std::string& identifier() const { return _identifier; }
    void setIdentifier(std::string identifier) { _identifier = std::move(identifier); }
    const std::string& accessibilityIdentifier() const { return _accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string identifier)
    {
        _accessibilityIdentifier = std::move(identifier);
    }
    const std::string& accessibilityLabel() const { return _accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { _accessibilityLabel = std::move(label); }
    // This view or the first descendant with the accessibility identifier.
    std::shared_ptr<View> descendant(const std::string& accessibilityIdentifier);

    // ---- Accessibility (see Accessibility.h) ----
    // The role assistive technology is told: the one set here, else the class's own. A plain view is
    // layout only unless it has an accessibility label or identifier, which make it a group.
    AccessibilityRole accessibilityRole() const;
    void setAccessibilityRole(std::optional<AccessibilityRole> role) { _accessibilityRole = role; }
    // The accessibility label when set, else the title or text the view shows.
    std::string accessibilityName() const;
    // The title a control shows, or a label's text; empty for views without one.
    virtual std::string accessibilityTitle() const { return {}; }
    // The text of a label or field, when the view shows text (a password field answers bullets).
    virtual std::optional<std::string> accessibilityText() const { return std::nullopt; }
    // The selected part of that text as [start, end) in characters (code points); nothing when none is.
    virtual std::optional<std::pair<std::size_t, std::size_t>> accessibilitySelection() const
    {
        return std::nullopt;
    }
    // Where one character of that text is drawn, in the window's coordinates; nothing when the view
    // cannot say (a field that is not being edited lays its text out only to draw it).
    virtual std::optional<Rect> accessibilityCharacterFrame(std::size_t /*character*/) const
    {
        return std::nullopt;
    }
    // Enabled, focused, checked, selected, editable… (AccessibilityState bits). Showing is the
    // snapshot's to decide.
    virtual unsigned accessibilityStates() const;
    // Whether the subviews are elements of their own; views that draw them as part of themselves (a
    // button's label, a field's editor) answer false.
    virtual bool accessibilityExposesSubviews() const { return true; }
    // Whether the view has a default action.
    virtual bool hasAccessibilityPress() const { return false; }
    // Does what a click on the view does; false when it has no default action or cannot now.
    virtual bool accessibilityPerformPress() { return false; }
    // Elements for parts the view draws itself (the links of a label, the segments of a segmented
    // control), after the elements of its subviews; each says which `part` it is, with its `frame` in
    // the view's bounds. The snapshot fills in the view and whether the part shows.
    virtual std::vector<AccessibilityElement> accessibilityParts() const { return {}; }
    // Does what a click on the part does.
    virtual bool accessibilityPressPart(int /*part*/) { return false; }
    const std::string& toolTip() const { return _toolTip; }
    void setToolTip(std::string toolTip) { _toolTip = std::move(toolTip); }

    // The class name as the platform reports it ("NSView", "Zelk.InMeetingView"): the name registered
    // for the dynamic type (see ClassNames.h), else the C++ type's name.
    std::string className() const;
    // "<NSView: 0x…>", for log lines.
    virtual std::string description() const;

    // ---- Associated objects ----
    // Objects another layer attaches to a view under a key of its own (the address of a static), held
    // strongly and released with the view. Setting null under a key detaches what it held.
    void setAssociatedObject(const void* key, std::shared_ptr<void> object);
    std::shared_ptr<void> associatedObject(const void* key) const;

    // ---- Mouse hooks shared by every view ----
    // Mouse entered, exited, down and up first pass the event on as the responder base does, then run
    // the one program-wide hook (if set) with this view. A subclass that handles one of these events
    // without calling this class's method gets no hook for it.
    using SharedMouseEventHook = std::function<void(View& view, const Event& event)>;
    static void setSharedMouseEventHook(SharedMouseEventHook hook);
    void mouseEntered(const Event& event) override;
    void mouseExited(const Event& event) override;
    void mouseDown(const Event& event) override;
    void mouseUp(const Event& event) override;

    // The animator proxy: property changes through it animate in the current animation context.
    class Animator;
    Animator animator();

protected:
    // The role of the class when none was set (see accessibilityRole).
    virtual AccessibilityRole defaultAccessibilityRole() const;

    // Called when a subview's hidden flag changes, so containers that lay out only visible children
    // can react.
    virtual void subviewDidChangeHidden(View& /*subview*/) {}

private:
    friend class LayoutConstraint;
    friend class detail::LayoutEngine;
    friend class detail::AnimationDriver;
    friend class Window;

    View* rootView();
    detail::LayoutEngine& layoutEngine();
    detail::LayoutEngine* existingLayoutEngine();
    // Places the view. A frame from layout may start an animation instead (inside an animation group
    // that allows implicit animation); a frame from the user refreshes the mask's constraints. True
    // when the frame changed now.
    bool applyFrame(const Rect& frame, bool fromLayout);
    // The assignment itself: bounds, autoresizing of frame-based subviews, layer, needsLayout.
    bool assignFrame(const Rect& frame);
    void postFrameDidChange();
    void resizeSubviewsWithOldSize(Size oldSize);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void setWindowRecursively(Window* window);
    // The window is about to be ordered in or out (`did` false) or just was (`did` true).
    void noteWindowVisibility(bool visible, bool did);
    void notifyHiddenChange(bool wasHidden);
    void markSubtreeNeedsLayout();
    bool subtreeNeedsLayout() const;
    void runLayoutForSubtree();
    void setWindowDirectly(Window* window) { _window = window; }
    void installConstraint(const std::shared_ptr<LayoutConstraint>& constraint);
    void uninstallConstraint(const LayoutConstraint& constraint);
    // Tells the window that tracking areas and cursor rectangles may need updating.
    void noteEventGeometryChange();
    detail::ViewEventState& eventState();

    Rect _frame;
    Rect _bounds;
    View* _superview = nullptr; // the superview owns this view and clears this pointer when it lets go
    Window* _window = nullptr;  // likewise kept by the window for its content view's tree
    Responder* _nextResponder = nullptr;
    std::vector<std::shared_ptr<View>> _subviews;
    std::vector<std::shared_ptr<LayoutConstraint>> _constraints;
    std::unique_ptr<detail::LayoutEngine> _engine;   // only on the root of a tree, made on demand
    std::unique_ptr<detail::ViewEventState> _events; // made when first needed
    std::shared_ptr<Layer> _layer;
    std::function<void()> _willLayout;
    std::function<void()> _didLayout;
    std::function<void(ViewAppearance)> _appearance;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> _associatedObjects;
    std::string _identifier;
    std::string _accessibilityIdentifier;
    std::string _accessibilityLabel;
    std::optional<AccessibilityRole> _accessibilityRole;
    std::string _toolTip;
    Rect _dirtyRect;
    CGFloat _alphaValue = 1;
    unsigned _autoresizingMask = viewNotSizable;
    int _tag = 0;
    LayoutPriority _hugging[2] = {LayoutPriority::defaultLow, LayoutPriority::defaultLow};
    LayoutPriority _compression[2] = {LayoutPriority::defaultHigh, LayoutPriority::defaultHigh};
    bool _hidden = false;
    bool _wantsLayer = false;
    bool _layerIsHosted = false;
    bool _canDrawSubviewsIntoLayer = false;
    bool _clipsToBounds = true;
    std::optional<Shadow> _shadow;
    bool _autoresizesSubviews = true;
    bool _postsFrameChanged = true;
    bool _postsBoundsChanged = true;
    bool _translatesAutoresizingMask = true;
    bool _needsDisplay = false;
    bool _needsLayout = true;
    bool _descendantNeedsLayout = false;
    bool _needsUpdateConstraints = true;
    bool _descendantNeedsUpdateConstraints = true;
    bool _layoutConvergenceReported = false;
};

} // namespace kit

#include "platform/kit/ViewAnimator.h"
#include "platform/kit/layout/LayoutAnchor.h"
