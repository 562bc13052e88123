#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"

#include <memory>

namespace kit {

// What a tracking area reports and when it is active; raw values are the platform's.
enum TrackingAreaOptions : unsigned {
    trackingMouseEnteredAndExited = 0x01,
    trackingMouseMoved = 0x02,
    trackingCursorUpdate = 0x04,
    trackingActiveWhenFirstResponder = 0x10,
    trackingActiveInKeyWindow = 0x20,
    trackingActiveInActiveApp = 0x40,
    // Also while the application is inactive.
    trackingActiveAlways = 0x80,
    // The area starts as if the pointer were inside: the first report is an exit.
    trackingAssumeInside = 0x100,
    // The rectangle is ignored; the area follows the view's visible rectangle.
    trackingInVisibleRect = 0x200,
    // Entered and exited also while a mouse button is held; otherwise they wait for the release.
    trackingEnabledDuringMouseDrag = 0x400,
};

// A rectangle of a view whose owner hears the pointer enter and leave it (`mouseEntered`,
// `mouseExited`), move in it (`mouseMoved`) or asks for a cursor (`cursorUpdate`). The owner is a
// view, a control or a controller; the area holds it weakly. Areas of a view are independent: each
// reports on its own even where they overlap. An empty rectangle (without `inVisibleRect`) never
// reports.
class TrackingArea final {
public:
    TrackingArea(const Rect& rect, unsigned options, const std::shared_ptr<Responder>& owner,
                 foundation::UserInfo userInfo = {});
    static std::shared_ptr<TrackingArea> make(const Rect& rect, unsigned options,
                                              const std::shared_ptr<Responder>& owner,
                                              foundation::UserInfo userInfo = {})
    {
        return std::make_shared<TrackingArea>(rect, options, owner, std::move(userInfo));
    }

    // In the coordinates of the view it is added to.
    Rect rect() const { return _rect; }
    unsigned options() const { return _options; }
    std::shared_ptr<Responder> owner() const { return _owner.lock(); }
    const foundation::UserInfo& userInfo() const { return _userInfo; }
    // The view the area is added to, while it is.
    View* view() const { return _view; }

private:
    friend class View;
    friend class Window;
    Rect _rect;
    unsigned _options;
    std::weak_ptr<Responder> _owner;
    foundation::UserInfo _userInfo;
    View* _view = nullptr;
    // Whether the pointer was inside at the last report, and the view's place when it was.
    bool _inside = false;
};

} // namespace kit
