/*
 * Carries an update from feed to installed folder in a chain of callbacks: loadFeed fetches the
 * appcast, feedLoaded picks an item, download fetches its payload, downloaded moves it into the
 * cache, prepare checks and unpacks it on a background queue, and prepared records the unpacked
 * folder. installPendingUpdate is a separate entry for the quitting program and acts on what
 * prepared recorded. _busy spans one run of the chain and keeps a second check out. Steps that
 * wait hold the updater weakly, so a reply to a destroyed updater is dropped.
 */
#include "platform/update/StandardSoftwareUpdater.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLResponse.h"
#include "platform/foundation/URLSession.h"
#include "platform/update/AppcastParser.h"
#include "platform/update/ArchiveExtractor.h"
#include "platform/update/InstalledFolder.h"
#include "platform/update/PayloadVerifier.h"

#include <charconv>
#include <system_error>
#include <vector>

namespace update {

namespace {

// Splits a dotted version into numbers: "1.10.2" gives {1, 10, 2}. One bad part makes the whole
// version unreadable, so "", "1..2", "1.2." and "1.2b" give nothing, as does a part too large for
// long long.
std::optional<std::vector<long long>> components(const std::string& version)
{
    std::vector<long long> parts;
    std::size_t start = 0;
    while (true) {
        auto end = version.find('.', start);
        std::string_view part(version.data() + start,
                              (end == std::string::npos ? version.size() : end) - start);
        long long value = 0;
        auto [stop, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that is not part of the number without calling
        // it an error, so "2b" is caught by stop falling short of the end.
        if (part.empty() || failure != std::errc() || stop != part.data() + part.size())
            return std::nullopt;
        parts.push_back(value);
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Only https, and only a URL that parses.
std::optional<foundation::URL> secureURL(const std::string& text)
{
    auto url = foundation::URL::fromString(text);
    if (!url || url->scheme() != std::string("https"))
        return std::nullopt;
    return url;
}

// Looks at the URL carried by the answer, not the one that was asked for, so sending the request
// over https is not enough. A null response counts as no.
bool answeredOverHTTPS(const std::shared_ptr<const foundation::URLResponse>& response)
{
    return response && response->url().scheme() == std::string("https");
}

// Gives 0 for a null response or one that is not HTTP; callers compare with 200, so both are
// refused.
int statusCode(const std::shared_ptr<const foundation::URLResponse>& response)
{
    auto http = std::dynamic_pointer_cast<const foundation::HTTPURLResponse>(response);
    return http ? http->statusCode() : 0;
}

} // namespace

// The updater must be owned by a shared_ptr: its asynchronous steps take weak_from_this(), which
// is empty without such an owner, and their replies would then be dropped.
std::shared_ptr<StandardSoftwareUpdater>
StandardSoftwareUpdater::create(UpdaterConfiguration configuration,
                                std::shared_ptr<foundation::URLSession> session)
{
    return std::make_shared<StandardSoftwareUpdater>(std::move(configuration), std::move(session));
}

StandardSoftwareUpdater::StandardSoftwareUpdater(UpdaterConfiguration configuration,
                                                 std::shared_ptr<foundation::URLSession> session)
    : _configuration(std::move(configuration))
    , _session(std::move(session))
{
}

// "/opt/corvana" gives "/opt/.corvana.previous": the same parent folder, so that the swap can work
// by renaming.
std::filesystem::path StandardSoftwareUpdater::previousFolderFor(const std::filesystem::path& installed)
{
    return installed.parent_path() / ("." + installed.filename().string() + ".previous");
}

std::filesystem::path StandardSoftwareUpdater::incomingFolderFor(const std::filesystem::path& installed)
{
    return installed.parent_path() / ("." + installed.filename().string() + ".incoming");
}

std::optional<std::string>
StandardSoftwareUpdater::finishInterruptedInstallation(const std::filesystem::path& installed)
{
    // With the swap cut between its renames, the installed folder is missing and the previous one holds
    // the program.
    if (isBuildTree(installed) ||
        !(isOwnInstalledFolder(installed) || isOwnInstalledFolder(previousFolderFor(installed))))
        return std::nullopt;
    // Whatever lies in the incoming folder is discarded, since installPendingUpdate copies the
    // update there afresh. The previous folder is left to finishInterruptedSwap, as it may hold
    // the program.
    removeTree(incomingFolderFor(installed));
    return finishInterruptedSwap(installed, previousFolderFor(installed));
}

bool StandardSoftwareUpdater::isBuildTree(const std::filesystem::path& folder)
{
    std::error_code error;
    // Climbs to the root: "/src/build/bin" is searched, then "/src/build", "/src" and "/". A
    // relative path ends in an empty one; the root is its own parent, so it needs the break below.
    for (auto path = folder; !path.empty(); path = path.parent_path()) {
        if (std::filesystem::exists(path / "CMakeCache.txt", error))
            return true;
        if (path == path.parent_path())
            break;
    }
    return false;
}

bool StandardSoftwareUpdater::isOwnInstalledFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // Normalised first so that a spelling such as "/opt/.." is recognised as the root and refused.
    const auto normal = folder.lexically_normal();
    if (normal.empty() || normal == normal.root_path() ||
        !std::filesystem::is_directory(normal / "share" / "corvana" / "resources", error))
        return false;
    const auto programs = normal / "bin";
    if (!std::filesystem::is_directory(programs, error))
        return false;
    // Corvana's programs and the privileged helper it installs, with the helper's side files.
    for (const auto& entry : std::filesystem::directory_iterator(programs, error)) {
        // One foreign name is enough to refuse, because the swap would take that program away with
        // the folder. An empty bin folder passes.
        const auto name = entry.path().filename().string();
        if (!name.starts_with("corvana") && !name.starts_with("com.corvananet.PrivilegedHelper"))
            return false;
    }
    // A bin folder that could not be opened yields no entries, so the loop alone would pass it;
    // the error turns that into a no.
    return !error;
}

std::filesystem::path
StandardSoftwareUpdater::installedFolderFor(const std::filesystem::path& executableFolder)
{
    return executableFolder.filename() == "bin" ? executableFolder.parent_path() : executableFolder;
}

// Compares numbers, not text: "1.10" is newer than "1.9" because 10 > 9. Equal versions are not
// newer, and if either side cannot be read the answer is no, so such a feed item is passed over.
bool StandardSoftwareUpdater::isNewer(const std::string& version1, const std::string& version2)
{
    auto a = components(version1);
    auto b = components(version2);
    if (!a || !b)
        return false;
    for (std::size_t i = 0; i < a->size() || i < b->size(); ++i) {
        // A missing part counts as 0, so "1.2" equals "1.2.0" and "1.2.1" is newer than "1.2".
        long long left = i < a->size() ? (*a)[i] : 0;
        long long right = i < b->size() ? (*b)[i] : 0;
        if (left != right)
            return left > right;
    }
    return false;
}

void StandardSoftwareUpdater::checkForUpdateInformation()
{
    loadFeed(false);
}

void StandardSoftwareUpdater::checkForUpdatesInBackground()
{
    loadFeed(_automaticallyDownloads);
}

// _busy is cleared before the delegate is told, so the delegate can start another check from
// within the report.
void StandardSoftwareUpdater::abort(const std::string& message)
{
    _busy = false;
    LOG_WARNING("Update aborted: {}", message);
    if (auto d = delegate())
        d->updaterDidAbortWithError(foundation::ErrorValue(kErrorDomain, 1, message));
}

void StandardSoftwareUpdater::loadFeed(bool download)
{
    // A check asked for during a run is dropped, not queued, and the delegate hears nothing of it.
    if (_busy) {
        LOG_INFO("An update check is already running");
        return;
    }
    auto d = delegate();
    auto feed = d ? d->feedURLStringForUpdater() : std::nullopt;
    if (!feed) {
        abort("No update feed is known");
        return;
    }
    auto url = secureURL(*feed);
    if (!url) {
        abort("The update feed must be fetched over https: " + *feed);
        return;
    }
    // From here each way out of the chain has to clear this, through abort, feedLoaded or
    // prepared, or later checks would be turned away.
    _busy = true;
    std::weak_ptr<StandardSoftwareUpdater> weakSelf = weak_from_this();
    _session
        ->dataTask(*url,
                   [weakSelf, download](std::optional<foundation::Data> data,
                                        std::shared_ptr<const foundation::URLResponse> response,
                                        std::optional<foundation::URLError> error) {
                       auto self = weakSelf.lock();
                       if (!self)
                           return;
                       if (error || !data) {
                           self->abort("The update feed could not be loaded");
                           return;
                       }
                       if (!answeredOverHTTPS(response)) {
                           self->abort("The update feed was not answered over https");
                           return;
                       }
                       if (statusCode(response) != 200) {
                           self->abort("The update feed answered with status " +
                                       std::to_string(statusCode(response)));
                           return;
                       }
                       self->feedLoaded(std::string(data->begin(), data->end()), download);
                   })
        ->resume();
}

void StandardSoftwareUpdater::feedLoaded(const std::string& text, bool download)
{
    std::string error;
    auto appcast = parseAppcast(text, &error);
    if (!appcast) {
        abort(error);
        return;
    }
    auto d = delegate();
    if (d)
        d->updaterDidFinishLoadingAppcast(*appcast);
    // The order of the feed decides, not the highest version: running 1.4 with 1.5 listed before
    // 2.0 finds 1.5.
    const AppcastItem* found = nullptr;
    for (const auto& item : appcast->items) {
        if (isNewer(item.versionString, _configuration.currentVersion)) {
            found = &item;
            break;
        }
    }
    if (!found) {
        _busy = false;
        if (d)
            d->updaterDidNotFindUpdate();
        return;
    }
    AppcastItem item = *found;
    // A check that downloads nothing is over before the delegate hears of the update, so that the
    // delegate may start the download from its report.
    if (!download)
        _busy = false;
    if (d)
        d->updaterDidFindValidUpdate(item);
    // The parameter hides the method of the same name, hence this->. _busy stays set through the
    // download.
    if (download)
        this->download(item);
}

void StandardSoftwareUpdater::download(const AppcastItem& item)
{
    // An https feed can still name a payload elsewhere, so the payload's address is checked on its
    // own.
    auto url = secureURL(item.enclosureURL);
    if (!url) {
        abort("The update must be downloaded over https: " + item.enclosureURL);
        return;
    }
    if (auto d = delegate())
        d->updaterWillDownloadUpdate(item, item.enclosureURL);
    std::weak_ptr<StandardSoftwareUpdater> weakSelf = weak_from_this();
    _session
        ->downloadTask(
            *url,
            [weakSelf, item](std::optional<foundation::URL> file,
                             std::shared_ptr<const foundation::URLResponse> response,
                             std::optional<foundation::URLError> error) {
                auto self = weakSelf.lock();
                if (!self)
                    return;
                // The delegate gets two reports: updaterFailedToDownloadUpdate with the item and
                // code 2, then the general one from abort with code 1.
                if (error || !file || !answeredOverHTTPS(response) || statusCode(response) != 200) {
                    self->_busy = false;
                    foundation::ErrorValue failure(kErrorDomain, 2, "The update could not be downloaded");
                    if (auto d = self->delegate())
                        d->updaterFailedToDownloadUpdate(item, failure);
                    self->abort(failure.localizedDescription());
                    return;
                }
                self->downloaded(item, file->path());
            })
        ->resume();
}

// Runs off the main thread, so it is static and works on what it is handed instead of members. The
// first refusal ends the checks, and its text goes on to prepared.
std::optional<std::string> StandardSoftwareUpdater::prepare(const UpdaterConfiguration& configuration,
                                                            const AppcastItem& item)
{
    const auto payload = configuration.cacheFolder / "payload";
    // Nothing reads the payload's contents before its length and signature are found good.
    auto refused = verifyPayload(payload, item.contentLength, item.edSignature, configuration.publicKey);
    const auto staging = configuration.cacheFolder / "unpacked";
    if (!refused) {
        // Emptied first so that files of an earlier update cannot mix with this one.
        removeTree(staging);
        refused = extractArchive(payload, staging);
    }
    std::error_code error;
    std::filesystem::remove(payload, error);
    if (!refused && !isCorvanaLayout(programFolderIn(staging))) {
        removeTree(staging);
        refused = std::string("The update holds no Corvana to install");
    }
    return refused;
}

std::filesystem::path StandardSoftwareUpdater::programFolderIn(const std::filesystem::path& unpacked)
{
    // The unpacked update holds one folder, the program's, or the program's files directly.
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(unpacked, error))
        entries.push_back(entry.path());
    // symlink_status does not follow links, so a lone link to a directory is not taken for the
    // program's folder. A single "unpacked/corvana" gives that folder; "bin" beside "share" gives
    // `unpacked` itself, as does a folder that cannot be opened.
    if (entries.size() == 1 &&
        std::filesystem::is_directory(std::filesystem::symlink_status(entries.front())))
        return entries.front();
    return unpacked;
}

void StandardSoftwareUpdater::downloaded(const AppcastItem& item, const std::filesystem::path& file)
{
    // The session removes its file once this returns: it is moved into the cache (copied across file
    // systems) first.
    std::error_code error;
    std::filesystem::create_directories(_configuration.cacheFolder, error);
    const auto payload = _configuration.cacheFolder / "payload";
    // copy_file refuses to write over an existing file, so an old payload has to go before the
    // fallback below can work.
    std::filesystem::remove(payload, error);
    std::filesystem::rename(file, payload, error);
    if (error) {
        error.clear();
        std::filesystem::copy_file(file, payload, error);
    }
    if (error) {
        abort("The update could not be kept: " + error.message());
        return;
    }
    // Checking and unpacking take a while on a large payload: they run off the main thread, and the
    // result comes back to it.
    std::weak_ptr<StandardSoftwareUpdater> weakSelf = weak_from_this();
    // The queued work takes copies, and the updater is locked only once back on the main queue, so
    // the background reads none of its members.
    foundation::DispatchQueue::global().async([weakSelf, configuration = _configuration, item] {
        auto refused = prepare(configuration, item);
        foundation::DispatchQueue::main().async([weakSelf, item, refused] {
            if (auto self = weakSelf.lock())
                self->prepared(item, refused);
        });
    });
}

void StandardSoftwareUpdater::prepared(const AppcastItem& item, const std::optional<std::string>& refused)
{
    if (refused) {
        abort(*refused);
        return;
    }
    _pendingFolder = _configuration.cacheFolder / "unpacked";
    _busy = false;
    LOG_INFO("Update {} is ready to be installed", item.versionString);
    std::weak_ptr<StandardSoftwareUpdater> weakSelf = weak_from_this();
    // The delegate may keep and copy the handler; the copies share `done`, so a second call does
    // nothing. The handler installs nothing itself: it asks for relaunch and quit and leaves the
    // installation to installPendingUpdate.
    if (auto d = delegate())
        d->updaterWillInstallUpdateOnQuit(item, [weakSelf, done = std::make_shared<bool>(false)] {
            auto self = weakSelf.lock();
            if (!self || *done)
                return;
            *done = true;
            // The relaunch has to be arranged before quitting, while the program still runs. An
            // empty callback is skipped.
            if (self->_configuration.relaunch)
                self->_configuration.relaunch();
            if (self->_configuration.quit)
                self->_configuration.quit();
        });
}

std::optional<std::string> StandardSoftwareUpdater::installPendingUpdate()
{
    if (!_pendingFolder || _installedOnce)
        return std::nullopt;
    // Mending comes before the folder checks: after a swap cut between its renames the installed
    // folder is missing and would be refused below.
    if (auto mended = finishInterruptedInstallation(_configuration.installedFolder))
        LOG_INFO("Before the update: {}", *mended);
    if (isBuildTree(_configuration.installedFolder))
        return std::string("A build tree is not replaced by an update");
    if (!isOwnInstalledFolder(_configuration.installedFolder))
        return "An update replaces only a folder of Corvana's own, not " +
               _configuration.installedFolder.string();
    // One attempt per updater: the refusals above leave the flag down, but from here on a further
    // call returns at the top, however this one ends.
    _installedOnce = true;
    if (auto d = delegate())
        d->updaterWillInstallUpdate(AppcastItem{});
    const auto installed = _configuration.installedFolder;
    const auto incoming = incomingFolderFor(installed);
    const auto previous = previousFolderFor(installed);
    std::error_code error;
    removeTree(incoming);
    const auto source = programFolderIn(*_pendingFolder);
    if (!isCorvanaLayout(source))
        return std::string("The update holds no Corvana to install");
    // The long copy is made beside the installed folder while that folder is still whole, which
    // leaves only the swap to touch it. Links are copied as links, not followed.
    std::filesystem::copy(
        source, incoming,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, error);
    if (error || !isCorvanaLayout(incoming)) {
        removeTree(incoming);
        return "The update could not be put beside the installed program: " +
               (error ? error.message() : std::string("its copy is incomplete"));
    }
    if (auto failed = swapInFolder(incoming, installed, previous)) {
        removeTree(incoming);
        return "The update could not be put in place: " + *failed;
    }
    // The unpacked update is given up only after the swap succeeded; hasPendingUpdate answers no
    // from then on.
    removeTree(*_pendingFolder);
    _pendingFolder.reset();
    LOG_INFO("Update installed in {}", installed.string());
    return std::nullopt;
}

} // namespace update
