/*
 * Connects the crash reporter to the app: create sets the default and starts reporting, and the
 * meeting methods then keep two custom keys up to date. Both write through setCustomKey, the
 * single path to the reporter. Findings about a previous run come back through the delegate
 * callback, which only logs them.
 */
#include "app/services/CrashReportFacade.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"

namespace app {

std::shared_ptr<CrashReportFacade> CrashReportFacade::create(foundation::CrashReporter& reporter)
{
    // An exception that nobody catches ends the program, with a report, rather than being logged and
    // passed over; the run loop holds to this whatever the value.
    foundation::UserDefaults::standard()->registerDefaults(
        {{kCrashOnExceptionsDefault, foundation::PropertyValue(true)}});
    auto facade = std::make_shared<CrashReportFacade>(reporter);
    // The delegate is set before the start, so a report found while starting already has a
    // receiver.
    reporter.setDelegate(facade);
    reporter.start();
    return facade;
}

CrashReportFacade::CrashReportFacade(foundation::CrashReporter& reporter)
    : _crashReporter(reporter)
{
}

void CrashReportFacade::updateReportWithMeetingInformation(const std::optional<std::string>& meetingGuid,
                                                           const std::optional<std::string>& participantGuid)
{
    setCustomKey(kMeetingGuidKey, meetingGuid);
    setCustomKey(kParticipantGuidKey, participantGuid);
}

// Writes empty texts, whereas an absent value given to the update method is passed on as nullopt.
void CrashReportFacade::resetMeetingInformationInReport()
{
    setCustomKey(kMeetingGuidKey, std::string());
    setCustomKey(kParticipantGuidKey, std::string());
}

std::optional<std::string> CrashReportFacade::customKey(const std::string& key) const
{
    return _crashReporter.customKey(key);
}

// The view handed over points into the caller's string and is valid only during this call.
void CrashReportFacade::setCustomKey(const std::string& key, const std::optional<std::string>& value)
{
    _crashReporter.setCustomKey(key, value ? std::optional<std::string_view>(*value) : std::nullopt);
}

void CrashReportFacade::crashReporterDidFindReportOfPreviousRun(const foundation::CrashReport& report)
{
    LOG_WARNING("The previous run of Corvana crashed; its crash report is kept at {}", report.path.string());
    // A report without a crash time is logged as "unknown".
    LOG_INFO("Crash occured at: {}", report.crashTime.value_or("unknown"));
    LOG_INFO("Crash session identifier: {}", report.identifier);
}

} // namespace app
