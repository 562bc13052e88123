// A user defaults file as it may be found on disk: read (and moved aside when it is no JSON object),
// values decoded from their tagged JSON.

#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFolder.h"

#include "platform/foundation/UserDefaultsFile.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    static const std::filesystem::path folder = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("corvana-fuzz-defaults-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        fuzz::removeAtExit(path);
        return path;
    }();
    const auto file = folder / "com.corvananet.Zelk.json";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove(entry.path(), ignored);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    foundation::detail::FileStamp stamp;
    auto contents = foundation::detail::readDefaultsFile(file, stamp);
    for (const auto& [key, value] : contents.values)
        (void)value.toTaggedJson();
    return 0;
}
