#pragma once

#include <filesystem>

namespace foundation {

// How a write names the temporary file it renames over its target: the atomic write of `FileManager`
// hides it (".<file>.XXXXXX"), the settings files' writer puts it beside the file ("<file>.XXXXXX").
enum class TemporaryNaming { hidden, beside };

// Removes the temporary files that writes of `path` left when their process died before the rename,
// unless a writer holds the file's lock ("<file>.lock", which such writers hold from the temporary's
// making to its rename) right now; the next call tries again then. Only regular files of exactly that
// form go. Returns how many it removed.
int removeStaleTemporaries(const std::filesystem::path& path, TemporaryNaming naming);

} // namespace foundation
