#pragma once

#include <optional>
#include <string>

namespace app {

// The meeting labels that crash reports carry. App scope; main thread only.
class CrashReportFacadeProtocol {
public:
    virtual ~CrashReportFacadeProtocol() = default;
    // Sets "Meeting GUID" and then "Participant GUID"; an absent value leaves its key without a value.
    virtual void updateReportWithMeetingInformation(const std::optional<std::string>& meetingGuid,
                                                    const std::optional<std::string>& participantGuid) = 0;
    // Sets both to the empty text.
    virtual void resetMeetingInformationInReport() = 0;
};

} // namespace app
