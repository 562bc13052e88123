/*
 * Installs the payload from the release folder, then registers and starts it. run() drives the
 * order: doInstall() copies the payload to a staging folder, checks that copy against the signed
 * manifest and swaps it into place; an optional step removes the previous generation;
 * launchAndFinish() writes the desktop entry, starts the program and ejects the installer's own
 * image. doInstall() records the destination that launchAndFinish() later reads, so the second
 * must follow a success of the first. Contact with the system that tests need to replace, such as
 * mount checks, process starts and alerts, goes through the Environment's functions.
 */
#include "installer/Installer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/update/ArchiveExtractor.h"
#include "platform/update/FileDigest.h"
#include "platform/update/InstalledFolder.h"
#include "platform/update/PayloadVerifier.h"
#include "platform/update/ReleaseKey.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace installer {

namespace fs = std::filesystem;

namespace {

// What the release folder's manifest and its signature may weigh.
constexpr std::size_t kMaximumManifestBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaximumSignatureBytes = 1024;
constexpr const char* kMountName = "Corvana Installer";
constexpr const char* kApplicationName = "Corvana";
constexpr const char* kPreviousName = "Zelk";
constexpr const char* kPreviousGeneration = "Velmora";
constexpr const char* kDesktopEntry = "corvana.desktop";
// The entry's icon, by the name it gives ("Icon=corvana"): the installed payload's picture, put where
// the desktop's icon theme looks for the user's own icons.
constexpr const char* kIconInPayload = "share/corvana/resources/desktop/corvana.svg";
constexpr const char* kIconInDataFolder = "icons/hicolor/scalable/apps/corvana.svg";

// The modes the installation gives its files, whatever the release folder's were: programs in bin/
// 0755, other files (a program's version side file among them) 0644, folders 0755. Answers whether every one
// was set.
bool setInstalledModes(const fs::path& root)
{
    std::error_code error;
    // The iterator below yields what is inside the root but not the root itself, so the root gets
    // its mode here.
    bool ok = ::chmod(root.c_str(), 0755) == 0;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error)
            break;
        // Only files directly in bin/ become programs: bin/corvana gets 0755, while
        // bin/corvana.version and a file in a folder below bin/ get 0644. The status is that of
        // the entry itself, so a link is skipped and chmod, which follows links, never reaches a
        // link's target.
        mode_t mode = 0;
        if (fs::is_directory(status))
            mode = 0755;
        else if (fs::is_regular_file(status))
            mode = it->path().parent_path() == root / "bin" && it->path().extension() != ".version" ? 0755
                                                                                                    : 0644;
        else
            continue; // refused by the manifest's check
        // chmod stands before "&& ok" so that it still runs for the remaining files after one has
        // failed.
        ok = ::chmod(it->path().c_str(), mode) == 0 && ok;
    }
    return ok && !error;
}

// A folder that does not exist also answers false, which sends doInstall() to the folder below the
// user's home.
bool writable(const fs::path& folder)
{
    return access(folder.c_str(), W_OK) == 0;
}

// A real folder at `base` / `relative`: neither it nor a folder on the way from `base` is a link.
bool isRealFolderBelow(const fs::path& base, const fs::path& relative)
{
    std::error_code error;
    fs::path path = base;
    // With ".local/opt/Velmora" this looks at base/.local, then base/.local/opt, then the folder
    // itself. Checking the last path alone would miss a link higher up, because the system follows
    // those silently. The base itself is not checked.
    for (const auto& component : relative) {
        path /= component;
        if (fs::is_symlink(fs::symlink_status(path, error)) || error)
            return false;
    }
    return fs::is_directory(fs::symlink_status(path, error)) && !error;
}

bool isMountPointByTable(const fs::path& folder)
{
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    std::error_code error;
    // The table holds resolved paths, so the folder is resolved too before the comparison. A
    // folder that cannot be resolved counts as no mount point.
    const auto wanted = fs::canonical(folder, error);
    if (error)
        return false;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        // The mount point is the fifth field. Splitting at blanks works because a space inside a
        // path is written as an escape.
        fields >> id >> parent >> device >> root >> mountPoint;
        // The table escapes spaces and other characters as octal.
        std::string decoded;
        for (std::size_t index = 0; index < mountPoint.size(); ++index) {
            if (mountPoint[index] == '\\' && index + 3 < mountPoint.size()) {
                // For example, "Corvana\040Installer" holds the octal number 040, which is 32, a
                // space. The three digits are skipped here and the backslash by the loop's own
                // step.
                decoded.push_back(static_cast<char>(std::stoi(mountPoint.substr(index + 1, 3), nullptr, 8)));
                index += 3;
            } else {
                decoded.push_back(mountPoint[index]);
            }
        }
        if (decoded == wanted.string())
            return true;
    }
    return false;
}

