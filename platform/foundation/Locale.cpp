#include "platform/foundation/Locale.h"

#include <unicode/locid.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace foundation {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first non-empty of the variables, in order.
std::string firstSetVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        std::string value = environmentValue(name);
        if (!value.empty())
            return value;
    }
    return {};
}

bool isPlausibleTag(std::string_view tag)
{
    if (tag.empty() || tag.front() == '-' || tag.front() == '_')
        return false;
    return std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

std::string_view withoutEncodingAndModifier(std::string_view posixLocale)
{
    return posixLocale.substr(0, posixLocale.find_first_of(".@"));
}

} // namespace

std::optional<std::string> languageTagFromPosixLocale(std::string_view posixLocale)
{
    const std::string_view name = withoutEncodingAndModifier(posixLocale);
    if (name == "C" || name == "POSIX" || !isPlausibleTag(name))
        return std::nullopt;
    std::string tag(name);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

Locale::Locale(std::string identifier)
    : _identifier(std::move(identifier))
{
}

Locale Locale::current()
{
    const std::string name(withoutEncodingAndModifier(firstSetVariable({"LC_ALL", "LC_TIME", "LANG"})));
    if (name == "C" || name == "POSIX" || !isPlausibleTag(name))
        return posix();
    return Locale(name);
}

std::vector<std::string> Locale::preferredLanguages()
{
    const auto localeLanguage =
        languageTagFromPosixLocale(firstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
    // As with the message catalogues, LANGUAGE counts only when a real locale is chosen.
    if (!localeLanguage)
        return {"en"};

    std::vector<std::string> languages;
    auto add = [&](const std::optional<std::string>& tag) {
        if (tag && std::find(languages.begin(), languages.end(), *tag) == languages.end())
            languages.push_back(*tag);
    };
    const std::string list = environmentValue("LANGUAGE");
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        add(languageTagFromPosixLocale(std::string_view(list).substr(start, end - start)));
        start = end + 1;
    }
    add(localeLanguage);
    return languages;
}

std::optional<std::string> Locale::languageCode() const
{
    const icu::Locale locale(_identifier.c_str());
    if (locale.isBogus() || *locale.getLanguage() == '\0')
        return std::nullopt;
    return std::string(locale.getLanguage());
}

std::optional<std::string> Locale::regionCode() const
{
    const icu::Locale locale(_identifier.c_str());
    if (locale.isBogus() || *locale.getCountry() == '\0')
        return std::nullopt;
    return std::string(locale.getCountry());
}

} // namespace foundation
