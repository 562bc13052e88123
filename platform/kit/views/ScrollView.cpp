#include "platform/kit/views/ScrollView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

#include <algorithm>

namespace kit {

namespace {
ScrollerStyle& preferredStyle()
{
    static ScrollerStyle style = ScrollerStyle::overlay;
    return style;
}
} // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame), _scrollerStyle(preferredStyle())
{
    setContentView(std::make_shared<ClipView>(Rect(0, 0, frame.size.width, frame.size.height)));
}

void ScrollView::setContentView(std::shared_ptr<ClipView> clipView)
{
    if (_clipView)
        _clipView->removeFromSuperview();
    _clipView = std::move(clipView);
    if (!_clipView)
        return;
    _clipView->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
    addSubview(_clipView);
    tile();
}

std::shared_ptr<View> ScrollView::documentView() const { return _clipView ? _clipView->documentView() : nullptr; }

void ScrollView::setDocumentView(std::shared_ptr<View> view)
{
    _clipView->setDocumentView(std::move(view));
    tile();
}

Size ScrollView::contentSize() const { return _clipView->frame().size; }

Rect ScrollView::documentVisibleRect() const { return _clipView->documentVisibleRect(); }

void ScrollView::setHasVerticalScroller(bool has)
{
    _hasVerticalScroller = has;
    tile();
}

void ScrollView::setHasHorizontalScroller(bool has)
{
    _hasHorizontalScroller = has;
    tile();
}

void ScrollView::setAutohidesScrollers(bool autohides)
{
    _autohidesScrollers = autohides;
    tile();
}

bool ScrollView::isVerticalScrollerVisible() const
{
    if (!_hasVerticalScroller)
        return false;
    return !_autohidesScrollers || _clipView->documentRect().height() > _clipView->bounds().height();
}

bool ScrollView::isHorizontalScrollerVisible() const
{
    if (!_hasHorizontalScroller)
        return false;
    return !_autohidesScrollers || _clipView->documentRect().width() > _clipView->bounds().width();
}

void ScrollView::setScrollerStyle(ScrollerStyle style)
{
    _scrollerStyle = style;
    tile();
}

ScrollerStyle ScrollView::preferredScrollerStyle() { return preferredStyle(); }

void ScrollView::setPreferredScrollerStyle(ScrollerStyle style)
{
    if (preferredStyle() == style)
        return;
    preferredStyle() = style;
    foundation::NotificationCenter::defaultCenter().post(preferredScrollerStyleDidChangeNotification);
}

EdgeInsets ScrollView::contentInsets() const { return _clipView->contentInsets(); }
void ScrollView::setContentInsets(const EdgeInsets& insets) { _clipView->setContentInsets(insets); }

void ScrollView::setMinMagnification(CGFloat value)
{
    _minMagnification = value;
    setMagnification(_magnification);
}

void ScrollView::setMaxMagnification(CGFloat value)
{
    _maxMagnification = value;
    setMagnification(_magnification);
}

void ScrollView::setMagnification(CGFloat magnification)
{
    Rect visible = _clipView->bounds();
    setMagnification(magnification, visible.mid());
}

void ScrollView::setMagnification(CGFloat magnification, Point centeredAt)
{
    magnification = std::clamp(magnification, _minMagnification, std::max(_minMagnification, _maxMagnification));
    _magnification = magnification;
    Size frameSize = _clipView->frame().size;
    Size size{frameSize.width / magnification, frameSize.height / magnification};
    Rect proposed{{centeredAt.x - size.width / 2, centeredAt.y - size.height / 2}, size};
    _clipView->setBounds(_clipView->constrainBoundsRect(proposed));
}

void ScrollView::magnifyToFit(const Rect& rect)
{
    auto document = documentView();
    if (!document || rect.isEmpty())
        return;
    Rect target = document->convertRectTo(rect, _clipView.get());
    Size frameSize = _clipView->frame().size;
    setMagnification(std::min(frameSize.width / target.width(), frameSize.height / target.height()), target.mid());
}

void ScrollView::scroll(Point point) { _clipView->scroll(point); }

void ScrollView::scrollWheel(const Event& event)
{
    if (!documentView()) {
        View::scrollWheel(event);
        return;
    }
    Point origin = _clipView->bounds().origin;
    double dy = event.scrollingDeltaY() / _magnification;
    origin.x -= event.scrollingDeltaX() / _magnification;
    origin.y += _clipView->isFlipped() ? -dy : dy;
    _clipView->scroll(origin);
}

void ScrollView::tile()
{
    if (!_clipView)
        return;
    Rect area = bounds();
    if (_scrollerStyle == ScrollerStyle::legacy) {
        if (isVerticalScrollerVisible())
            area.size.width -= kLegacyScrollerWidth;
        if (isHorizontalScrollerVisible()) {
            area.size.height -= kLegacyScrollerWidth;
            area.origin.y += kLegacyScrollerWidth;
        }
    }
    _clipView->setFrame(area);
    _clipView->scroll(_clipView->bounds().origin);
}

void ScrollView::layout()
{
    View::layout();
    tile();
}

} // namespace kit
