/*
 * Keeps named JSON documents as one file each in a single folder, with `fileOf` turning a name
 * into its path for loading, saving and removing alike. A load gives nothing both for a document
 * never saved and for one that cannot be used, so callers start empty in either case. Failures of
 * the file system are logged here, and only a save also tells its caller.
 */
#include "frameworks/common/PersistenceManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StandardPaths.h"

namespace common {

PersistenceManager::PersistenceManager()
    : PersistenceManager(foundation::StandardPaths::appData() / "meetings")
{
    static const bool reflected = foundation::reflectClass(
        "PersistenceManager",
        foundation::StoredProperties<PersistenceManager>().add("folder", &PersistenceManager::_folder));
    (void)reflected;
}

PersistenceManager::PersistenceManager(std::filesystem::path folder)
    : _folder(std::move(folder))
{
    static const bool reflected = foundation::reflectClass(
        "PersistenceManager",
        foundation::StoredProperties<PersistenceManager>().add("folder", &PersistenceManager::_folder));
    (void)reflected;
}

std::filesystem::path PersistenceManager::fileOf(const std::string& name) const
{
    // Names are the services' own constants; one from elsewhere must not leave the folder.
    foundation::precondition(!name.empty() && name.find('/') == std::string::npos &&
                                 name.find("..") == std::string::npos,
                             "PersistenceManager: a document name is a plain file name");
    // The ending is added as text, so "recent-meetings" becomes "recent-meetings.json" and a name
    // with a dot in it keeps its last part.
    return _folder / (name + ".json");
}

std::optional<nlohmann::json> PersistenceManager::load(const std::string& name)
{
    auto file = fileOf(name);
    auto& files = foundation::FileManager::defaultManager();
    if (!files.fileExists(file))
        return std::nullopt;
    // A file that exists but cannot be read stays where it is; only one that was read and is not
    // JSON is set aside below.
    auto data = files.contents(file);
    if (!data) {
        LOG_ERROR("The saved {} cannot be read", name);
        return std::nullopt;
    }
    auto json = foundation::parseJson(*data);
    if (!json) {
        // Appending adds no separator, so "recent-meetings.json" goes to
        // "recent-meetings.json.unreadable" in the same folder. Moving it keeps the next save from
        // overwriting its content. An earlier file of that name is removed first, so only the
        // latest is kept, and the result of that removal is ignored because there is often nothing
        // to remove.
        auto aside = file;
        aside += ".unreadable";
        LOG_ERROR("The saved {} is not JSON ({}); it is kept as {}", name, json.error().description(),
                  aside.filename().string());
        (void)files.removeItem(aside);
        if (auto moved = files.moveItem(file, aside); !moved)
            LOG_ERROR("The unreadable {} cannot be set aside: {}", name, moved.description());
        return std::nullopt;
    }
    return std::move(json).value();
}

bool PersistenceManager::save(const std::string& name, const nlohmann::json& document)
{
    auto& files = foundation::FileManager::defaultManager();
    // The folder is made on each save, so it need not exist before the first one. Its permissions
    // let only the user list or enter it.
    auto created = files.createDirectory(_folder, foundation::IntermediateDirectories::create,
                                         std::filesystem::perms::owner_all);
    // A failed creation counts only when the folder is still missing; one that already exists is
    // enough, whatever the call reported.
    if (!created && !files.fileExists(_folder)) {
        LOG_ERROR("The folder for saved meetings cannot be made: {}", created.description());
        return false;
    }
    auto file = fileOf(name);
    // The lists hold meeting passcodes: readable by the user alone.
    auto written = files.write(foundation::jsonData(document), file, foundation::WriteMode::atomic,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (!written) {
        LOG_ERROR("The {} cannot be saved: {}", name, written.description());
        return false;
    }
    return true;
}

void PersistenceManager::remove(const std::string& name)
{
    auto file = fileOf(name);
    auto& files = foundation::FileManager::defaultManager();
    // Removing a document that was never saved is not an error and logs nothing.
    if (!files.fileExists(file))
        return;
    if (auto removed = files.removeItem(file); !removed)
        LOG_ERROR("The saved {} cannot be removed: {}", name, removed.description());
}

} // namespace common
