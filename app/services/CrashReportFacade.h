#pragma once

#include "app/services/CrashReportFacadeProtocol.h"

#include <map>
#include <optional>
#include <string>

namespace app {

// Keeps the custom keys that a crash report of this run carries: the meeting and participant of the
// meeting in progress. An absent value leaves the key without a value. Main thread only.
class CrashReportFacade final : public CrashReportFacadeProtocol {
public:
    static constexpr const char* kMeetingGuidKey = "Meeting GUID";
    static constexpr const char* kParticipantGuidKey = "Participant GUID";

    void updateReportWithMeetingInformation(const std::optional<std::string>& meetingGuid,
                                            const std::optional<std::string>& participantGuid) override;
    void resetMeetingInformationInReport() override;

    // The value a crash report would carry under `key` now; absent when the key has none.
    std::optional<std::string> customKey(const std::string& key) const;

private:
    void setCustomKey(const std::string& key, const std::optional<std::string>& value);

    std::map<std::string, std::string> _customKeys;
};

} // namespace app
