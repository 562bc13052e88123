#pragma once

#include <string>
#include <utility>

namespace clientcore {

// Where a meeting start came from, for analytics and for the app's own rules. An open text wrapper:
// the app adds sources of its own; two sources are equal when their texts are.
class MeetingStartSource final {
public:
    explicit MeetingStartSource(std::string rawValue)
        : _rawValue(std::move(rawValue))
    {
    }

    const std::string& rawValue() const { return _rawValue; }
    bool operator==(const MeetingStartSource&) const = default;

    static MeetingStartSource personalMeeting() { return MeetingStartSource("personal_meeting"); }
    static MeetingStartSource meetingID() { return MeetingStartSource("meeting_id"); }
    static MeetingStartSource upcomingGoogle() { return MeetingStartSource("upcoming_google"); }
    static MeetingStartSource upcomingOutlook() { return MeetingStartSource("upcoming_outlook"); }
    static MeetingStartSource upcomingCorvana() { return MeetingStartSource("upcoming_corvana"); }
    static MeetingStartSource recent() { return MeetingStartSource("recent"); }
    static MeetingStartSource protocolLaunch() { return MeetingStartSource("protocol_launch"); }

private:
    std::string _rawValue;
};

} // namespace clientcore
