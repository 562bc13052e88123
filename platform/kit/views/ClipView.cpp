#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

#include <algorithm>

namespace kit {

ClipView::ClipView(const Rect& frame)
    : View(frame)
{
    setPostsBoundsChangedNotifications(true);
}

void ClipView::setDocumentView(std::shared_ptr<View> view)
{
    if (view == _documentView)
        return;
    if (_documentView) {
        auto old = std::move(_documentView);
        old->removeFromSuperview();
    }
    _documentView = std::move(view);
    if (_documentView)
        addSubview(_documentView);
    scroll(bounds().origin);
}

void ClipView::willRemoveSubview(View& subview)
{
    if (_documentView.get() == &subview)
        _documentView.reset();
}

Rect ClipView::documentRect() const
{
    if (!_documentView)
        return {bounds().origin, Size::zero()};
    return _documentView->frame();
}

Rect ClipView::documentVisibleRect() const
{
    return bounds().intersection(documentRect());
}

Rect ClipView::constrainBoundsRect(const Rect& proposed) const
{
    Rect document = documentRect();
    Rect result = proposed;
    // The insets let the document scroll out from under bars that overlap the clip view.
    double minX = document.minX() - _contentInsets.left;
    double maxX = document.maxX() + _contentInsets.right - proposed.size.width;
    double minY = document.minY() - (isFlipped() ? _contentInsets.top : _contentInsets.bottom);
    double maxY =
        document.maxY() + (isFlipped() ? _contentInsets.bottom : _contentInsets.top) - proposed.size.height;
    result.origin.x = maxX < minX ? minX : std::clamp(proposed.origin.x, minX, maxX);
    if (maxY < minY)
        // A document shorter than the clip view sits at its top.
        result.origin.y = isFlipped() ? minY : maxY;
    else
        result.origin.y = std::clamp(proposed.origin.y, minY, maxY);
    return result;
}

void ClipView::scroll(Point point)
{
    setBoundsOrigin(constrainBoundsRect({point, bounds().size}).origin);
    if (auto* scrollView = dynamic_cast<ScrollView*>(superview()))
        scrollView->reflectScrolledClipView(*this);
}

bool ClipView::scrollRectToVisible(const Rect& rect)
{
    if (!_documentView)
        return false;
    Rect target = _documentView->convertRectTo(rect, this);
    Rect visible = bounds();
    Point origin = visible.origin;
    if (target.minX() < visible.minX() || target.width() > visible.width())
        origin.x = target.minX();
    else if (target.maxX() > visible.maxX())
        origin.x = target.maxX() - visible.width();
    if (target.minY() < visible.minY() || target.height() > visible.height())
        origin.y = target.minY();
    else if (target.maxY() > visible.maxY())
        origin.y = target.maxY() - visible.height();
    if (origin == visible.origin)
        return false;
    scroll(origin);
    return bounds().origin != visible.origin;
}

void ClipView::setContentInsets(const EdgeInsets& insets)
{
    _contentInsets = insets;
    scroll(bounds().origin);
}

bool View::scrollToVisible(const Rect& rect)
{
    for (View* ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
        if (auto* clip = dynamic_cast<ClipView*>(ancestor)) {
            if (!clip->documentView())
                return false;
            return clip->scrollRectToVisible(convertRectTo(rect, clip->documentView().get()));
        }
    }
    return false;
}

} // namespace kit
