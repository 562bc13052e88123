#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace update {

// Puts the complete folder `incoming` in the place of `installed`, which then is the new one whole or
// the old one whole. Where the file system can exchange two names in one step, that is the only step;
// elsewhere the old folder is first renamed to `previous`, and a process killed between the two
// renames leaves `previous` for `finishInterruptedSwap` to put back or clear. Nothing of the old folder
// is left afterwards. `afterStep` (tests) is told "exchanged", "movedAside" or "placed" after each
// rename. Answers why it failed, or nothing; on failure `installed` is as it was.
std::optional<std::string> swapInFolder(const std::filesystem::path& incoming,
                                        const std::filesystem::path& installed,
                                        const std::filesystem::path& previous, bool allowExchange = true,
                                        const std::function<void(const char*)>& afterStep = {});

// Mends what a swap killed between its renames left: with `installed` missing, `previous` goes back in
// its place; with `installed` there, a left-over `previous` is removed. Answers what it did, or nothing
// when there was nothing to mend.
std::optional<std::string> finishInterruptedSwap(const std::filesystem::path& installed,
                                                 const std::filesystem::path& previous);

// Whether `folder` holds a Corvana that can start: "bin/corvana" a plain executable file and
// "share/corvana/resources" a folder.
bool isCorvanaLayout(const std::filesystem::path& folder);

// The bytes of a plain file of at most `maximumBytes`, never through a device, pipe or other special
// file. Answers the contents, or nothing with `error` set.
std::optional<std::string> readBoundedFile(const std::filesystem::path& path, std::size_t maximumBytes,
                                           std::string* error = nullptr);

} // namespace update
