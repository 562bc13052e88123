/*
 * Zooms received content between two factors and pans it by dragging. A press with an even click
 * count records its location and raises the zoomed event; the view never sets its zoomed property
 * itself, so a listener has to flip it. That change leads into zoomChanged, which centres on the
 * recorded location while the press lasts, and otherwise on the middle of what is visible. The
 * press state lives from mouseDown to mouseUp and also decides between the open and the closed
 * hand.
 */
#include "app/share/Received/ZoomableDraggableScrollView.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

namespace app {

std::shared_ptr<ZoomableDraggableScrollView> ZoomableDraggableScrollView::make(const kit::Rect& frame)
{
    // commonInit calls shared_from_this, which needs an owning shared_ptr to exist already, so it
    // runs here and not in the constructor.
    auto view = std::make_shared<ZoomableDraggableScrollView>(frame);
    view->commonInit();
    return view;
}

ZoomableDraggableScrollView::ZoomableDraggableScrollView(const kit::Rect& frame)
    : kit::ScrollView(frame)
{
    setAllowsMagnification(true);
    setAutohidesScrollers(true);
}

ZoomableDraggableScrollView::~ZoomableDraggableScrollView() = default;

void ZoomableDraggableScrollView::commonInit()
{
    std::weak_ptr<ZoomableDraggableScrollView> weakSelf =
        std::static_pointer_cast<ZoomableDraggableScrollView>(shared_from_this());
    // A change of the desktop's scroller preference is overridden again.
    _scrollerStyleObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(preferredScrollerStyleDidChangeNotification), nullptr,
        [weakSelf](const foundation::Notification&) {
            if (auto self = weakSelf.lock())
                self->configureScrollBars();
        });
    auto changed = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->zoomChanged();
    };
    _zoomed->onChange(_lifetime, changed);
    _showScrollBarsWhenZoomedIn->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->configureScrollBars();
    });
    zoomChanged();
}

void ZoomableDraggableScrollView::configureScrollBars()
{
    setHasHorizontalScroller(true);
    setHasVerticalScroller(true);
    std::weak_ptr<ZoomableDraggableScrollView> weakSelf =
        std::static_pointer_cast<ZoomableDraggableScrollView>(shared_from_this());
    // The final visibility is set in a later turn of the main queue, after both scrollers were
    // switched on above. The properties are read only then, so several calls in a row all end at
    // the latest values.
    foundation::DispatchQueue::main().async([weakSelf] {
        if (auto self = weakSelf.lock())
            self->applyScrollBars();
    });
}

void ZoomableDraggableScrollView::applyScrollBars()
{
    const bool show = _showScrollBarsWhenZoomedIn->value() && _zoomed->value();
    setHasHorizontalScroller(show);
    setHasVerticalScroller(show);
    setScrollerStyle(kit::ScrollerStyle::legacy);
}

void ZoomableDraggableScrollView::zoomChanged()
{
    configureScrollBars();
    if (_doubleClickedLocation) {
        configureContentZoom(*_doubleClickedLocation);
        return;
    }
    // Without a double-click the zoom centres on what shows of the picture now.
    auto document = documentView();
    if (!document) {
        setMagnification(kUnzoomedFactor);
        return;
    }
    // Passing no view means window coordinates, the form configureContentZoom expects for a click
    // as well.
    const auto centre = document->convertPointTo(documentVisibleRect().mid(), nullptr);
    configureContentZoom(centre);
}

void ZoomableDraggableScrollView::configureContentZoom(kit::Point windowLocation)
{
    auto document = documentView();
    if (!document)
        return;
    kit::CGFloat magnification = kUnzoomedFactor;
    if (_zoomed->value()) {
        magnification = kZoomFactor;
        // The argument is evaluated before the call, so the point is converted under the old
        // magnification and names the spot that was at that window location before the zoom.
        setMagnification(kZoomFactor, document->convertPointFrom(windowLocation, nullptr));
    } else {
        setMagnification(kUnzoomedFactor);
    }
    notifyMagnificationAwareContent(magnification, contentView()->documentView());
    updateCursor();
}

void ZoomableDraggableScrollView::notifyMagnificationAwareContent(kit::CGFloat magnification,
                                                                  const std::shared_ptr<kit::View>& view)
{
    if (!view)
        return;
    // An adopting view does not end the walk; its subviews are told too.
    if (auto aware = std::dynamic_pointer_cast<MagnificationAware>(view))
        aware->onMagnify(magnification);
    for (const auto& subview : view->subviews())
        notifyMagnificationAwareContent(magnification, subview);
}

void ZoomableDraggableScrollView::mouseDown(const kit::Event& event)
{
    auto document = documentView();
    if (!document)
        return;
    // Counts 2 and 4 pass, 1 and 3 do not. The test above zero keeps out 0, which is even as well.
    if (event.clickCount() > 0 && event.clickCount() % 2 == 0) {
        // Stored before the event is raised, because a listener may change zoomed at once and
        // zoomChanged then reads this location.
        _doubleClickedLocation = event.locationInWindow();
        _events.zoomed.trigger();
    }
    _mouseDownLocation = event.locationInWindow();
    _visibleRectAtMouseDown = document->visibleRect();
    updateCursor();
}

void ZoomableDraggableScrollView::mouseUp(const kit::Event&)
{
    _doubleClickedLocation.reset();
    _mouseDownLocation.reset();
    _visibleRectAtMouseDown.reset();
    updateCursor();
}

void ZoomableDraggableScrollView::mouseDragged(const kit::Event& event)
{
    auto document = documentView();
    if (!document || !_zoomed->value() || !_mouseDownLocation || !_visibleRectAtMouseDown)
        return;
    const auto location = event.locationInWindow();
    const kit::CGFloat dx = location.x - _mouseDownLocation->x;
    const kit::CGFloat dy = location.y - _mouseDownLocation->y;
    // The factor 0.5 is the inverse of kZoomFactor and has to change with it: at 2x, dragging 40
    // window points to the right shifts the visible rect 20 document points to the left. The
    // offset starts from the rect at the press, so successive drag events do not add up.
    document->scrollToVisible(_visibleRectAtMouseDown->offsetBy(-dx * 0.5, -dy * 0.5));
}

void ZoomableDraggableScrollView::updateCursor()
{
    if (!_zoomed->value())
        setDocumentCursor(kit::Cursor::arrow());
    else
        setDocumentCursor(_mouseDownLocation ? kit::Cursor::closedHand() : kit::Cursor::openHand());
}

} // namespace app
