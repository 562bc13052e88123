#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"

#include <any>
#include <memory>

namespace foundation {
class Timer;
}

namespace kit {

class Popover;

// When a popover closes by itself; raw values are the platform's.
enum class PopoverBehavior : int {
    // Only the application closes it.
    applicationDefined = 0,
    // A press anywhere outside it (in any window of the application) or Esc closes it.
    transient = 1,
    // A press in the window it is shown from (outside the popover), or Esc, closes it; presses in other
    // windows do not.
    semitransient = 2,
};

// Hears a popover's life. All optional.
class PopoverDelegate {
public:
    virtual ~PopoverDelegate() = default;
    // Asked before a close by the user, by the behaviour or by `performClose` (never by `close`).
    virtual bool popoverShouldClose(Popover& /*popover*/) { return true; }
    virtual void popoverWillShow(Popover& /*popover*/) {}
    virtual void popoverDidShow(Popover& /*popover*/) {}
    virtual void popoverWillClose(Popover& /*popover*/) {}
    // After every kind of close.
    virtual void popoverDidClose(Popover& /*popover*/) {}
    virtual bool popoverShouldDetach(Popover& /*popover*/) { return false; }
};

// Content shown next to a view, in a borderless child window of the view's window, closed by the
// application or, as its behaviour says, by outside presses and Esc (seen through a local event
// monitor while shown).
//
// A close as the user would make it (`performClose`, an outside press, Esc) fades the popover out over
// `kCloseFadeDuration` on the main run loop's clock (in every mode) when it animates, and only then
// closes it: the window goes, and the delegate hears will close and did close. The popover is shown
// until then; `close` during the fade, or showing it again, ends the fade at once.
//
// Main thread only.
class Popover final : public std::enable_shared_from_this<Popover> {
public:
    static constexpr CGFloat kArrowHeight = 13;
    static constexpr double kCloseFadeDuration = 0.15;

    Popover();
    ~Popover();
    Popover(const Popover&) = delete;
    Popover& operator=(const Popover&) = delete;

    const std::shared_ptr<ViewController>& contentViewController() const { return _contentViewController; }
    void setContentViewController(std::shared_ptr<ViewController> controller);
    // The content's size; zero takes the content view's own frame size.
    Size contentSize() const { return _contentSize; }
    void setContentSize(Size size);
    PopoverBehavior behavior() const { return _behavior; }
    void setBehavior(PopoverBehavior behavior) { _behavior = behavior; }
    bool animates() const { return _animates; }
    void setAnimates(bool animates) { _animates = animates; }
    std::shared_ptr<PopoverDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<PopoverDelegate>& delegate) { _delegate = delegate; }

    // Shows the popover beside `rect` of `view` (a zero rect: the view's bounds), on the preferred edge,
    // or on the opposite one where only that keeps it inside the window's content. The view must be in a
    // window; otherwise nothing shows and an error is logged. Showing a shown
    // popover again moves it to the new place.
    void show(const Rect& relativeTo, View& view, RectEdge preferredEdge);
    bool isShown() const { return _window != nullptr; }
    // Closes at once, without asking the delegate.
    void close();
    // Closes as the user would: asks the delegate first, then fades out (when it animates) and closes.
    void performClose(const std::any& sender = {});
    // Whether a close is fading the popover out now.
    bool isClosing() const { return _fade != nullptr; }
    // The child window while shown.
    const std::shared_ptr<Window>& window() const { return _window; }
    Rect positioningRect() const { return _positioningRect; }

private:
    Rect frameFor(const Rect& screenAnchor, RectEdge edge, Size size) const;
    Rect placeWithin(Window& parent, const Rect& screenAnchor, RectEdge preferredEdge, Size size) const;
    void closeByBehavior();
    void observeParent(Window& parent);
    void stopFade();
    Size effectiveSize() const;

    std::shared_ptr<ViewController> _contentViewController;
    std::weak_ptr<PopoverDelegate> _delegate;
    std::shared_ptr<Window> _window;
    std::weak_ptr<Window> _parent;
    std::weak_ptr<View> _positioningView;
    std::shared_ptr<void> _monitor;
    std::shared_ptr<void> _parentClosing; // closes the popover with the window it is shown from
    std::shared_ptr<foundation::Timer> _fade;
    Rect _positioningRect;
    Size _contentSize;
    PopoverBehavior _behavior = PopoverBehavior::applicationDefined;
    bool _animates = true;
    bool _closing = false;
};

} // namespace kit
