#pragma once

#include <filesystem>

namespace testsupport {

// Each test process runs in a fresh home folder with its own XDG folders, so tests that run at once
// never share settings, data or logs. Made before the first test, removed after the last.
class TemporaryHome final {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The home folder of the running test process.
const std::filesystem::path& temporaryHome();

// Removes a test's folder and everything in it, without throwing: a daemon the test's programs started
// (the keyring, activated on their bus) may still be adding or removing files in it meanwhile, so a
// failed pass is tried again a few times before it is left behind.
void removeTestFolder(const std::filesystem::path& folder);

} // namespace testsupport
