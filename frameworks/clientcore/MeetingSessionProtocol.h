#pragma once

#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/api/Tokens.h"
#include "frameworks/basecore/Cluster.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/URL.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace api {
struct ScheduledMeeting;
}
namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
}

namespace clientcore {

// The service features of the meeting, read once when the session starts.
struct MeetingFeatures {
    bool contentSharing = false;
    bool chat = false;
    bool audioSharing = false;
    bool breakoutSession = false;
    bool facebookStreaming = false;
    bool workplaceStreaming = false;
    bool enhancedPresenceSecurity = false;
    bool pstnDialOut = false;
    bool pstnPairing = false;
    bool smartMeeting = false;
    // Whether this participant may control others' desktops and be controlled.
    bool remoteControl = false;
};

// What the phone dial-in screens show of the meeting.
struct PhoneContactInfo {
    std::optional<std::string> meetingID;
    std::optional<std::string> participantPasscode;
    std::optional<std::string> moderatorPasscode;
    bool hasParticipantPasscode = false;
    bool partnerIntegratedMeeting = false;
    std::optional<std::string> pstnNumbersURL;
    // The numbers to dial into the meeting, in the service's order.
    std::vector<api::AllQVXNumbersInfo> allQVXNumbersInfo;
};

// The meeting account's attributes that the phone screens show: captions that replace the app's own,
// the address room systems pair through and the countries "Call me" can call.
struct AttributeInfo {
    std::optional<std::string> meetingIDLabel;
    std::optional<std::string> moderatorPasscodeLabel;
    std::optional<std::string> participantPasscodeLabel;
    std::optional<std::string> pairingCodeLabel;
    std::optional<std::string> roomSystemPairingIPAddress;
    std::optional<std::vector<api::DialOutCountryInfoAttribute>> dialOutCountryInfo;
};

// One meeting session: from a successful join until the meeting core lets the meeting go. It owns the
// meeting-scope container, in which every meeting-scope service of the core is registered before the
// container is handed to the app.
class MeetingSessionProtocol {
public:
    virtual ~MeetingSessionProtocol() = default;

    // The meeting-scope container; null once the session has ended and let it go.
    virtual std::shared_ptr<basecore::Container> container() const = 0;

    virtual std::string meetingID() const = 0;
    virtual std::optional<std::string> meetingGUID() const = 0;
    // The local participant's GUID in the call.
    virtual std::optional<std::string> participantGUID() const = 0;
    // When the session was established (wall clock).
    virtual foundation::WallTime timestamp() const = 0;

    // Whether the local participant is a moderator now; `isModerator()` follows escalations.
    virtual bool selfIsModerator() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isModerator() const = 0;

    // The scheduled meeting behind this session, when the REST client has one; null otherwise.
    virtual std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const = 0;

    virtual const MeetingFeatures& features() const = 0;
    // Whether the user may not start choosing what to share now: the meeting does not allow sharing.
    virtual bool shareSelectionBlocked() const { return !features().contentSharing; }
    virtual const PhoneContactInfo& phoneContactInfo() const = 0;
    // Empty for a session that has none.
    virtual const AttributeInfo& attributeInfo() const
    {
        static const AttributeInfo none;
        return none;
    }
    virtual std::string meetingTitle() const = 0;
    virtual std::optional<std::string> meetingJoinLink() const = 0;

    // The cluster the meeting runs on; absent when not known.
    virtual std::optional<basecore::Cluster> cluster() const { return std::nullopt; }
    // The cluster's software-download host ("download.corvana.example"); absent when it has none.
    virtual std::optional<std::string> softwareDownloadHost() const { return std::nullopt; }
    // The meeting's token for the service's meeting-scoped requests; its `token` is absent when the
    // service gave none.
    virtual api::MeetingToken meetingToken() const { return api::MeetingToken{std::nullopt, meetingID()}; }
    // Where the meeting's social-media gateway answers; absent when the meeting has none.
    virtual std::optional<foundation::URL> socialMediaGatewayBaseURL() const { return std::nullopt; }

    // Tiled views are drawn by the app.
    virtual bool useZivuvoViews() const = 0;
    virtual bool confirmBeforeLeaving() const = 0;
    virtual bool muteAudioByDefault() const = 0;
    virtual bool muteVideoByDefault() const = 0;
};

} // namespace clientcore
