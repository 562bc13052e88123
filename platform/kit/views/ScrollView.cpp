#include "platform/kit/views/ScrollView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/animation/AnimationContext.h"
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

ScrollView::ScrollView(const Rect& frame)
    : View(frame)
    , _scrollerStyle(preferredStyle())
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
    // The scrollers stay above the content.
    for (const auto& scroller : {_verticalScroller, _horizontalScroller}) {
        if (scroller) {
            scroller->removeFromSuperview();
            addSubview(scroller);
        }
    }
    tile();
}

std::shared_ptr<View> ScrollView::documentView() const
{
    return _clipView ? _clipView->documentView() : nullptr;
}

void ScrollView::setDocumentView(std::shared_ptr<View> view)
{
    _clipView->setDocumentView(std::move(view));
    tile();
}

Size ScrollView::contentSize() const
{
    return _clipView->frame().size;
}

Rect ScrollView::documentVisibleRect() const
{
    return _clipView->documentVisibleRect();
}

void ScrollView::setHasVerticalScroller(bool has)
{
    _hasVerticalScroller = has;
    if (has && !_verticalScroller)
        setVerticalScroller(std::make_shared<Scroller>(Rect(0, 0, Scroller::kLegacyWidth, 100)));
    tile();
}

void ScrollView::setHasHorizontalScroller(bool has)
{
    _hasHorizontalScroller = has;
    if (has && !_horizontalScroller)
        setHorizontalScroller(std::make_shared<Scroller>(Rect(0, 0, 100, Scroller::kLegacyWidth)));
    tile();
}

void ScrollView::setVerticalScroller(std::shared_ptr<Scroller> scroller)
{
    if (_verticalScroller)
        _verticalScroller->removeFromSuperview();
    _verticalScroller = std::move(scroller);
    if (_verticalScroller)
        addSubview(_verticalScroller);
    tile();
}

void ScrollView::setHorizontalScroller(std::shared_ptr<Scroller> scroller)
{
    if (_horizontalScroller)
        _horizontalScroller->removeFromSuperview();
    _horizontalScroller = std::move(scroller);
    if (_horizontalScroller)
        addSubview(_horizontalScroller);
    tile();
}

void ScrollView::flashScrollers()
{
    if (_scrollerStyle != ScrollerStyle::overlay)
        return;
    _overlayShown = true;
    updateOverlayAlpha();
    if (_overlayHideTimer)
        _overlayHideTimer->invalidate();
    std::weak_ptr<View> weak = weak_from_this();
    _overlayHideTimer =
        foundation::Timer::scheduledTimer(kOverlayScrollerShowTime, false, [weak](foundation::Timer&) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (!self)
                return;
            self->_overlayShown = false;
            AnimationContext::runAnimationGroup([&](AnimationContext& context) {
                context.setDuration(0.25);
                for (const auto& scroller : {self->_verticalScroller, self->_horizontalScroller}) {
                    if (scroller && self->_scrollerStyle == ScrollerStyle::overlay)
                        scroller->animator().setAlphaValue(0);
                }
            });
        });
}

void ScrollView::updateOverlayAlpha()
{
    bool shown = _scrollerStyle == ScrollerStyle::legacy || _overlayShown;
    for (const auto& scroller : {_verticalScroller, _horizontalScroller}) {
        if (scroller)
            scroller->setAlphaValue(shown ? 1 : 0);
    }
}

void ScrollView::reflectScrolledClipView(ClipView& clipView)
{
    if (&clipView != _clipView.get())
        return;
    Rect document = clipView.documentRect();
    Rect visible = clipView.bounds();
    if (_verticalScroller) {
        CGFloat range = document.height() - visible.height();
        _verticalScroller->setKnobProportion(document.height() > 0 ? visible.height() / document.height()
                                                                   : 1);
        double along =
            clipView.isFlipped() ? visible.minY() - document.minY() : document.maxY() - visible.maxY();
        _verticalScroller->setDoubleValue(range > 0 ? along / range : 0);
    }
    if (_horizontalScroller) {
        CGFloat range = document.width() - visible.width();
        _horizontalScroller->setKnobProportion(document.width() > 0 ? visible.width() / document.width() : 1);
        _horizontalScroller->setDoubleValue(range > 0 ? (visible.minX() - document.minX()) / range : 0);
    }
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
    updateOverlayAlpha();
    tile();
}

ScrollerStyle ScrollView::preferredScrollerStyle()
{
    return preferredStyle();
}

void ScrollView::setPreferredScrollerStyle(ScrollerStyle style)
{
    if (preferredStyle() == style)
        return;
    preferredStyle() = style;
    foundation::NotificationCenter::defaultCenter().post(preferredScrollerStyleDidChangeNotification);
}

EdgeInsets ScrollView::contentInsets() const
{
    return _clipView->contentInsets();
}
void ScrollView::setContentInsets(const EdgeInsets& insets)
{
    _clipView->setContentInsets(insets);
}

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
    magnification =
        std::clamp(magnification, _minMagnification, std::max(_minMagnification, _maxMagnification));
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
    setMagnification(std::min(frameSize.width / target.width(), frameSize.height / target.height()),
                     target.mid());
}

void ScrollView::scroll(Point point)
{
    _clipView->scroll(point);
}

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
    flashScrollers();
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

    // Legacy scrollers sit beside the clip view, overlay ones over its edges; the vertical one runs
    // down the right, the horizontal one along the bottom.
    bool vertical = isVerticalScrollerVisible();
    bool horizontal = isHorizontalScrollerVisible();
    CGFloat width = Scroller::scrollerWidth(_scrollerStyle);
    Rect full = bounds();
    CGFloat bottom = horizontal ? width : 0;
    placeScroller(
        _verticalScroller, vertical,
        {full.maxX() - width, full.minY() + (isFlipped() ? 0 : bottom), width, full.height() - bottom});
    placeScroller(_horizontalScroller, horizontal,
                  {full.minX(), isFlipped() ? full.maxY() - width : full.minY(),
                   full.width() - (vertical ? width : 0), width});
    updateOverlayAlpha();
    reflectScrolledClipView(*_clipView);
}

void ScrollView::placeScroller(const std::shared_ptr<Scroller>& scroller, bool visible, const Rect& frame)
{
    if (!scroller)
        return;
    scroller->setHidden(!visible);
    scroller->setScrollerStyle(_scrollerStyle);
    if (visible)
        scroller->setFrame(frame);
}

void ScrollView::layout()
{
    View::layout();
    tile();
}

} // namespace kit
