#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The codes of the authorisation's refusals, as the client tells them apart.
inline constexpr int kAuthorizationDenied = -60005;
inline constexpr int kAuthorizationCanceled = -60006;
inline constexpr int kAuthorizationInteractionNotAllowed = -60007;
// The application's copy of the helper is not the one it was built with (or cannot be read).
inline constexpr int kHelperNotTrusted = -67050;

// Why the helper was not installed: a code (one of the above, or the installing command's own exit
// status) and a description for the log.
struct HelperInstallError {
    int code = 0;
    std::string description;
};

// Runs a command as the administrator, once one has consented. Blocks its thread meanwhile.
class PrivilegedHelperAuthoriser {
public:
    virtual ~PrivilegedHelperAuthoriser() = default;
    // Nothing when the command ran and succeeded.
    virtual std::optional<HelperInstallError> runAsAdministrator(const std::vector<std::string>& command,
                                                                 const std::string& promptText) = 0;
};

// The desktop's authorisation agent through polkit's pkexec. A dismissed dialog gives
// `kAuthorizationCanceled`, a refusal `kAuthorizationDenied`, no agent (or no pkexec) to ask with
// `kAuthorizationInteractionNotAllowed`; a command that ran and failed gives its exit status. pkexec
// shows its own text for the request; the prompt goes to the log only.
class PkexecAuthoriser final : public PrivilegedHelperAuthoriser {
public:
    explicit PkexecAuthoriser(std::filesystem::path pkexec = "/usr/bin/pkexec");
    std::optional<HelperInstallError> runAsAdministrator(const std::vector<std::string>& command,
                                                         const std::string& promptText) override;

    // The outcome of a finished pkexec run by its exit status and standard error.
    static std::optional<HelperInstallError> outcome(int exitStatus, const std::string& standardError);

private:
    std::filesystem::path _pkexec;
};

// Where the privileged helper is installed and listens, and as whom it runs. The standard places are
// the system's: /usr/local/libexec/corvana and /run/com.corvananet.PrivilegedHelper.sock, as root, started
// by its socket unit. $CORVANA_PRIVILEGED_HELPER_DIR moves both into that folder, run as the current user
// and without a socket unit (tests).
struct PrivilegedHelperLocations {
    std::filesystem::path systemFolder;
    std::filesystem::path socketPath;
    unsigned helperUser = 0;
    bool socketActivated = true;

    static PrivilegedHelperLocations standard();
    std::filesystem::path installedHelper(const std::string& label) const { return systemFolder / label; }
};

// What an installation copies and for whom.
struct HelperInstallRequest {
    // The application's own copy of the helper, with its version side file beside it (".version").
    std::filesystem::path applicationHelper;
    // The digest that copy must have: the one the application was built with.
    std::string expectedDigest;
    // The installed application folder, the only place the helper installs drivers from.
    std::filesystem::path applicationFolder;
    // Where the helper installs drivers.
    std::filesystem::path driversFolder;
    PrivilegedHelperLocations locations;
};

// Installs the privileged helper with an administrator's consent. The application's copy is first
// copied into a private folder and checked against the built digest there, so what runs as the
// administrator is exactly what was checked; the helper then copies itself into the system folder.
class PrivilegedHelperInstaller final {
public:
    PrivilegedHelperInstaller() = delete;
    // Synchronous: blocks while the authorisation dialog is open. Nothing when the helper is installed.
    static std::optional<HelperInstallError> installHelper(const std::string& label,
                                                           const std::string& promptText,
                                                           const HelperInstallRequest& request,
                                                           PrivilegedHelperAuthoriser& authoriser);
};

} // namespace app
