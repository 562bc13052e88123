#pragma once

#include "platform/foundation/Log.h"
#include "platform/foundation/LogSinks.h"

#include <memory>

namespace foundation {
class CrashReporter;
}

namespace app {

// The log sink that keeps the recent lines in the crash reporter's ring, so that a crash report shows
// what led up to the crash. Each line is handed over as text, never read as a format. The log may call
// `write` on any thread; the formatter is set before the sink is added and not changed afterwards.
class CrashReportLogger final : public foundation::LogSink {
public:
    // Adds one sink over the process's reporter, with the detailed line layout, for every level the log
    // lets through. Once per process; later calls add nothing.
    static void configure();

    explicit CrashReportLogger(foundation::CrashReporter& reporter);

    std::shared_ptr<const foundation::LogFormatter> logFormatter() const { return _logFormatter; }
    // Without a formatter the bare message is kept; a formatter that gives no text drops the record.
    void setLogFormatter(std::shared_ptr<const foundation::LogFormatter> formatter);

    void write(const foundation::LogRecord& record) override;

private:
    foundation::CrashReporter& _reporter;
    std::shared_ptr<const foundation::LogFormatter> _logFormatter;
};

} // namespace app
