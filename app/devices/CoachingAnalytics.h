#pragma once

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/MediaPermissionDialogServices.h"

#include <memory>

namespace basecore {
class Analytics;
}

namespace app {

// The moments of the permission coaching that are recorded, per coaching type.
enum class CoachingMoment { shown, systemPreferences, closed };

// The event of a moment for a type (`audioCoachingShown`, ...).
const AppAnalyticsEvent& coachingEventName(CoachingMoment moment, PermissionCoachingType type);

// Events of the coaching that do not depend on its type.
inline const AppAnalyticsEvent& kRestartFromCoachingEvent = AppAnalyticsEvent::restartAppFromCoachingDialog;
inline const AppAnalyticsEvent& kVideoCoachingNoVideoEvent = AppAnalyticsEvent::videoCoachingNoVideo;
inline const AppAnalyticsEvent& kAudioCoachingChangeAudioEvent = AppAnalyticsEvent::audioCoachingChangeAudio;
inline const AppAnalyticsEvent& kAudioVideoCoachingChangeAudioEvent =
    AppAnalyticsEvent::audioVideoCoachingChangeAudio;

void trackEvent(basecore::Analytics& analytics, const AppAnalyticsEvent& event);

} // namespace app
