#pragma once

// The fuzzers' shared bits: the input as text, and a log that drops every line (refusals of bad input
// are logged, and a fuzzer makes millions of them).

#include "platform/foundation/Log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

class SilentLogSink final : public foundation::LogSink {
public:
    void write(const foundation::LogRecord&) override {}
};

inline void silenceTheLog()
{
    static bool silenced = [] {
        foundation::Log::addSink(std::make_shared<SilentLogSink>());
        return true;
    }();
    (void)silenced;
}

} // namespace fuzz
