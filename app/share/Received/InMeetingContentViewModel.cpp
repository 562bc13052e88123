/*
 * Decides what happens to mouse input captured over the received picture and supplies the state
 * its views follow. Input is dropped unless this user is in control; otherwise points are
 * converted to the picture's universal scale and sent through the controlling side. Presses,
 * releases and wheel turns go out directly, while moves and drags pass through a debouncer first.
 * Zoom state lives in the received content's manager, to which the zoom calls are forwarded.
 */
#include "app/share/Received/InMeetingContentViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/share/ContentReceiveUIManager.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Debouncer.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

namespace {
// Sends through the controlling side while it lives; the debouncer may deliver after the view model.
std::function<void(kit::Point, kit::Size)>
debouncedSender(std::weak_ptr<RDCControllerUIManagerProtocol> controller, clientcore::RDCMoveEvent::Kind kind)
{
    // Each call makes a debouncer of its own, so moves and drags do not replace one another.
    // Delivery is on the main queue, and the point is converted only then, using the size that was
    // captured with it.
    return basecore::Debouncer::debounce<kit::Point, kit::Size>(
        InMeetingContentViewModel::kMouseDebounceMS, foundation::DispatchQueue::main(),
        [controller, kind](kit::Point point, kit::Size size) {
            auto strong = controller.lock();
            if (!strong)
                return;
            const auto position = InMeetingContentViewModel::universal(point, size);
            strong->send(clientcore::RDCMoveEvent{kind, position.x, position.y});
        });
}
} // namespace

// The derived property and both senders read _rdcControllerUIManager, so that member has to be
// declared, and thereby initialised, before them. Clicks pass through exactly while this user is
// not controlling.
InMeetingContentViewModel::InMeetingContentViewModel(basecore::Container& container)
    : _videoViewManagerWrapper(container.resolveRequired<clientcore::VideoViewManagerWrapperProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
    , _rdcControllerUIManager(container.resolveRequired<RDCControllerUIManagerProtocol>())
    , _contentReceiveUIManager(container.resolveRequired<ContentReceiveUIManagerProtocol>())
    , _passThroughClicks(talvo::derive(_rdcControllerUIManager->controlling(),
                                       [](bool controlling) { return !controlling; }))
    , _debouncedMouseMoved(debouncedSender(_rdcControllerUIManager, clientcore::RDCMoveEvent::Kind::moved))
    , _debouncedMouseDragged(
          debouncedSender(_rdcControllerUIManager, clientcore::RDCMoveEvent::Kind::dragged))
{
    static const bool reflected =
        foundation::reflectClass("InMeetingContentViewModel",
                                 foundation::StoredProperties<InMeetingContentViewModel>().add(
                                     "passThroughClicks", &InMeetingContentViewModel::_passThroughClicks));
    (void)reflected;
}

std::shared_ptr<const talvo::Property<bool>> InMeetingContentViewModel::zoomed() const
{
    return _contentReceiveUIManager->zoomed();
}

// Follows the controlling state: during control the wheel is captured for the presenter's desktop,
// which leaves the scroll bars for moving around a zoomed picture.
std::shared_ptr<const talvo::Property<bool>> InMeetingContentViewModel::showScrollBarsWhenZoomedIn() const
{
    return _rdcControllerUIManager->controlling();
}

// Flips y, since view points count from the bottom and universal ones from the top. In an 800x600
// picture the point (200, 150) gives x = 0.25 * 65535 = 16383.75 and y = 0.75 * 65535 = 49151.25.
// Both sides of the size must be above zero, which contentPoint() ensures for the points it
// returns.
kit::Point InMeetingContentViewModel::universal(kit::Point point, kit::Size size)
{
    return {point.x / size.width * kScale, (size.height - point.y) / size.height * kScale};
}

// Button 2 and any higher number are all reported as other, so the presenter's side cannot tell
// them apart.
clientcore::RDCMouseButton InMeetingContentViewModel::mouseButton(int buttonNumber)
{
    if (buttonNumber == 0)
        return clientcore::RDCMouseButton::left;
    if (buttonNumber == 1)
        return clientcore::RDCMouseButton::right;
    return clientcore::RDCMouseButton::other;
}

bool InMeetingContentViewModel::controlling() const
{
    return _rdcControllerUIManager->controlling()->value();
}

void InMeetingContentViewModel::send(const clientcore::RDCControlEvent& event)
{
    _rdcControllerUIManager->send(event);
}

void InMeetingContentViewModel::capturedMouseDown(kit::Point point, int buttonNumber, int clickCount,
                                                  kit::Size size)
{
    if (!controlling())
        return;
    const auto position = universal(point, size);
    send(clientcore::RDCPointerEvent{clientcore::RDCPointerEvent::Kind::pressed, position.x, position.y,
                                     mouseButton(buttonNumber), clickCount});
}

void InMeetingContentViewModel::capturedMouseUp(kit::Point point, int buttonNumber, int clickCount,
                                                kit::Size size)
{
    if (!controlling())
        return;
    const auto position = universal(point, size);
    send(clientcore::RDCPointerEvent{clientcore::RDCPointerEvent::Kind::released, position.x, position.y,
                                     mouseButton(buttonNumber), clickCount});
}

// The check comes before the debouncer, so a position seen without control is not queued and
// cannot be delivered once control begins.
void InMeetingContentViewModel::capturedMouseMoved(kit::Point point, kit::Size size)
{
    if (controlling())
        _debouncedMouseMoved(point, size);
}

void InMeetingContentViewModel::capturedMouseDragged(kit::Point point, kit::Size size)
{
    if (controlling())
        _debouncedMouseDragged(point, size);
}

// The deltas are forwarded as they come, without scaling to the picture or a position.
void InMeetingContentViewModel::capturedMouseWheelScrolled(double deltaX, double deltaY)
{
    if (controlling())
        send(clientcore::RDCScrollEvent{deltaX, deltaY});
}

void InMeetingContentViewModel::setZoomed()
{
    _contentReceiveUIManager->setZoomed();
}

// Takes the state as an argument and changes nothing, so the caller has to pass the value that
// holds after the zoom.
void InMeetingContentViewModel::contentZoomed(bool zoomed)
{
    _analytics->track(AppAnalyticsEvent::contentZoomed, {AppAnalyticsProperty::content_zoom(zoomed)});
}

} // namespace app
