/*
 * Gives a test process its own home folder by creating a unique folder and pointing environment
 * variables at subfolders of it. The constructor publishes the path through a file-level pointer,
 * which temporaryHome() reads and the destructor clears, so that function works only while a
 * TemporaryHome exists. Unless kept, the folder is then deleted by a retrying removal.
 */
#include "tests/support/TemporaryHome.h"

#include <chrono>
#include <thread>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {
const std::filesystem::path* gHome = nullptr;
}

TemporaryHome::TemporaryHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "corvana-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary home folder");
    _path = pattern;
    const struct {
        const char* variable;
        const char* folder;
    } folders[] = {{"XDG_CONFIG_HOME", ".config"},
                   {"XDG_DATA_HOME", ".local/share"},
                   {"XDG_STATE_HOME", ".local/state"},
                   {"XDG_CACHE_HOME", ".cache"}};
    setenv("HOME", _path.c_str(), 1);
    for (const auto& folder : folders) {
        auto location = _path / folder.folder;
        std::filesystem::create_directories(location);
        setenv(folder.variable, location.c_str(), 1);
    }
    const auto temporary = _path / "tmp";
    std::filesystem::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    setenv("TEST_TMPDIR", temporary.c_str(), 1);
    // Set last, so a constructor that throws leaves no pointer to a dead object.
    gHome = &_path;
}

TemporaryHome::~TemporaryHome()
{
    gHome = nullptr;
    if (_keep)
        std::cerr << "The test's folder is kept: " << _path.string() << "\n";
    else
        removeTestFolder(_path);
}

void removeTestFolder(const std::filesystem::path& folder)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        // Success needs both no error and a folder that is really gone, since files can appear
        // during the pass.
        if (!error && !std::filesystem::exists(folder, error))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

const std::filesystem::path& temporaryHome()
{
    if (!gHome)
        throw std::logic_error("no temporary home: the test main makes one");
    return *gHome;
}

} // namespace testsupport
