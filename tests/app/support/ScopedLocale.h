#pragma once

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

} // namespace apptest
