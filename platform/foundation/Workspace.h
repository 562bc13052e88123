#pragma once

#include "platform/foundation/Process.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

class URL;

// An application running in the user's session, as far as the desktop tells: a program that owns its
// identifier as a name on the session bus (as a single-instance application does).
struct RunningApplication {
    std::string bundleIdentifier;
    int processIdentifier = 0;
    // From /proc; empty when the process is not ours to inspect.
    std::filesystem::path executablePath;
};

// The desktop's services: opening URLs in the user's programs, launching applications, file icons and
// the running applications. Main thread.
class Workspace final {
public:
    // The shared workspace: URLs open with `xdg-open` from PATH, or with the program named by the
    // environment variable CORVANA_URL_OPENER when set (tests point it at a recorder); its own URL
    // scheme is "qvxb".
    static Workspace& shared();

    // `urlOpener` is the program that opens a URL and its leading arguments; the URL follows them as one
    // argument of its own. `ownScheme` is the scheme of this system's own URLs.
    Workspace(std::vector<std::string> urlOpener, std::string ownScheme);

    // Opens a web page or a mail address (http, https, mailto) in the user's program for it. Any other
    // scheme is refused with a logged error, so that text from outside (a chat link, a server answer)
    // cannot open local files or start other handlers. True when the opener was started; it is not
    // waited for.
    bool open(const URL& url);
    // Opens a URL of this system's own scheme, which the desktop hands to the registered application
    // (starting it when needed). Any other scheme is refused with a logged error.
    bool openOwnURL(const URL& url);

    // Launches an application (an executable) with arguments, detached: it outlives this program.
    [[nodiscard]] std::optional<ProcessLaunchError> launchApplication(const std::filesystem::path& executable,
                                                                      std::vector<std::string> arguments);

    // Sets the custom icon that file managers show for `file` to the image file `image`, or removes the
    // custom icon when `image` is absent. False, with a debug line, when the file or the image is missing
    // or the desktop keeps no file metadata.
    bool setIcon(const std::optional<std::filesystem::path>& image, const std::filesystem::path& file);

    // The running applications with `bundleIdentifier`: at most one, the owner of that name on the
    // session bus. Empty without a session bus.
    std::vector<RunningApplication> runningApplications(const std::string& bundleIdentifier) const;

private:
    bool launchOpener(const URL& url);

    std::vector<std::string> _urlOpener;
    std::string _ownScheme;
};

} // namespace foundation
