#pragma once

#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/GDPRHypertext.h"
#include "app/services/InMeetingLayouts.h"
#include "frameworks/basecore/AnalyticsProperty.h"

#include <string>

namespace app {

// A property of the app's analytics vocabulary. The named factories fix the property's name and turn
// the app's values into the texts the analytics expect; names without a factory are built with the
// constructor by their recorders. Adds no data to the base, so it is passed and kept by value.
class AppAnalyticsProperty final : public basecore::AnalyticsProperty {
public:
    AppAnalyticsProperty(std::string name, basecore::AnalyticsPropertyValueType value)
        : basecore::AnalyticsProperty(std::move(name), std::move(value))
    {
    }

    static AppAnalyticsProperty client_type(std::string type);
    static AppAnalyticsProperty content_zoom(bool zoomed);
    static AppAnalyticsProperty video_layout(InMeetingVideoLayout layout);
    static AppAnalyticsProperty previous_video_layout(InMeetingVideoLayout layout);
    static AppAnalyticsProperty slider_position(InMeetingContentLayout layout);
    static AppAnalyticsProperty gdpr_link_type(GDPRHypertext link);
    static AppAnalyticsProperty gdpr_link_source(std::string source);
    static AppAnalyticsProperty numeric_meeting_id(std::string meetingId);
    static AppAnalyticsProperty meeting_start_source(std::string source);
    static AppAnalyticsProperty audio_mute_preference(bool muted);
    static AppAnalyticsProperty video_mute_preference(bool muted);
    static AppAnalyticsProperty audio_selection_preference(AudioSelectionPreference preference);
    static AppAnalyticsProperty scale_video_to_fit_view_on(bool on);
    static AppAnalyticsProperty first_time_meeting_experience_completed(bool completed);
};

} // namespace app
