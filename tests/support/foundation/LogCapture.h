/*
 * Registers a log sink for the lifetime of an object and answers questions about what it received.
 * The logger writes into the sink under a mutex, and each query works on a copy of the records
 * taken under the same mutex. A query therefore sees the lines written up to that moment, and
 * later ones need a new query.
 */
#pragma once

#include "platform/foundation/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Collects the log lines written while it exists, from any thread.
class LogCapture {
public:
    LogCapture()
        : _sink(std::make_shared<Sink>())
    {
        foundation::Log::addSink(_sink);
    }
    ~LogCapture() { foundation::Log::removeSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(foundation::LogLevel level) const
    {
        int n = 0;
        // Adds the result of the comparison, 1 for a match and 0 otherwise; only the exact level
        // counts, not more severe ones.
        for (const auto& record : _sink->records())
            n += record.level == level;
        return n;
    }
    bool contains(std::string_view text) const
    {
        for (const auto& record : _sink->records())
            if (record.message.find(text) != std::string::npos)
                return true;
        return false;
    }
    bool contains(foundation::LogLevel level, std::string_view text) const
    {
        for (const auto& record : _sink->records())
            if (record.level == level && record.message.find(text) != std::string::npos)
                return true;
        return false;
    }
    // The messages of that level, in the order they were written.
    std::vector<std::string> messages(foundation::LogLevel level) const
    {
        std::vector<std::string> found;
        for (const auto& record : _sink->records())
            if (record.level == level)
                found.push_back(record.message);
        return found;
    }

private:
    class Sink final : public foundation::LogSink {
    public:
        void write(const foundation::LogRecord& record) override
        {
            std::lock_guard lock(_mutex);
            _records.push_back(record);
        }
        std::vector<foundation::LogRecord> records() const
        {
            // Returns a copy, so callers can walk the records without holding the lock while other
            // threads keep writing.
            std::lock_guard lock(_mutex);
            return _records;
        }

    private:
        mutable std::mutex _mutex;
        std::vector<foundation::LogRecord> _records;
    };
    // Shared because the same sink object is given to the logger and read here.
    std::shared_ptr<Sink> _sink;
};

} // namespace testsupport