// Answers a message only when the program could not be started. It does not wait, so a failure of
// the program after its start is not reported.
std::optional<std::string> startProcess(const fs::path& program, const std::vector<std::string>& arguments)
{
    foundation::Process process;
    process.setExecutablePath(program);
    process.setArguments(arguments);
    process.setStandardOutput(foundation::Process::Stream::discard);
    if (auto failed = process.run())
        return failed->message;
    return std::nullopt;
}

// The text of a desktop entry's Exec key for a program path: as it stands when plain, else quoted.
std::string execPath(const std::string& program)
{
    if (program.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._+-") ==
        std::string::npos)
        return program;
    // Quoted as a desktop entry wants: \ " ` $ take a backslash inside the quotes, then every backslash
    // is doubled for the string value, and % is doubled for Exec.
    std::string escaped;
    // The order of the two passes matters, since the second must also double the backslashes added
    // by the first. "/a$b" becomes "/a\$b" and then "/a\\$b" within the quotes; a single backslash
    // ends up as four, and "50%" as "50%%".
    for (const char c : program) {
        if (c == '\\' || c == '"' || c == '`' || c == '$')
            escaped += '\\';
        escaped += c;
    }
    std::string quoted = "\"";
    for (const char c : escaped) {
        if (c == '\\')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

// Accepts the plain name or the name with a space and a number, as a second mount of the same
// image may be called. "Corvana Installer" and "Corvana Installer 2" pass; "Corvana Installer ",
// "Corvana Installer 2a" and "Corvana Installer-2" do not.
bool isInstallerMountName(const std::string& name)
{
    const std::string base = kMountName;
    if (name == base)
        return true;
    if (!name.starts_with(base + " ") || name.size() == base.size() + 1)
        return false;
    return name.find_first_not_of("0123456789", base.size() + 1) == std::string::npos;
}

Environment Environment::standard()
{
    Environment environment;
    std::error_code error;
    // The payload and manifest are looked for beside the running program, whatever the working
    // directory is.
    environment.installerFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    environment.home = foundation::StandardPaths::home();
    // Tests move the shared folder of installed programs into their own root.
    if (const char* opt = std::getenv("CORVANA_OPT_DIR"); opt && *opt)
        environment.optFolder = opt;
    environment.applicationsFolder = foundation::StandardPaths::dataHome() / "applications";
    environment.publicKey = std::string(update::releasePublicKey());
    environment.isWritable = writable;
    environment.isMountPoint = isMountPointByTable;
    environment.startDetached = startProcess;
    environment.registerSchemeHandler = [](const std::string& entry) {
        if (auto failed = startProcess("/usr/bin/xdg-mime", {"default", entry, "x-scheme-handler/qvxb"}))
            LOG_WARNING("Unable to make Corvana the handler of qvxb links: {}", *failed);
    };
    // The message goes to standard error in any case, and also to a dialog when zenity is there.
    // Waiting for the dialog holds run() back until the user has closed it.
    environment.showAlert = [](const std::string& message) {
        std::fprintf(stderr, "An Error Occurred\n%s\n", message.c_str());
        if (access("/usr/bin/zenity", X_OK) != 0)
            return;
        foundation::Process alert;
        alert.setExecutablePath("/usr/bin/zenity");
        alert.setArguments({"--error", "--title", "An Error Occurred", "--text", message});
        if (!alert.run())
            alert.waitUntilExit();
    };
    return environment;
}

Installer::Installer(Environment environment)
    : _environment(std::move(environment))
{
}

// Answers nothing when the copy holds exactly the files of the signed manifest, else the reason
// for the refusal. The manifest and signature come from the release folder, the files from the
// copy.
std::optional<std::string> Installer::verifyAgainstManifest(const fs::path& copy) const
{
    std::string failure;
    const auto text = update::readBoundedFile(_environment.installerFolder / "manifest.json",
                                              kMaximumManifestBytes, &failure);
    if (!text)
        return "the manifest is refused: " + failure;
    auto signature = update::readBoundedFile(_environment.installerFolder / "manifest.json.sig",
                                             kMaximumSignatureBytes, &failure);
    if (!signature)
        return "the manifest's signature is refused: " + failure;
    // A signature file usually ends in a line break, which is not part of the base64 text.
    while (!signature->empty() && (signature->back() == '\n' || signature->back() == ' '))
        signature->pop_back();
    // The signature is checked before the JSON is parsed, and over the same bytes in memory that
    // are parsed afterwards. Reading the file a second time would let the two differ.
    if (auto refused = update::verifySignature(reinterpret_cast<const unsigned char*>(text->data()),
                                               text->size(), *signature, _environment.publicKey))
        return "the manifest's signature is refused: " + *refused;
    std::error_code error;
    // With exceptions switched off, malformed text gives a discarded value. That is not an object,
    // so it ends in the same refusal as a manifest without "files".
    const auto manifest = nlohmann::json::parse(*text, nullptr, false);
    const auto files = manifest.is_object() ? manifest.find("files") : manifest.end();
    if (files == manifest.end() || !files->is_object())
        return "the manifest lists no files";
    // Keys are paths relative to the application folder with forward slashes, such as
    // "bin/corvana", the same form that generic_string() gives below.
    std::map<std::string, std::string> expected;
    for (const auto& [path, digest] : files->items()) {
        if (!digest.is_string())
            return "the manifest's entry " + path + " has no digest";
        expected[path] = digest.get<std::string>();
    }
    std::set<std::string> seen;
    for (fs::recursive_directory_iterator it(copy, error), end; !error && it != end; it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error)
            break;
        // Folders need no entry of their own; the manifest covers only files.
        if (fs::is_directory(status))
            continue;
        const auto relative = it->path().lexically_relative(copy).generic_string();
        if (!fs::is_regular_file(status))
            return relative + " is not a plain file";
        const auto wanted = expected.find(relative);
        if (wanted == expected.end())
            return relative + " is not in the manifest";
        // The digests are compared as text, so the manifest has to spell them exactly as
        // sha256OfFile() does.
        if (update::sha256OfFile(it->path()) != wanted->second)
            return relative + " does not match its digest";
        seen.insert(relative);
    }
    // An error ends the loop early. It is checked before the count, so that an unreadable folder
    // is not reported as missing files.
    if (error)
        return "the payload cannot be read: " + error.message();
    // Each path in "seen" was found in "expected", so equal counts mean equal sets. With three
    // files listed and two on disk, the payload is refused here.
    if (seen.size() != expected.size())
        return "files of the manifest are missing from the payload";
    return std::nullopt;
}

// Answers nothing on success, else a message fit for the user; the details go to the log. Each
// failure after copying has begun removes the staging folder before it returns.
std::optional<std::string> Installer::doInstall()
{
    const auto source = _environment.installerFolder / "toInstall" / kApplicationName;
    std::error_code error;
    if (!fs::is_directory(source, error))
        return std::string("Can't get main bundle resource path.");

    Destination destination;
    const auto isWritable = _environment.isWritable ? _environment.isWritable : writable;
    if (isWritable(_environment.optFolder)) {
        destination.folder = _environment.optFolder;
    } else {
        destination.folder = _environment.home / ".local" / "opt";
        // The parent comes first because mkdir() makes one level at a time. An entry already there
        // is kept with its mode, and a link counts as there even when its target is missing.
        for (const auto& folder : {_environment.home / ".local", destination.folder}) {
            if (fs::exists(fs::symlink_status(folder, error)))
                continue;
            if (mkdir(folder.c_str(), 0700) != 0)
                return std::string("Cannot create user applications directory.");
        }
    }
    destination.application = destination.folder / kApplicationName;
    LOG_INFO("Starting app copy to {}", destination.application.string());

    const auto previousName = destination.folder / kPreviousName;
    if (fs::exists(fs::symlink_status(previousName, error))) {
        // A failure is only logged: this folder has another name than the one being installed, so
        // it does not stand in the way.
        fs::remove_all(previousName, error);
        if (error)
            LOG_WARNING("Failed to remove existing application with previous name");
    }

    // Copied beside its place, checked there, then swapped in: the old installation stays whole until
    // the new one is complete and sound.
    const auto staging = destination.folder / (std::string(".") + kApplicationName + ".installing");
    // Both working folders lie beside the application, so changing places with it needs no copy to
    // another file system.
    const auto previous = destination.folder / (std::string(".") + kApplicationName + ".previous");
    // An installation or update killed while it swapped left the old folder aside: it goes back, or,
    // with the new one in place, away.
    if (auto mended = update::finishInterruptedSwap(destination.application, previous))
        LOG_INFO("Interrupted installation: {}", *mended);
    // Clears what an earlier, killed run may have left. The copy below does not overwrite, so a
    // file already there would make it fail.
    update::removeTree(staging);
    // Links are copied as links, never followed, and then refused by the manifest's check.
    fs::copy(source, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        LOG_ERROR("{}", error.message());
        update::removeTree(staging);
        return std::string("Failed to copy application.");
    }
    // Done before the check, which has to read each file and enter each folder whatever modes the
    // release folder had.
    if (!setInstalledModes(staging)) {
        LOG_ERROR("The modes of the copied application could not be set");
        update::removeTree(staging);
        return std::string("Failed to copy application.");
    }
    // The copy is checked, not the source, so a change in the release folder after copying cannot
    // reach the installation.
    if (auto refused = verifyAgainstManifest(staging)) {
        LOG_ERROR("The application's files do not match their manifest: {}", *refused);
        update::removeTree(staging);
        return std::string("The application's files are damaged. Download the installer again.");
    }
    // The manifest shows only that the files are the signed ones. This asks besides whether they
    // make up a program folder, before the old installation is touched.
    if (!update::isCorvanaLayout(staging)) {
        LOG_ERROR("The release folder holds no Corvana program");
        update::removeTree(staging);
        return std::string("The application's files are damaged. Download the installer again.");
    }
    if (auto failed = update::swapInFolder(staging, destination.application, previous,
                                           _environment.exchangeFolders, _environment.afterSwapStep)) {
        LOG_ERROR("{}", *failed);
        update::removeTree(staging);
        return std::string("Cannot remove existing version of application.");
    }
    // Set only after the swap has succeeded; launchAndFinish() reads it without checking.
    _destination = destination;
    return std::nullopt;
}

// Removes the previous generation from the user's and the shared folder. The first failure ends
// the work, so a later copy is not tried and the flag below is not set.
std::optional<std::string> Installer::uninstallOstrel()
{
    LOG_INFO("Starting to uninstall Ostrel");
    struct Copy {
        fs::path base;
        fs::path relative;
        const char* failure;
    };
    const std::vector<Copy> copies = {
        {_environment.home, fs::path(".local") / "opt" / kPreviousGeneration,
         "Failed to uninstall Ostrel from user Applications directory."},
        {_environment.optFolder, kPreviousGeneration,
         "Failed to uninstall Ostrel from system Applications directory."},
    };
    for (const auto& [base, relative, failure] : copies) {
        const auto folder = base / relative;
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        // A copy that is not there is no failure; with neither present, the flag is still set.
        if (!fs::exists(status))
            continue;
        if (!isRealFolderBelow(base, relative)) {
            // A link or a folder reached through one is left alone: the removal never follows a link.
            LOG_ERROR("{} is not a real folder; it is left in place", folder.string());
            return std::string(failure);
        }
        fs::remove_all(folder, error);
        if (error) {
            LOG_ERROR("{}", error.message());
            return std::string(failure);
        }
    }
    auto defaults = foundation::UserDefaults::standard();
    defaults->set(foundation::PropertyValue(true), "launchedAfterUpdateFromOstrel");
    defaults->synchronize();
    LOG_INFO("Ostrel uninstalled");
    return std::nullopt;
}

void Installer::writeDesktopEntry(const fs::path& program)
{
    std::error_code error;
    // An error here is not looked at, because opening the file below fails as well when the folder
    // is missing.
    fs::create_directories(_environment.applicationsFolder, error);
    const auto entry = _environment.applicationsFolder / kDesktopEntry;
    const auto temporary = entry.string() + ".tmp";
    {
        // The inner block closes the stream, which writes out its buffer before the file is
        // renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << "[Desktop Entry]\nType=Application\nVersion=1.1\nName=Corvana\nGenericName=Video meetings\n"
               "Comment=Join and hold video meetings\nExec="
            << execPath(program.string())
            << " %u\nIcon=corvana\nTerminal=false\nStartupNotify=true\nStartupWMClass=corvana\n"
               "Categories=Network;VideoConference;\nMimeType=x-scheme-handler/qvxb;\n";
        if (!out) {
            LOG_WARNING("Unable to write the desktop entry {}", entry.string());
            return;
        }
    }
    // Renaming within one folder replaces an older entry in one step, so a desktop that reads it
    // meanwhile sees the old or the new text, not half of one.
    fs::rename(temporary, entry, error);
    if (error) {
        LOG_WARNING("Unable to write the desktop entry {}: {}", entry.string(), error.message());
        return;
    }
    // Takes the entry's file name, not its path, because xdg-mime looks entries up by name. The
    // entry has to be in place first.
    if (_environment.registerSchemeHandler)
        _environment.registerSchemeHandler(kDesktopEntry);
    installIcon(program.parent_path().parent_path() / kIconInPayload);
}

// The data folder is the parent of the applications folder: with ".local/share/applications", the
// icon goes to ".local/share/icons/hicolor/scalable/apps/corvana.svg". A failure is logged and the
// installation goes on, since the program runs without its icon.
void Installer::installIcon(const fs::path& icon)
{
    const auto destination = _environment.applicationsFolder.parent_path() / kIconInDataFolder;
    const auto temporary = destination.string() + ".tmp";
    std::error_code error;
    fs::create_directories(destination.parent_path(), error);
    // Each step runs only if the one before it succeeded, so "error" still holds the first failure
    // when it is logged.
    if (!error)
        fs::copy_file(icon, temporary, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(temporary, destination, error);
    if (error) {
        LOG_WARNING("Unable to install the menu entry's icon {}: {}", destination.string(), error.message());
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
}

void Installer::unmountAfterDelay(const fs::path& folder)
{
    // The path is an argument of the shell, never part of its script.
    if (auto failed = _environment.startDetached(
            "/bin/sh", {"-c", "sleep 2; exec gio mount -u \"$1\"", "sh", folder.string()}))
        LOG_WARNING("Unable to eject disk image: {}", *failed);
}

// Needs a doInstall() that succeeded. Failures from here on are logged and do not change the
// result of run().
void Installer::launchAndFinish()
{
    const auto& destination = *_destination;
    std::optional<fs::path> ownMount;
    const auto folder = _environment.installerFolder;
    // Both the name and the mount are required, so a release unpacked into an ordinary folder
    // called "Corvana Installer" is not ejected.
    if (isInstallerMountName(folder.filename().string()) && _environment.isMountPoint &&
        _environment.isMountPoint(folder))
        ownMount = folder;

    const auto program = destination.application / "bin" / "corvana";
    writeDesktopEntry(program);

    // Stored before the program starts, so that it can find the flag on its first look.
    auto defaults = foundation::UserDefaults::standard();
    defaults->set(foundation::PropertyValue(true), "restartedAfterUpdate");
    defaults->synchronize();

    if (auto failed = _environment.startDetached(program, {"-firstTimeMeetingLaunch"}))
        LOG_ERROR("Failed to launch app: {}", *failed);
    else
        LOG_INFO("App launched");

    // The installer itself may be running from this image, which keeps it busy; the delay leaves
    // time for this process to end. The launched program runs from the destination and does not
    // hold the image.
    if (ownMount) {
        LOG_INFO("Attemping to unmount DMG at {}", ownMount->string());
        unmountAfterDelay(*ownMount);
    }
    LOG_INFO("Installation completed");
}

// Gives the exit status: 1 when the installation failed, else 0, even if the uninstallation or the
// launch did not work.
int Installer::run(const std::vector<std::string>& arguments)
{
    LOG_INFO("---Installer version: {}---", _environment.version);
    if (auto failure = doInstall()) {
        LOG_ERROR("Installation error: {}", *failure);
        if (_environment.showAlert)
            _environment.showAlert(*failure);
        return 1;
    }
    // The previous generation goes before Corvana starts, so that its flag is there when Corvana looks.
    for (const auto& argument : arguments) {
        // Arguments other than "-u" are passed over, and a repeated "-u" has no further effect.
        if (argument != "-u")
            continue;
        if (auto failure = uninstallOstrel())
            LOG_ERROR("Ostrel uninstallation error: {}", *failure);
        break;
    }
    launchAndFinish();
    return 0;
}

} // namespace installer
