#pragma once

// The fuzzers' shared bits: the input as text, a log that drops every line (refusals of bad input
// are logged, and a fuzzer makes millions of them), and whether a value read holds a NaN.

#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyValue.h"

#include <cmath>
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

// Whether `value` holds a NaN anywhere, as a real or a date's interval: such a value equals nothing, not
// even itself, so a round trip of it cannot be checked for equality.
inline bool holdsNaN(const foundation::PropertyValue& value)
{
    if (const double* real = value.real())
        return std::isnan(*real);
    if (const auto* date = value.date())
        return std::isnan(date->timeIntervalSince1970());
    if (const auto* array = value.array()) {
        for (const auto& element : *array)
            if (holdsNaN(element))
                return true;
    }
    if (const auto* dictionary = value.dictionary()) {
        for (const auto& [key, element] : *dictionary)
            if (holdsNaN(element))
                return true;
    }
    return false;
}

} // namespace fuzz
