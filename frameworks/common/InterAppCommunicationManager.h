#pragma once

#include "platform/foundation/EnumTable.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace foundation {
class DistributedNotificationCenter;
class NotificationObserver;
} // namespace foundation

namespace common {

// What the main application and the menu-bar helper tell each other. Raw values are the notification
// names' last part.
enum class InterAppMessage {
    signInStateChanged,
    upcomingMeetingsChanged,
    recentMeetingsChanged,
    calendarConnectionChanged,
    customBrandingChanged,
    // The signed-in user's token was renewed; the session stays signed in.
    userTokenChanged,
};
inline constexpr foundation::EnumTable<InterAppMessage, 6> kInterAppMessages{{{
    {InterAppMessage::signInStateChanged, "signInStateChanged"},
    {InterAppMessage::upcomingMeetingsChanged, "upcomingMeetingsChanged"},
    {InterAppMessage::recentMeetingsChanged, "recentMeetingsChanged"},
    {InterAppMessage::calendarConnectionChanged, "calendarConnectionChanged"},
    {InterAppMessage::customBrandingChanged, "customBrandingChanged"},
    {InterAppMessage::userTokenChanged, "userTokenChanged"},
}}};
inline std::string_view rawValue(InterAppMessage value)
{
    return kInterAppMessages.rawValue(value);
}

// Keeps an observation alive; dropping it ends the observation.
using InterAppObservation = std::shared_ptr<foundation::NotificationObserver>;

// Messages between the programs of the user over the distributed notification centre. A program does
// not hear its own messages: each says what changed so that the other program rereads it. Payloads are
// texts and come from any program of the user, so receivers treat them as hints, never as truth.
class InterAppCommunicationManagerProtocol {
public:
    using Handler = std::function<void(const std::map<std::string, std::string>& payload)>;

    virtual ~InterAppCommunicationManagerProtocol() = default;
    virtual void post(InterAppMessage message, std::map<std::string, std::string> payload = {}) = 0;
    // `handler` runs on the main thread for every message of that kind from another program, while the
    // returned observation lives.
    [[nodiscard]] virtual InterAppObservation observe(InterAppMessage message, Handler handler) = 0;
};

class InterAppCommunicationManager final : public InterAppCommunicationManagerProtocol {
public:
    // The notifications' name prefix: "com.corvananet.Zelk.interApp.<message>".
    static constexpr std::string_view kNamePrefix = "com.corvananet.Zelk.interApp.";

    // `namePrefix` other than the default keeps programs apart that share a bus (tests).
    explicit InterAppCommunicationManager(
        foundation::DistributedNotificationCenter& distributedNotificationCenter,
        std::string namePrefix = std::string(kNamePrefix));

    void post(InterAppMessage message, std::map<std::string, std::string> payload = {}) override;
    [[nodiscard]] InterAppObservation observe(InterAppMessage message, Handler handler) override;

    // Who this manager is in the notifications' object, so that it can skip its own.
    const std::string& senderID() const { return _senderID; }

private:
    std::string nameOf(InterAppMessage message) const;

    foundation::DistributedNotificationCenter& _center;
    std::string _namePrefix;
    std::string _senderID;
};

} // namespace common
