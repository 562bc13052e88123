/*
 * Reports two user actions to analytics: reaching the start of a meeting and clicking a join
 * option. The first also registers super properties describing the meeting before it tracks its
 * event.
 */
#include "app/session/AnalyticsUtil.h"

#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "platform/foundation/UUID.h"

namespace app {

AnalyticsUtil::AnalyticsUtil(std::shared_ptr<basecore::Analytics> analytics,
                             std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _analytics(std::move(analytics))
    , _defaults(std::move(defaults))
{
}

void AnalyticsUtil::trackMeetingTimeZero(const std::string& meetingId, const std::string& source)
{
    const basecore::AnalyticsProperty connection("connection_id", foundation::UUID().uuidString());
    // The fresh UUID is registered only if no connection ID is found; otherwise it is discarded.
    if (!_analytics->hasSuperProperty(connection))
        _analytics->registerSuperProperty(connection);
    // Registered ahead of `track` so that the event finds them in place. The video setting is read
    // at this moment, so a later change to it isn't reflected here.
    _analytics->registerSuperProperties({
        basecore::AnalyticsProperty("numeric_meeting_id", meetingId),
        basecore::AnalyticsProperty("meeting_start_source", source),
        basecore::AnalyticsProperty("scale_video_to_fit_view_on",
                                    _defaults->boolForKey(common::CommonUserDefaultsKeys::FitVideoToView)),
    });
    _analytics->track(basecore::NamedAnalyticsEvent("meetingTimeZero"));
}

void AnalyticsUtil::trackJoinOptionClicked()
{
    _analytics->track(basecore::NamedAnalyticsEvent("joinOptionClick"));
}

} // namespace app
