#include "platform/kit/events/TrackingArea.h"

namespace kit {

TrackingArea::TrackingArea(const Rect& rect, unsigned options, const std::shared_ptr<Responder>& owner,
                           foundation::UserInfo userInfo)
    : _rect(rect)
    , _options(options)
    , _owner(owner)
    , _userInfo(std::move(userInfo))
    , _inside((options & trackingAssumeInside) != 0)
{
}

} // namespace kit
