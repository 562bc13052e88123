#pragma once

#include "frameworks/clientcore/MeetingStartSource.h"

#include <memory>
#include <string>

namespace basecore {
class Analytics;
class UserDefaultsProtocol;
} // namespace basecore

namespace app {

// The meeting time-zero record of the diagnostics' analytics helper.
class AnalyticsUtilProtocol {
public:
    virtual ~AnalyticsUtilProtocol() = default;
    virtual void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) = 0;
    // The same record for a start source of the meeting core: its text is the source.
    void trackMeetingTimeZero(const std::string& meetingId, const clientcore::MeetingStartSource& source)
    {
        trackMeetingTimeZero(meetingId, source.rawValue());
    }
    // The user opened the menu of the other join modes: the event "joinOptionClick".
    virtual void trackJoinOptionClicked() = 0;
};

// The meeting time-zero record: a connection ID the first time (a new random UUID unless one is
// registered), then the meeting ID, the start source and the fit-video setting as properties, and the
// event "meetingTimeZero".
class AnalyticsUtil final : public AnalyticsUtilProtocol {
public:
    AnalyticsUtil(std::shared_ptr<basecore::Analytics> analytics,
                  std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    using AnalyticsUtilProtocol::trackMeetingTimeZero;
    void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) override;
    void trackJoinOptionClicked() override;

private:
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
};

} // namespace app
