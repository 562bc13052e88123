#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace installer {

// The name of the folder the installer ejects when it was started from it: "Corvana Installer", or
// "Corvana Installer " followed by a number (a second image mounted beside the first).
bool isInstallerMountName(const std::string& name);

// What the installer acts on, so that tests run it in a temporary root and home.
struct Environment {
    // The folder that holds the installer program: a release folder or a mounted image, with
    // "toInstall/Corvana", "manifest.json" and "manifest.json.sig".
    std::filesystem::path installerFolder;
    std::filesystem::path home;
    // The shared folder of installed programs, used when writable: "/opt" ($CORVANA_OPT_DIR in tests).
    std::filesystem::path optFolder = "/opt";
    // Where the desktop entry goes: $XDG_DATA_HOME/applications.
    std::filesystem::path applicationsFolder;
    // The key the manifest's signature is checked with (base64 of an Ed25519 public key).
    std::string publicKey;
    std::string version;

    // Whether the user may write into a folder.
    std::function<bool(const std::filesystem::path&)> isWritable;
    // Whether a folder is a mount point.
    std::function<bool(const std::filesystem::path&)> isMountPoint;
    // Starts a program and does not wait for it; the reason when it could not be started.
    std::function<std::optional<std::string>(const std::filesystem::path&, const std::vector<std::string>&)>
        startDetached;
    // Makes the desktop entry of that name the handler of qvxb links.
    std::function<void(const std::string& desktopEntry)> registerSchemeHandler;
    // Whether the new installation may take the old one's place in one exchange of names (tests turn it
    // off to try the two renames that file systems without one take).
    bool exchangeFolders = true;
    // Told after each rename of the swap (tests stop the installer there).
    std::function<void(const char* step)> afterSwapStep;
    // Shows the failure and waits until it is closed.
    std::function<void(const std::string& message)> showAlert;

    // The running installer's: its own folder, the user's home and data folder, the system's /opt, the
    // release key, gio, xdg-mime, zenity.
    static Environment standard();
};

// The installed application's folder: "Corvana" in /opt when that is writable, else in ~/.local/opt.
struct Destination {
    std::filesystem::path folder;
    std::filesystem::path application;
};

// The installation steps. Each answers the message of what failed, or nothing.
class Installer final {
public:
    explicit Installer(Environment environment);

    // Checks the payload against the signed manifest and puts it in place: copied into a temporary
    // sibling, given the installation's own modes, checked there, then swapped in, so that a failure
    // keeps the old installation. An earlier installation killed while it swapped is mended first.
    std::optional<std::string> doInstall();
    // Removes the previous-generation application's folders (real folders only, never through a link)
    // and leaves the flag that makes Corvana bring back its session.
    std::optional<std::string> uninstallOstrel();
    // Writes the flag for the new installation, the desktop entry, starts Corvana and ejects the
    // installer's own mount.
    void launchAndFinish();

    // The whole run: the exit status.
    int run(const std::vector<std::string>& arguments);

    const std::optional<Destination>& destination() const { return _destination; }

private:
    std::optional<std::string> verifyAgainstManifest(const std::filesystem::path& copy) const;
    void writeDesktopEntry(const std::filesystem::path& program);
    // Puts the payload's icon among the user's icons, where the entry's "Icon=corvana" finds it.
    void installIcon(const std::filesystem::path& icon);
    void unmountAfterDelay(const std::filesystem::path& folder);

    Environment _environment;
    std::optional<Destination> _destination;
};

} // namespace installer
