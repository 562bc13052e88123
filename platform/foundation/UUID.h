#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A universally unique identifier of 128 bits.
class UUID final {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    // A new random identifier (version 4, variant RFC 4122) from the system's random source.
    UUID();
    explicit UUID(const Bytes& bytes)
        : _bytes(bytes)
    {
    }

    // Reads the 8-4-4-4-12 hexadecimal form in either letter case
    // ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"); nothing for any other text.
    static std::optional<UUID> fromString(std::string_view text);

    // The standard form: 36 characters, upper-case hexadecimal in groups 8-4-4-4-12 separated by
    // hyphens.
    std::string uuidString() const;
    const Bytes& bytes() const { return _bytes; }

    bool operator==(const UUID&) const = default;
    std::strong_ordering operator<=>(const UUID&) const = default;

private:
    Bytes _bytes{};
};

} // namespace foundation

template <> struct std::hash<foundation::UUID> {
    std::size_t operator()(const foundation::UUID& uuid) const noexcept;
};
