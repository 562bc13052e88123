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

} // namespace testsupport
