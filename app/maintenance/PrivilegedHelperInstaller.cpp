/*
 * Installs the helper by running a verified copy of it through pkexec, and reports the outcome as
 * an optional error where empty means success. The application's helper and its version file are
 * copied into a temporary folder, the digest is taken from that copy, and the copy's path becomes
 * the first word of the command handed to the authoriser. The folder is removed when the
 * installation returns, so an authoriser must finish the command before returning. The locations
 * chosen here also decide which user the socket's peer has to be.
 */
#include "app/maintenance/PrivilegedHelperInstaller.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/update/FileDigest.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int kPkexecDismissed = 126;
constexpr int kPkexecNotAuthorised = 127;

// A folder of the user's only, removed with what it holds when the object goes.
class PrivateFolder final {
public:
    PrivateFolder()
    {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        fs::path base = (runtime && *runtime) ? fs::path(runtime) : fs::temp_directory_path();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and
        // creates the folder with access for its owner alone. On failure the path stays empty,
        // which is what the installer tests for.
        std::string pattern = (base / "corvana-helper-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~PrivateFolder()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        if (!_path.empty())
            fs::remove_all(_path, error);
    }
    // A copied object would remove the folder while the other one still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

} // namespace

PkexecAuthoriser::PkexecAuthoriser(fs::path pkexec)
    : _pkexec(std::move(pkexec))
{
}

std::optional<HelperInstallError> PkexecAuthoriser::outcome(int exitStatus, const std::string& standardError)
{
    if (exitStatus == 0)
        return std::nullopt;
    if (exitStatus == kPkexecDismissed)
        return HelperInstallError{kAuthorizationCanceled, "The authentication dialog was dismissed"};
    if (exitStatus == kPkexecNotAuthorised) {
        // pkexec gives the same status for a refusal and for having nobody to ask, so only its
        // error text tells the two apart.
        if (standardError.find("No authentication agent") != std::string::npos)
            return HelperInstallError{kAuthorizationInteractionNotAllowed,
                                      "No authentication agent is running"};
        return HelperInstallError{kAuthorizationDenied, "Not authorised"};
    }
    // Other statuses are passed on as they are: 3 becomes code 3. Exit statuses are not negative,
    // so they cannot be mistaken for the negative codes of the authorisation.
    return HelperInstallError{exitStatus, "The installation ended with status " + std::to_string(exitStatus)};
}

std::optional<HelperInstallError>
PkexecAuthoriser::runAsAdministrator(const std::vector<std::string>& command, const std::string& promptText)
{
    if (command.empty())
        return HelperInstallError{kHelperNotTrusted, "No command to run"};
    if (access(_pkexec.c_str(), X_OK) != 0)
        return HelperInstallError{kAuthorizationInteractionNotAllowed, "pkexec is not installed"};
    // pkexec shows the action's own message; the reason is kept in the log.
    LOG_INFO("Asking for an administrator's consent: {}", promptText);
    foundation::Process process;
    process.setExecutablePath(_pkexec);
    process.setArguments(command);
    process.setStandardOutput(foundation::Process::Stream::discard);
    // Captured because outcome searches this text when the status is 127.
    process.setStandardError(foundation::Process::Stream::capture);
    if (auto failed = process.run())
        return HelperInstallError{kAuthorizationInteractionNotAllowed, failed->message};
    process.waitUntilExit();
    const auto termination = process.termination();
    // A run ended by something other than a normal exit, such as a signal, has no exit status to
    // interpret.
    if (!termination || termination->reason != foundation::Process::TerminationReason::exit)
        return HelperInstallError{kAuthorizationDenied, "pkexec did not finish"};
    return outcome(termination->status, termination->standardError);
}

PrivilegedHelperLocations PrivilegedHelperLocations::standard()
{
    PrivilegedHelperLocations locations;
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("CORVANA_PRIVILEGED_HELPER_DIR"); folder && *folder) {
        locations.systemFolder = folder;
        locations.socketPath = locations.systemFolder / "com.corvananet.PrivilegedHelper.sock";
        // The connection compares the peer's user with this value, so a helper started by the
        // current user is accepted here. The standard branch keeps the default of 0, which is
        // root.
        locations.helperUser = getuid();
        locations.socketActivated = false;
        return locations;
    }
    locations.systemFolder = "/usr/local/libexec/corvana";
    locations.socketPath = "/run/com.corvananet.PrivilegedHelper.sock";
    return locations;
}

std::optional<HelperInstallError>
PrivilegedHelperInstaller::installHelper(const std::string& label, const std::string& promptText,
                                         const HelperInstallRequest& request,
                                         PrivilegedHelperAuthoriser& authoriser)
{
    PrivateFolder folder;
    if (folder.path().empty())
        return HelperInstallError{kHelperNotTrusted, "No private folder for the helper's copy"};
    const fs::path copy = folder.path() / label;
    std::error_code error;
    fs::copy_file(request.applicationHelper, copy, error);
    // Skipped when the first copy failed, so the error that is reported is the first one.
    if (!error)
        fs::copy_file(request.applicationHelper.string() + ".version", copy.string() + ".version", error);
    if (error)
        return HelperInstallError{kHelperNotTrusted,
                                  "The application's helper cannot be read: " + error.message()};
    // The digest is taken from the copy, so a later change to the application's file does not
    // alter what was compared. A file that gives no digest is refused just like a mismatch.
    const auto digest = update::sha256OfFile(copy);
    if (!digest || *digest != request.expectedDigest)
        return HelperInstallError{kHelperNotTrusted,
                                  "The application's helper is not the one it was built with"};
    // Replaces the copied mode with 0500, since the copy has to be executable whatever bits it
    // had.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_exec, error);

    // The user id is passed explicitly because pkexec runs the command as another user, whose own
    // id would not tell who asked.
    std::vector<std::string> command{copy.string(),
                                     "--install",
                                     request.locations.systemFolder.string(),
                                     "--application",
                                     request.applicationFolder.string(),
                                     "--drivers",
                                     request.driversFolder.string(),
                                     "--user",
                                     std::to_string(getuid())};
    if (request.locations.socketActivated)
        command.push_back("--activate");
    return authoriser.runAsAdministrator(command, promptText);
}

} // namespace app
