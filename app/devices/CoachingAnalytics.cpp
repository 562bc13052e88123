#include "app/devices/CoachingAnalytics.h"

#include "frameworks/basecore/Analytics.h"

namespace app {

std::string_view coachingEventName(CoachingMoment moment, PermissionCoachingType type)
{
    static constexpr std::string_view kNames[3][3] = {
        // audio, video, audioAndVideo
        {"MacOSAudioCoachingDialog", "MacOSVideoCoachingDialog", "MacOSAudioVideoCoaching"},
        {"MacOSAudioCoachingSystemPreferences", "MacOSVideoCoachingSystemPreferences",
         "MacOSAudioVideoCoachingSystemPreferences"},
        {"MacOSAudioCoachingX", "MacOSVideoCoachingX", "MacOSAudioVideoCoachingX"},
    };
    return kNames[static_cast<int>(moment)][static_cast<int>(type)];
}

void trackEvent(basecore::Analytics& analytics, std::string_view name)
{
    analytics.track(basecore::NamedAnalyticsEvent(std::string(name)));
}

} // namespace app
