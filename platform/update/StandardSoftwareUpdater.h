#pragma once

#include "platform/update/SoftwareUpdater.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class ErrorValue;
class URLSession;
} // namespace foundation

namespace update {

// Where the updater puts things and what it trusts.
struct UpdaterConfiguration {
    // The installed program's folder, which an installation replaces as a whole.
    std::filesystem::path installedFolder;
    // The updater's own cache: downloads and the unpacked update waiting for installation.
    std::filesystem::path cacheFolder;
    std::string currentVersion;
    // Base64 of the Ed25519 public key the payloads must be signed with.
    std::string publicKey;
    // Starts the program again once it has quit; the installation runs in between.
    std::function<void()> relaunch;
    // Quits the program (an immediate installation installs on the way out).
    std::function<void()> quit;
};

// The program's software updater: reads the appcast over https only, offers the first item newer than
// the running version, and with automatic downloads on fetches its payload (https only), checks its
// length and Ed25519 signature, unpacks it with its paths checked into the cache, and installs it when
// the program quits by swapping the installed folder. Any failed step aborts and installs nothing.
//
// Main thread only; transfers answer on the main queue, and the check and unpacking of a payload run on
// a background queue and report back to the main one.
class StandardSoftwareUpdater final : public SoftwareUpdater,
                                      public std::enable_shared_from_this<StandardSoftwareUpdater> {
public:
    static constexpr const char* kErrorDomain = "CorvanaUpdateError";

    static std::shared_ptr<StandardSoftwareUpdater> create(UpdaterConfiguration configuration,
                                                           std::shared_ptr<foundation::URLSession> session);

    void setDelegate(std::weak_ptr<SoftwareUpdaterDelegate> delegate) override
    {
        _delegate = std::move(delegate);
    }
    bool automaticallyDownloadsUpdates() const override { return _automaticallyDownloads; }
    void setAutomaticallyDownloadsUpdates(bool value) override { _automaticallyDownloads = value; }
    void checkForUpdateInformation() override;
    void checkForUpdatesInBackground() override;

    // Whether an unpacked update waits for the program to quit.
    bool hasPendingUpdate() const { return _pendingFolder.has_value(); }
    // Installs the waiting update (the program is quitting). Answers why it failed, or nothing; without
    // a waiting update it does nothing.
    std::optional<std::string> installPendingUpdate();

    // Whether `folder` lies in a build tree (a CMakeCache.txt in it or a folder above): a build is
    // never replaced by an update.
    static bool isBuildTree(const std::filesystem::path& folder);
    // Whether `folder` is a prefix of Corvana's own that an update may replace whole: it holds
    // Corvana's resources and its bin folder holds only Corvana's programs. A shared prefix (/usr,
    // /usr/local, ~/.local) holds other programs and is never swapped.
    static bool isOwnInstalledFolder(const std::filesystem::path& folder);
    // The folder an installation replaces for a program in `executableFolder`: the prefix above a
    // "bin" folder, else the folder itself.
    static std::filesystem::path installedFolderFor(const std::filesystem::path& executableFolder);

    // Where an installation keeps the installed folder while it swaps ("." + its name + ".previous",
    // the installer's name too) and puts the new one beside it.
    static std::filesystem::path previousFolderFor(const std::filesystem::path& installed);
    static std::filesystem::path incomingFolderFor(const std::filesystem::path& installed);
    // Mends what an installation killed while it swapped left beside `installed` (a folder of
    // Corvana's own): a left-over previous folder is removed. Answers what it did, or nothing.
    static std::optional<std::string> finishInterruptedInstallation(const std::filesystem::path& installed);

    // Whether `version1` is newer than `version2`, dotted numeric components compared in order.
    static bool isNewer(const std::string& version1, const std::string& version2);

    StandardSoftwareUpdater(UpdaterConfiguration configuration,
                            std::shared_ptr<foundation::URLSession> session);

private:
    void loadFeed(bool download);
    void feedLoaded(const std::string& text, bool download);
    void download(const AppcastItem& item);
    void downloaded(const AppcastItem& item, const std::filesystem::path& file);
    // Checks the payload kept in the cache and unpacks it there (any thread). Answers why it was
    // refused, or nothing.
    static std::optional<std::string> prepare(const UpdaterConfiguration& configuration,
                                              const AppcastItem& item);
    void prepared(const AppcastItem& item, const std::optional<std::string>& refused);
    // The folder of an unpacked update that holds the program.
    static std::filesystem::path programFolderIn(const std::filesystem::path& unpacked);
    void abort(const std::string& message);
    std::shared_ptr<SoftwareUpdaterDelegate> delegate() const { return _delegate.lock(); }

    UpdaterConfiguration _configuration;
    std::shared_ptr<foundation::URLSession> _session;
    std::weak_ptr<SoftwareUpdaterDelegate> _delegate;
    bool _automaticallyDownloads = false;
    bool _busy = false;
    std::optional<std::filesystem::path> _pendingFolder;
    bool _installedOnce = false;
};

} // namespace update
