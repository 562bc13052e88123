#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// A locale by its identifier ("de_DE", "en_US_POSIX", "ja"): the language, region and conventions that
// formatters and case mapping follow. A value; any text is accepted, and one that names no known
// language formats as the root locale does.
class Locale final {
public:
    explicit Locale(std::string identifier);

    // The locale the user formats dates and numbers in, read the way the C library reads it for dates:
    // LC_ALL, else LC_TIME, else LANG ("de_DE.UTF-8" gives "de_DE"). Unset, "C" or "POSIX" gives
    // "en_US_POSIX". Read anew on every call.
    static Locale current();

    // The fixed locale for machine-readable dates and numbers, independent of the user's settings.
    static Locale posix() { return Locale("en_US_POSIX"); }

    // The user's languages, most preferred first, as language tags ("de-DE", "fr"), read the way the
    // desktop's message catalogues read them: LC_ALL, else LC_MESSAGES, else LANG gives the locale; when
    // it is unset, "C" or "POSIX" the list is just "en"; otherwise the entries of LANGUAGE (separated by
    // colons) come first, then the locale's language, each once. Never empty. Read anew on every call.
    static std::vector<std::string> preferredLanguages();

    const std::string& identifier() const { return _identifier; }

    // "de" for "de_DE"; absent when the identifier names no language.
    std::optional<std::string> languageCode() const;
    // "DE" for "de_DE"; absent when the identifier names no region.
    std::optional<std::string> regionCode() const;

    bool operator==(const Locale&) const = default;

private:
    std::string _identifier;
};

// The language tag of a POSIX locale name: "de_DE.UTF-8@euro" gives "de-DE"; "C", "POSIX", empty text
// and text that names no language give nothing.
std::optional<std::string> languageTagFromPosixLocale(std::string_view posixLocale);

} // namespace foundation
