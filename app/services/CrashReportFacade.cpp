#include "app/services/CrashReportFacade.h"

namespace app {

void CrashReportFacade::updateReportWithMeetingInformation(const std::optional<std::string>& meetingGuid,
                                                           const std::optional<std::string>& participantGuid)
{
    setCustomKey(kMeetingGuidKey, meetingGuid);
    setCustomKey(kParticipantGuidKey, participantGuid);
}

void CrashReportFacade::resetMeetingInformationInReport()
{
    setCustomKey(kMeetingGuidKey, std::string());
    setCustomKey(kParticipantGuidKey, std::string());
}

std::optional<std::string> CrashReportFacade::customKey(const std::string& key) const
{
    auto found = _customKeys.find(key);
    if (found == _customKeys.end())
        return std::nullopt;
    return found->second;
}

void CrashReportFacade::setCustomKey(const std::string& key, const std::optional<std::string>& value)
{
    if (value)
        _customKeys[key] = *value;
    else
        _customKeys.erase(key);
}

} // namespace app
