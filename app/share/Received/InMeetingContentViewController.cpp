/*
 * Builds the view stack for received content and turns mouse events over it into positions within
 * the picture. A scroll view holds the mouse tracking view, which in turn holds the video view.
 * Mouse events come from the tracking view in window coordinates, contentPoint() maps them onto
 * the letterboxed picture, and the view model receives the point together with the picture's size.
 * loadView() must run before containerSetAndViewDidLoad(), which creates the model and wires
 * everything to the scroll view.
 */
#include "app/share/Received/InMeetingContentViewController.h"

#include "app/share/Received/InMeetingContentViewModel.h"
#include "app/share/Received/MouseTrackingView.h"
#include "app/share/Received/ZoomableDraggableScrollView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Video/VideoView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

#include <algorithm>

namespace app {

// The smaller of the two ratios is used so that neither side overflows. A 1600x900 picture in
// 800x600 bounds has ratios 0.5 and 0.667, so it becomes 800x450 with 75 free above and below. An
// empty picture or empty bounds gives the bounds back, which also avoids a division by zero.
kit::Rect fittedPictureRect(const kit::Rect& bounds, kit::Size pictureSize)
{
    if (pictureSize.width <= 0 || pictureSize.height <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
        return bounds;
    const kit::CGFloat scale =
        std::min(bounds.width() / pictureSize.width, bounds.height() / pictureSize.height);
    const kit::Size size{pictureSize.width * scale, pictureSize.height * scale};
    return {bounds.minX() + (bounds.width() - size.width) / 2,
            bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height};
}

void InMeetingContentViewController::registerStoryboard()
{
    // The early return makes repeated calls harmless: the name is registered once and later calls
    // change nothing.
    const std::string name(kStoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<InMeetingContentViewController>();
                       }}}});
}

InMeetingContentViewController::InMeetingContentViewController() = default;

InMeetingContentViewController::~InMeetingContentViewController()
{
    // Both are still null if the controller goes away before its container was set; in that case
    // nothing was attached, so there is nothing to detach.
    if (_model && _actualContentView)
        _model->videoViewManager()->detach(_actualContentView->sink());
}

// Only the outer scroll view is made here, because the content needs the model and the model needs
// the container, which arrives later.
void InMeetingContentViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "InMeetingContentViewController", foundation::StoredProperties<InMeetingContentViewController>().add(
                                              "model", &InMeetingContentViewController::_model));
    (void)reflected;
    _zoomableDraggableScrollView = ZoomableDraggableScrollView::make();
    setView(_zoomableDraggableScrollView);
}

// The model comes first since the views connect to its properties. Each view is added to its
// parent before fillTo() ties their edges together, and the sink is attached once the video view
// is in place.
void InMeetingContentViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<InMeetingContentViewModel>(*container());

    _mouseTrackingView = MouseTrackingView::make();
    // Without this the autoresizing mask would produce constraints of its own, which would compete
    // with those from fillTo().
    _mouseTrackingView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _mouseTrackingView->passThroughClicks()->connect(_model->passThroughClicks());

    auto scrollView = _zoomableDraggableScrollView;
    scrollView->setDocumentView(_mouseTrackingView);
    scrollView->zoomed()->connect(_model->zoomed());
    scrollView->showScrollBarsWhenZoomedIn()->connect(_model->showScrollBarsWhenZoomedIn());
    fillTo(_mouseTrackingView, scrollView->contentView());

    _actualContentView = VideoView::make();
    _actualContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _actualContentView->setAccessibilityIdentifier("receivedContent");
    _mouseTrackingView->addSubview(_actualContentView);
    fillTo(_actualContentView, _mouseTrackingView);
    _model->videoViewManager()->attach(_actualContentView->sink(), clientcore::VideoStreamType::content, 0);

    std::weak_ptr<InMeetingContentViewController> weakSelf =
        std::static_pointer_cast<InMeetingContentViewController>(shared_from_this());
    scrollView->events().zoomed.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->toggleZoom();
    });
    const auto& events = _mouseTrackingView->events();
    // Wraps an action so that it runs only while the controller lives and the event lies on the
    // picture. The action gets the picture's size as it is at that event, so a resize or a new
    // frame shape between two events is taken into account.
    auto withPoint = [weakSelf](auto action) {
        return [weakSelf, action](const kit::Event& event) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto point = self->contentPoint(event.locationInWindow()))
                action(*self->_model, event, point->first, point->second);
        };
    };
    events.mouseDown.subscribe(
        _lifetime, withPoint([](InMeetingContentViewModel& model, const kit::Event& event, kit::Point point,
                                kit::Size size) {
            model.capturedMouseDown(point, event.buttonNumber(), event.clickCount(), size);
        }));
    events.mouseUp.subscribe(_lifetime,
                             withPoint([](InMeetingContentViewModel& model, const kit::Event& event,
                                          kit::Point point, kit::Size size) {
                                 model.capturedMouseUp(point, event.buttonNumber(), event.clickCount(), size);
                             }));
    events.mouseMoved.subscribe(
        _lifetime, withPoint([](InMeetingContentViewModel& model, const kit::Event&, kit::Point point,
                                kit::Size size) { model.capturedMouseMoved(point, size); }));
    events.mouseDragged.subscribe(
        _lifetime, withPoint([](InMeetingContentViewModel& model, const kit::Event&, kit::Point point,
                                kit::Size size) { model.capturedMouseDragged(point, size); }));
    // Does not go through withPoint because a scroll event carries only deltas and no position.
    events.mouseWheelScrolled.subscribe(_lifetime, [weakSelf](const kit::Event& event) {
        if (auto self = weakSelf.lock())
            self->_model->capturedMouseWheelScrolled(event.deltaX(), event.deltaY());
    });
}

kit::Rect InMeetingContentViewController::videoFrame() const
{
    if (!_actualContentView)
        return kit::Rect::zero();
    // Before the first frame the size stays 0x0, which fittedPictureRect() answers with the whole
    // bounds.
    const auto& frame = _actualContentView->currentFrame();
    const kit::Size picture = frame ? kit::Size{static_cast<kit::CGFloat>(frame->width()),
                                                static_cast<kit::CGFloat>(frame->height())}
                                    : kit::Size{0, 0};
    return fittedPictureRect(_actualContentView->bounds(), picture);
}

std::optional<std::pair<kit::Point, kit::Size>>
InMeetingContentViewController::contentPoint(kit::Point windowLocation) const
{
    if (!_mouseTrackingView || !_actualContentView)
        return std::nullopt;
    // A null source view means window coordinates. The point goes through the tracking view into
    // the content view, so zoom and scroll offsets are included. With the 800x450 picture at y 75,
    // the content point (400, 300) becomes (400, 225); y 75 is still inside and y 525 is not.
    const auto inTracking = _mouseTrackingView->convertPointFrom(windowLocation, nullptr);
    const auto inContent = _actualContentView->convertPointFrom(inTracking, _mouseTrackingView.get());
    const auto picture = videoFrame();
    if (picture.width() <= 0 || picture.height() <= 0 || inContent.x < picture.minX() ||
        inContent.x >= picture.maxX() || inContent.y < picture.minY() || inContent.y >= picture.maxY())
        return std::nullopt;
    return std::pair{kit::Point{inContent.x - picture.minX(), inContent.y - picture.minY()}, picture.size};
}

void InMeetingContentViewController::toggleZoom()
{
    // The zoom is changed before the value is read, so the analytics event reports the state after
    // the change.
    _model->setZoomed();
    _model->contentZoomed(_model->zoomed()->value());
}

} // namespace app
