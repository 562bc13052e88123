#pragma once

#include <filesystem>

namespace testsupport {

// Each test process runs in a fresh home folder with its own XDG folders, so tests that run at once
// never share settings, data or logs. What the tests keep goes there too: its "tmp" folder is the
// process's temporary folder (TMPDIR, and TEST_TMPDIR for the pictures the tests write). Made before the
// first test, removed after the last unless kept.
class TemporaryHome final {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Leaves the folder behind when the process ends (a test failed: what it wrote is looked at).
    void keep() { _keep = true; }

private:
    std::filesystem::path _path;
    bool _keep = false;
};

// The home folder of the running test process.
const std::filesystem::path& temporaryHome();

// Removes a test's folder and everything in it, without throwing: a daemon the test's programs started
// (the keyring, activated on their bus) may still be adding or removing files in it meanwhile, so a
// failed pass is tried again a few times before it is left behind.
void removeTestFolder(const std::filesystem::path& folder);

} // namespace testsupport
