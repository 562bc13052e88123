#pragma once

#include "app/services/CrashReportFacadeProtocol.h"
#include "platform/foundation/CrashReporter.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// The one place that starts the crash reporter and tells it about meetings: every report carries the
// meeting and participant of the meeting in progress. Reports are written and kept on this machine,
// never sent: the report of a crash in the previous run is logged with where it is, and stays there.
// The meeting keys are set on the main thread; the previous run's report arrives on the reporter's
// own thread, where the facade only logs.
class CrashReportFacade final : public CrashReportFacadeProtocol,
                                public foundation::CrashReporterDelegate,
                                public std::enable_shared_from_this<CrashReportFacade> {
public:
    static constexpr const char* kMeetingGuidKey = "Meeting GUID";
    static constexpr const char* kParticipantGuidKey = "Participant GUID";
    static constexpr const char* kCrashOnExceptionsDefault = "NSApplicationCrashOnExceptions";

    // Registers the crash-on-exceptions default, becomes the reporter's delegate and starts it.
    static std::shared_ptr<CrashReportFacade>
    create(foundation::CrashReporter& reporter = foundation::CrashReporter::shared());
    // Over `reporter`, without starting it (tests of the meeting keys).
    explicit CrashReportFacade(foundation::CrashReporter& reporter);

    void updateReportWithMeetingInformation(const std::optional<std::string>& meetingGuid,
                                            const std::optional<std::string>& participantGuid) override;
    void resetMeetingInformationInReport() override;

    // The value a crash report would carry under `key` now; absent when the key has none.
    std::optional<std::string> customKey(const std::string& key) const;

    void crashReporterDidFindReportOfPreviousRun(const foundation::CrashReport& report) override;

private:
    void setCustomKey(const std::string& key, const std::optional<std::string>& value);

    foundation::CrashReporter& _crashReporter;
};

} // namespace app
