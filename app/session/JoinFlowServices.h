#pragma once

#include "frameworks/basecore/Cluster.h"
#include "frameworks/clientcore/MeetingStartSource.h"
#include "platform/foundation/EnumTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
}

// What the launch handling uses of the join flow. The join flow implements these; the session
// subsystem only hands requests over.
namespace app {

// How the app asks to join: `useAudioPreference` leaves the choice to the user's audio preference.
// Raw values are the case names.
enum class ZelkJoinMode { useAudioPreference, undetermined, computer, phone, screenShareOnly, roomSystem };

inline constexpr foundation::EnumTable<ZelkJoinMode, 6> kZelkJoinModes{{{
    {ZelkJoinMode::useAudioPreference, "useAudioPreference"},
    {ZelkJoinMode::undetermined, "undetermined"},
    {ZelkJoinMode::computer, "computer"},
    {ZelkJoinMode::phone, "phone"},
    {ZelkJoinMode::screenShareOnly, "screenShareOnly"},
    {ZelkJoinMode::roomSystem, "roomSystem"},
}}};

// The app-side join request.
struct ZelkJoinInformation {
    std::optional<std::string> meetingTitle;
    std::optional<std::string> meetingID;
    std::optional<std::string> passcode;
    std::optional<std::string> name;
    basecore::Cluster cluster;
    ZelkJoinMode joinMode = ZelkJoinMode::useAudioPreference;
    std::optional<clientcore::MeetingStartSource> source;
    std::optional<std::int64_t> meetingEnterpriseID;

    bool operator==(const ZelkJoinInformation&) const = default;
};

// The start sources of launches, beside the core's own.
namespace LaunchStartSource {
inline clientcore::MeetingStartSource menuletPersonalMeeting()
{
    return clientcore::MeetingStartSource("menulet_personal_meeting");
}
inline clientcore::MeetingStartSource menuletGoogle()
{
    return clientcore::MeetingStartSource("menulet_google");
}
inline clientcore::MeetingStartSource menuletOutlook()
{
    return clientcore::MeetingStartSource("menulet_outlook");
}
inline clientcore::MeetingStartSource menuletCorvana()
{
    return clientcore::MeetingStartSource("menulet_corvana");
}
inline clientcore::MeetingStartSource menuletRecent()
{
    return clientcore::MeetingStartSource("menulet_recent");
}
inline clientcore::MeetingStartSource restartIntoMeetingLaunch()
{
    return clientcore::MeetingStartSource("restart_into_meeting_launch");
}
} // namespace LaunchStartSource

class ZelkMeetingJoinManagerProtocol {
public:
    virtual ~ZelkMeetingJoinManagerProtocol() = default;
    // Starts joining; `onSuccess` runs once the join has succeeded, never on failure or refusal (the
    // join flow reports those itself).
    virtual void joinMeeting(ZelkJoinInformation information, std::function<void()> onSuccess) = 0;
    // The join in progress skips the join delay when it succeeds.
    virtual void skipJoinDelay() = 0;
};

class ZelkRoomJoinManagerProtocol {
public:
    virtual ~ZelkRoomJoinManagerProtocol() = default;
    // Joins the signed-in user's personal meeting room, once its meeting ID is known; nothing when
    // nobody is signed in.
    virtual void joinRoom(ZelkJoinMode joinMode, std::optional<clientcore::MeetingStartSource> source) = 0;
};

class FirstTimeMeetingJoinManagerProtocol {
public:
    virtual ~FirstTimeMeetingJoinManagerProtocol() = default;
    // True once the user has joined a meeting with audio and video.
    virtual std::shared_ptr<const talvo::Property<bool>>
    hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const = 0;
};

} // namespace app
