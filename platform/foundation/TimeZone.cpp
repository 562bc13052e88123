#include "platform/foundation/TimeZone.h"

#include "platform/foundation/DateInternals.h"
#include "platform/foundation/Log.h"

#include <unicode/ucal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

namespace foundation {

namespace {

constexpr std::string_view kZoneInfoFolder = "zoneinfo/";

bool isKnownZone(std::string_view identifier)
{
    if (identifier.empty())
        return false;
    auto zone = detail::makeIcuTimeZone(identifier);
    icu::UnicodeString id;
    zone->getID(id);
    return id != icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

// "/usr/share/zoneinfo/Europe/Berlin" -> "Europe/Berlin"; other text unchanged.
std::string_view withoutZoneInfoFolder(std::string_view text)
{
    if (const auto position = text.rfind(kZoneInfoFolder); position != std::string_view::npos)
        return text.substr(position + kZoneInfoFolder.size());
    return text;
}

std::optional<std::string> systemZoneIdentifier()
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error) {
        const std::string text = target.string();
        if (const auto identifier = withoutZoneInfoFolder(text); isKnownZone(identifier))
            return std::string(identifier);
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line) && isKnownZone(line))
        return line;
    return std::nullopt;
}

} // namespace

TimeZone::TimeZone(std::string identifier)
    : _identifier(std::move(identifier))
{
}

TimeZone TimeZone::utc()
{
    return TimeZone("UTC");
}

std::optional<TimeZone> TimeZone::named(std::string_view identifier)
{
    if (!isKnownZone(identifier))
        return std::nullopt;
    return TimeZone(std::string(identifier));
}

TimeZone TimeZone::current()
{
    if (const char* variable = std::getenv("TZ")) {
        std::string_view text(variable);
        if (text.starts_with(':'))
            text.remove_prefix(1);
        if (text.empty())
            return utc();
        const auto identifier = withoutZoneInfoFolder(text);
        if (isKnownZone(identifier))
            return TimeZone(std::string(identifier));
        // Warn once per distinct value: the zone is asked for often.
        static std::mutex mutex;
        static std::string warnedAbout;
        std::lock_guard lock(mutex);
        if (warnedAbout != text) {
            warnedAbout = std::string(text);
            LOG_WARNING("The time zone \"{}\" of TZ is unknown; times are shown in UTC", text);
        }
        return utc();
    }
    if (auto identifier = systemZoneIdentifier())
        return TimeZone(std::move(*identifier));
    return utc();
}

int TimeZone::secondsFromGMT(Date date) const
{
    auto zone = detail::makeIcuTimeZone(_identifier);
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(detail::toUDate(date), false, rawOffset, dstOffset, status);
    if (U_FAILURE(status))
        return 0;
    return (rawOffset + dstOffset) / 1000;
}

bool TimeZone::isDaylightSavingTime(Date date) const
{
    auto zone = detail::makeIcuTimeZone(_identifier);
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(detail::toUDate(date), false, rawOffset, dstOffset, status);
    return U_SUCCESS(status) && dstOffset != 0;
}

} // namespace foundation
