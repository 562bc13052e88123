#pragma once

#include "app/services/MediaPermissionDialogServices.h"

#include <memory>
#include <string_view>

namespace basecore {
class Analytics;
}

namespace app {

// The moments of the permission coaching that are recorded, per coaching type.
enum class CoachingMoment { shown, systemPreferences, closed };

// The event name of a moment for a type ("MacOSAudioCoachingDialog", ...).
std::string_view coachingEventName(CoachingMoment moment, PermissionCoachingType type);

// Events of the coaching that do not depend on its type.
inline constexpr std::string_view kRestartFromCoachingEvent = "MacOSRestartFromCoaching";
inline constexpr std::string_view kVideoCoachingNoVideoEvent = "MacOSVideoCoachingNoVideo";
inline constexpr std::string_view kAudioCoachingChangeAudioEvent = "MacOSAudioCoachingChangeAudio";
inline constexpr std::string_view kAudioVideoCoachingChangeAudioEvent = "MacOSAudioVideoCoachingChangeAudio";

void trackEvent(basecore::Analytics& analytics, std::string_view name);

} // namespace app
