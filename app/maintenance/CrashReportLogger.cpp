/*
 * Turns log records into text for the crash reporter: `configure` builds a sink, gives it its
 * formatter and then registers it, so the log never reaches a sink that still lacks its layout.
 */
#include "app/maintenance/CrashReportLogger.h"

#include "frameworks/basecore/StandardLogConfiguration.h"
#include "platform/foundation/CrashReporter.h"

#include <atomic>

namespace app {

void CrashReportLogger::configure()
{
    static std::atomic<bool> configured{false};
    // `exchange` sets the flag and returns its former value in one atomic step, so of two callers
    // racing here just one goes on.
    if (configured.exchange(true))
        return;
    auto logger = std::make_shared<CrashReportLogger>(foundation::CrashReporter::shared());
    logger->setLogFormatter(std::make_shared<basecore::DetailedLogFormatter>());
    foundation::Log::addSink(logger);
}

CrashReportLogger::CrashReportLogger(foundation::CrashReporter& reporter)
    : _reporter(reporter)
{
}

void CrashReportLogger::setLogFormatter(std::shared_ptr<const foundation::LogFormatter> formatter)
{
    _logFormatter = std::move(formatter);
}

void CrashReportLogger::write(const foundation::LogRecord& record)
{
    if (_logFormatter) {
        auto line = _logFormatter->format(record);
        if (!line)
            return;
        _reporter.log(*line);
        return;
    }
    _reporter.log(record.message);
}

} // namespace app
