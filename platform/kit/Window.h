#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/Responder.h"

#include <memory>
#include <string>

namespace kit {

// A window: a content view in a rectangle of the screen. This is the part layout needs: the content
// view fills the content rectangle, and a layout pass runs on the main run loop's next turn after
// anything in the window needs layout (or at once with `layoutIfNeeded()`). Title bars, levels, key
// and main status and event dispatch build on it.
//
// The frame is in screen coordinates; window coordinates have their origin at the bottom left of the
// content. When required constraints of the content need more room than the window gives, the window
// grows to the size they need.
class Window : public Responder, public std::enable_shared_from_this<Window> {
public:
    explicit Window(const Rect& contentRect);
    ~Window() override;
    static std::shared_ptr<Window> make(const Rect& contentRect) { return std::make_shared<Window>(contentRect); }

    const std::shared_ptr<View>& contentView() const { return _contentView; }
    void setContentView(std::shared_ptr<View> view);

    Rect frame() const { return _frame; }
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin) { setFrame({origin, _frame.size}); }
    void setContentSize(Size size) { setFrame({_frame.origin, size}); }
    Rect contentLayoutRect() const { return {0, 0, _frame.size.width, _frame.size.height}; }

    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }

    // Runs the layout pass of the content view's tree now, if anything needs it.
    void layoutIfNeeded();
    bool needsLayoutPass() const { return _layoutScheduled; }

    Point convertPointToScreen(Point point) const;
    Point convertPointFromScreen(Point point) const;
    Rect convertRectToScreen(const Rect& rect) const;
    Rect convertRectFromScreen(const Rect& rect) const;
    // The screen holding most of the window; null when it is on none.
    std::shared_ptr<Screen> screen() const;

    virtual std::string description() const;

private:
    friend class View;
    // Something in the window needs layout: run a pass on the next turn of the main run loop.
    void scheduleLayout();

    Rect _frame;
    std::shared_ptr<View> _contentView;
    std::string _title;
    bool _layoutScheduled = false;
};

} // namespace kit
