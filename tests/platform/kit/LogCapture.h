#pragma once

#include "platform/foundation/Log.h"

#include <memory>
#include <string>
#include <vector>

// Collects the log lines written while it exists.
class LogCapture {
public:
    LogCapture() : _sink(std::make_shared<Sink>()) { foundation::Log::addSink(_sink); }
    ~LogCapture() { foundation::Log::removeSink(_sink); }

    int count(foundation::LogLevel level) const
    {
        int n = 0;
        for (const auto& record : _sink->records)
            n += record.level == level;
        return n;
    }
    bool contains(const std::string& text) const
    {
        for (const auto& record : _sink->records) {
            if (record.message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

private:
    struct Sink : foundation::LogSink {
        std::vector<foundation::LogRecord> records;
        void write(const foundation::LogRecord& record) override { records.push_back(record); }
    };
    std::shared_ptr<Sink> _sink;
};
