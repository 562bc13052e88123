#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Turns dates into text and back, either by style in a locale (the user's conventions: "3:05 PM",
// "21. Dezember 2026") or by a fixed pattern of Unicode date fields ("yyyy-MM-dd HH:mm:ss.SSS",
// "h:mm a", "EEEE", "MMM d"). Starts with the current locale and time zone, no styles and no pattern.
// A pattern, once set, takes the place of the styles; setting a style drops the pattern.
//
// Safe to use from several threads: each call takes the formatter's lock.
class DateFormatter final {
public:
    enum class Style { none, shortStyle, mediumStyle, longStyle, fullStyle };

    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // The date in `dateStyle` and `timeStyle` in the current locale and time zone, as a new formatter
    // with those styles gives it.
    static std::string localizedString(Date date, Style dateStyle, Style timeStyle);

    Style dateStyle() const;
    void setDateStyle(Style style);
    Style timeStyle() const;
    void setTimeStyle(Style style);
    // The pattern in use: the one set, or the locale's pattern for the styles.
    std::string dateFormat() const;
    void setDateFormat(std::string pattern);
    Locale locale() const;
    void setLocale(Locale locale);
    TimeZone timeZone() const;
    void setTimeZone(TimeZone timeZone);

    // Empty text when neither a style nor a pattern is set, and for a date that is not finite.
    std::string string(Date date) const;
    // The date that the whole text gives, read strictly by the pattern or styles; fields the text does
    // not give are taken from 1 January 2000, 00:00 in the formatter's zone. Absent for text that does
    // not match.
    std::optional<Date> date(std::string_view text) const;

private:
    struct Formatter;
    Formatter& formatterLocked() const;

    mutable std::mutex _mutex;
    Style _dateStyle = Style::none;
    Style _timeStyle = Style::none;
    std::optional<std::string> _pattern;
    Locale _locale;
    TimeZone _timeZone;
    // Built on first use after a change of the settings above.
    mutable std::unique_ptr<Formatter> _formatter;
};

} // namespace foundation
