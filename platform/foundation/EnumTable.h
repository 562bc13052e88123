#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace foundation {

// One table of an enumeration's raw strings, converting both ways. An unknown raw string gives no
// value, never a crash; every value must be in the table.
//
//   enum class Channel { stable, beta };
//   constexpr foundation::EnumTable<Channel, 2> kChannels{{{Channel::stable, "stable"}, {Channel::beta,
//   "beta"}}}; kChannels.rawValue(Channel::beta) == "beta";  kChannels.fromRawValue("nightly") ==
//   std::nullopt
template <typename Enum, std::size_t Count> struct EnumTable {
    std::array<std::pair<Enum, std::string_view>, Count> entries;

    constexpr std::string_view rawValue(Enum value) const
    {
        for (const auto& [entry, raw] : entries) {
            if (entry == value)
                return raw;
        }
        return {};
    }

    constexpr std::optional<Enum> fromRawValue(std::string_view raw) const
    {
        for (const auto& [entry, text] : entries) {
            if (text == raw)
                return entry;
        }
        return std::nullopt;
    }

    constexpr std::size_t size() const { return Count; }
};

} // namespace foundation
