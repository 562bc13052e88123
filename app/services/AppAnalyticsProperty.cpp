/*
 * Builds analytics properties by pairing a fixed name with a value the caller supplies. Flags go
 * through as booleans and free texts are moved in unchanged, while enum values are first turned
 * into texts. The layout factories get those texts from the two helpers in the unnamed namespace,
 * so the wording of each layout is kept in one place. Nothing is stored or sent here; each call
 * returns a new property by value.
 */
#include "app/services/AppAnalyticsProperty.h"

namespace app {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// newly added layout.
std::string videoLayoutText(InMeetingVideoLayout layout)
{
    switch (layout) {
    case InMeetingVideoLayout::continuousPresence:
        return "video_continuous_presence";
    case InMeetingVideoLayout::currentSpeaker:
        return "video_current_speaker";
    case InMeetingVideoLayout::constantPresence:
        return "video_constant_presence";
    case InMeetingVideoLayout::filmstrip:
        return "video_filmstrip";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer; it
    // is reported as continuous presence.
    return "video_continuous_presence";
}

std::string contentLayoutText(InMeetingContentLayout layout)
{
    switch (layout) {
    case InMeetingContentLayout::peopleOnly:
        return "people_only";
    case InMeetingContentLayout::fiftyFifty:
        return "50_50";
    case InMeetingContentLayout::contentAndPeople:
        return "content_people";
    case InMeetingContentLayout::contentOnly:
        return "content_only";
    }
    // A value outside the enumerators counts as the mixed layout, not as people or content alone.
    return "content_people";
}

} // namespace

AppAnalyticsProperty AppAnalyticsProperty::client_type(std::string type)
{
    return {"client_type", std::move(type)};
}

AppAnalyticsProperty AppAnalyticsProperty::content_zoom(bool zoomed)
{
    return {"content_zoom", zoomed};
}

AppAnalyticsProperty AppAnalyticsProperty::video_layout(InMeetingVideoLayout layout)
{
    return {"video_layout", videoLayoutText(layout)};
}

// Shares its helper with video_layout, so a change from filmstrip to current speaker reads
// "video_filmstrip" here and "video_current_speaker" there.
AppAnalyticsProperty AppAnalyticsProperty::previous_video_layout(InMeetingVideoLayout layout)
{
    return {"previous_video_layout", videoLayoutText(layout)};
}

AppAnalyticsProperty AppAnalyticsProperty::slider_position(InMeetingContentLayout layout)
{
    return {"slider_position", contentLayoutText(layout)};
}

AppAnalyticsProperty AppAnalyticsProperty::gdpr_link_type(GDPRHypertext link)
{
    // Anything other than termsOfService is reported as "privacy_policy", including any link kind
    // added later.
    return {"gdpr_link_type",
            std::string(link == GDPRHypertext::termsOfService ? "terms_of_service" : "privacy_policy")};
}

AppAnalyticsProperty AppAnalyticsProperty::gdpr_link_source(std::string source)
{
    return {"gdpr_link_source", std::move(source)};
}

// The ID stays text despite the name, so leading zeros are passed on.
AppAnalyticsProperty AppAnalyticsProperty::numeric_meeting_id(std::string meetingId)
{
    return {"numeric_meeting_id", std::move(meetingId)};
}

AppAnalyticsProperty AppAnalyticsProperty::meeting_start_source(std::string source)
{
    return {"meeting_start_source", std::move(source)};
}

AppAnalyticsProperty AppAnalyticsProperty::audio_mute_preference(bool muted)
{
    return {"audio_mute_preference", muted};
}

AppAnalyticsProperty AppAnalyticsProperty::video_mute_preference(bool muted)
{
    return {"video_mute_preference", muted};
}

AppAnalyticsProperty AppAnalyticsProperty::audio_selection_preference(AudioSelectionPreference preference)
{
    // rawValue returns a view; the property is given a string of its own, for example "phone".
    return {"audio_selection_preference", std::string(rawValue(preference))};
}

AppAnalyticsProperty AppAnalyticsProperty::scale_video_to_fit_view_on(bool on)
{
    return {"scale_video_to_fit_view_on", on};
}

AppAnalyticsProperty AppAnalyticsProperty::first_time_meeting_experience_completed(bool completed)
{
    return {"first_time_meeting_experience_completed", completed};
}

} // namespace app
