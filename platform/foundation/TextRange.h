#pragma once

#include <cstddef>

namespace foundation {

// A range of a text counted in UTF-16 code units, as the platform's ranges are: link ranges, match
// ranges and lengths shown to layout all use this unit. Strings themselves stay UTF-8; the functions
// of Text.h convert between these ranges and byte offsets.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return location + length; }
    constexpr bool contains(std::size_t index) const { return index >= location && index < end(); }
    constexpr bool operator==(const TextRange&) const = default;
};

// A range of a UTF-8 string in bytes.
struct ByteRange {
    std::size_t offset = 0;
    std::size_t length = 0;

    constexpr std::size_t end() const { return offset + length; }
    constexpr bool operator==(const ByteRange&) const = default;
};

// The platform's three-way comparison result.
enum class ComparisonResult { orderedAscending = -1, orderedSame = 0, orderedDescending = 1 };

} // namespace foundation
