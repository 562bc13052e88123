/*
 * Records meeting and join-menu events through the analytics object it is given. What describes
 * the meeting is registered as super properties first and the event is tracked last, so that the
 * event can carry them.
 */
#include "app/services/AnalyticsUtil.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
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
    // A connection ID carried over from an earlier meeting of the run (or from the migration) stays.
    if (!_analytics->hasSuperProperty(AppAnalyticsProperty("connection_id", std::string())))
        _analytics->registerSuperProperties(
            {AppAnalyticsProperty("connection_id", foundation::UUID().uuidString())});
    // Registered at each call, unlike the connection ID, so every meeting brings its own ID and
    // source. The fit setting is read at this moment, and a later change is not followed here.
    _analytics->registerSuperProperties({
        AppAnalyticsProperty::numeric_meeting_id(meetingId),
        AppAnalyticsProperty::meeting_start_source(source),
        AppAnalyticsProperty::scale_video_to_fit_view_on(
            _defaults->boolForKey(common::CommonUserDefaultsKeys::FitVideoToView)),
    });
    _analytics->track(AppAnalyticsEvent::meetingTimeZero);
}

void AnalyticsUtil::trackJoinOptionClicked()
{
    _analytics->track(AppAnalyticsEvent::joinOptionClick);
}

} // namespace app
