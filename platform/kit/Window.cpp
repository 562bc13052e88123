#include "platform/kit/Window.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <fmt/format.h>

namespace kit {

Window::Window(const Rect& contentRect) : _frame(contentRect)
{
    setContentView(std::make_shared<View>(Rect(0, 0, contentRect.size.width, contentRect.size.height)));
}

Window::~Window()
{
    if (_contentView)
        _contentView->setWindowRecursively(nullptr);
}

void Window::setContentView(std::shared_ptr<View> view)
{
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
    _contentView->removeFromSuperview();
    _contentView->setFrame({0, 0, _frame.size.width, _frame.size.height});
    _contentView->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
    _contentView->setWindowRecursively(this);
    if (auto* engine = _contentView->existingLayoutEngine())
        engine->invalidate();
    _contentView->markSubtreeNeedsLayout();
    scheduleLayout();
}

void Window::setFrame(const Rect& frame)
{
    if (frame == _frame)
        return;
    _frame = frame;
    if (_contentView)
        _contentView->setFrame({0, 0, frame.size.width, frame.size.height});
    scheduleLayout();
}

void Window::scheduleLayout()
{
    if (_layoutScheduled)
        return;
    auto weak = weak_from_this();
    if (weak.expired())
        return; // not owned yet (during construction): the owner lays out explicitly
    _layoutScheduled = true;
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
    if (content != _frame.size)
        _frame.size = content;
    _layoutScheduled = false;
}

Point Window::convertPointToScreen(Point point) const { return {point.x + _frame.origin.x, point.y + _frame.origin.y}; }
Point Window::convertPointFromScreen(Point point) const { return {point.x - _frame.origin.x, point.y - _frame.origin.y}; }
Rect Window::convertRectToScreen(const Rect& rect) const { return {convertPointToScreen(rect.origin), rect.size}; }
Rect Window::convertRectFromScreen(const Rect& rect) const { return {convertPointFromScreen(rect.origin), rect.size}; }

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

std::string Window::description() const { return fmt::format("<NSWindow: {}>", fmt::ptr(this)); }

} // namespace kit
