#pragma once

#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace filestest {

// Sets or clears one environment variable for the life of the object, then puts the old value back.
class ScopedEnvironment final {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value)
        : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

// A fresh, empty folder inside the test process's temporary home, removed at the end of the test.
class ScratchFolder final {
public:
    explicit ScratchFolder(const std::string& name)
        : _path(testsupport::temporaryHome() / "scratch" / name)
    {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace filestest
