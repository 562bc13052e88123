/*
 * Picks the analytics event for a coaching moment and type from a fixed table, and passes events
 * on to the tracker.
 */
#include "app/devices/CoachingAnalytics.h"

#include "frameworks/basecore/Analytics.h"

namespace app {

const AppAnalyticsEvent& coachingEventName(CoachingMoment moment, PermissionCoachingType type)
{
    // Rows follow CoachingMoment and columns the coaching type, so the enumerators' values must
    // match this order: closed is 2, and with audio (column 0) it gives audioCoachingX.
    static const AppAnalyticsEvent* const kEvents[3][3] = {
        // audio, video, audioAndVideo
        {&AppAnalyticsEvent::audioCoachingShown, &AppAnalyticsEvent::videoCoachingShown,
         &AppAnalyticsEvent::audioVideoCoachingShown},
        {&AppAnalyticsEvent::audioCoachingSystemPreferences,
         &AppAnalyticsEvent::videoCoachingSystemPreferences,
         &AppAnalyticsEvent::audioVideoCoachingSystemPreferences},
        {&AppAnalyticsEvent::audioCoachingX, &AppAnalyticsEvent::videoCoachingX,
         &AppAnalyticsEvent::audioVideoCoachingX},
    };
    return *kEvents[static_cast<int>(moment)][static_cast<int>(type)];
}

void trackEvent(basecore::Analytics& analytics, const AppAnalyticsEvent& event)
{
    analytics.track(event);
}

} // namespace app
