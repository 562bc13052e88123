#include "platform/foundation/UUID.h"

#include "platform/foundation/Fatal.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace foundation {

namespace {

void fillRandom(UUID::Bytes& bytes)
{
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The kernel's random source is there on every system we run on; identifiers that might
            // repeat would be worse than stopping.
            fatalError(std::string("No random bytes for a UUID: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
}

int hexValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

constexpr bool isHyphenPosition(std::size_t index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

} // namespace

UUID::UUID()
{
    fillRandom(_bytes);
    _bytes[6] = static_cast<std::uint8_t>((_bytes[6] & 0x0F) | 0x40); // version 4
    _bytes[8] = static_cast<std::uint8_t>((_bytes[8] & 0x3F) | 0x80); // variant 10xx
}

std::optional<UUID> UUID::fromString(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isHyphenPosition(index)) {
            if (text[index] != '-')
                return std::nullopt;
            continue;
        }
        const int value = hexValue(text[index]);
        if (value < 0)
            return std::nullopt;
        bytes[nibble / 2] =
            static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t index = 0; index < _bytes.size(); ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10)
            text.push_back('-');
        text.push_back(kDigits[_bytes[index] >> 4]);
        text.push_back(kDigits[_bytes[index] & 0x0F]);
    }
    return text;
}

} // namespace foundation

std::size_t std::hash<foundation::UUID>::operator()(const foundation::UUID& uuid) const noexcept
{
    // The bytes are random or already well mixed; fold them into one word.
    std::size_t value = 0;
    for (const std::uint8_t byte : uuid.bytes())
        value = value * 131 + byte;
    return value;
}
