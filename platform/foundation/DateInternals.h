#pragma once

// Conversions between the date types and ICU's, shared by their sources. Not for other headers: it
// brings ICU's headers with it.

#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <string_view>

namespace foundation::detail {

inline icu::UnicodeString toUnicode(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUTF8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

inline std::unique_ptr<icu::TimeZone> makeIcuTimeZone(std::string_view identifier)
{
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(toUnicode(identifier)));
}

inline std::unique_ptr<icu::TimeZone> makeIcuTimeZone(const TimeZone& zone)
{
    return makeIcuTimeZone(zone.identifier());
}

inline icu::Locale makeIcuLocale(const Locale& locale)
{
    return icu::Locale::createCanonical(locale.identifier().c_str());
}

// ICU counts milliseconds since 1970.
inline UDate toUDate(Date date)
{
    return date.timeIntervalSince1970() * 1000.0;
}

inline Date fromUDate(UDate milliseconds)
{
    return Date::withTimeIntervalSince1970(milliseconds / 1000.0);
}

} // namespace foundation::detail
