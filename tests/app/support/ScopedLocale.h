#pragma once

#include "platform/foundation/Localization.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace apptest {

// Sets LC_ALL, which chooses the user's locale, for as long as it lives, and puts it back after.
class ScopedLocale final {
public:
    explicit ScopedLocale(const char* locale)
    {
        if (const char* old = std::getenv("LC_ALL"))
            _old = old;
        setenv("LC_ALL", locale, 1);
    }
    ~ScopedLocale()
    {
        if (_old)
            setenv("LC_ALL", _old->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> _old;
};

// A locale whose translated texts are in force for as long as it lives: the texts are loaded again
// when it comes and once more after the locale is back, so no later test reads its translations.
class ScopedLanguage final {
public:
    explicit ScopedLanguage(const char* locale)
        : _locale(locale)
    {
        foundation::Localization::main().reload();
    }
    ~ScopedLanguage()
    {
        _locale.reset();
        foundation::Localization::main().reload();
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::optional<ScopedLocale> _locale;
};

} // namespace apptest
