#pragma once

#include "platform/foundation/EnumTable.h"

#include <array>
#include <optional>
#include <string_view>

namespace app {

// The two ways of joining by phone; the raw values name the phone dialog's tabs.
enum class PSTNDialingDirection { DialIn, DialOut };

inline constexpr foundation::EnumTable<PSTNDialingDirection, 2> kPSTNDialingDirections{{{
    {PSTNDialingDirection::DialIn, "dialIn"},
    {PSTNDialingDirection::DialOut, "dialOut"},
}}};
inline std::string_view rawValue(PSTNDialingDirection value)
{
    return kPSTNDialingDirections.rawValue(value);
}

// In the order the phone dialog shows them.
inline constexpr std::array<PSTNDialingDirection, 2> kPSTNDialingDirectionAllValues{
    PSTNDialingDirection::DialIn, PSTNDialingDirection::DialOut};

inline std::optional<PSTNDialingDirection> pstnDialingDirectionFromRawValue(std::string_view raw)
{
    return kPSTNDialingDirections.fromRawValue(raw);
}

} // namespace app
