#pragma once

#include "platform/foundation/EnumTable.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class Process;
class URLSession;
} // namespace foundation

namespace common {

// The helper programs the application looks after. The first is the menu-bar helper, which shares the
// signed-in session (its path may read the keychain item).
enum class HelperApplicationType { menuBarHelper, daemon };
inline constexpr foundation::EnumTable<HelperApplicationType, 2> kHelperApplicationTypes{{{
    {HelperApplicationType::menuBarHelper, "menuBarHelper"},
    {HelperApplicationType::daemon, "daemon"},
}}};
inline std::string_view rawValue(HelperApplicationType value)
{
    return kHelperApplicationTypes.rawValue(value);
}

// Configuring, starting and stopping the helper programs.
//
// Configured means started at log-in: an XDG autostart entry "<identifier>.desktop" in the user's
// autostart folder. Started means running as a child of this program, launched directly (no shell) from
// the path `helperAppPath` gives; stopping ends that child and asks any other running instance to quit
// with the distributed notification `quitNotificationName` ("com.corvananet.Zelk.helper.quit.<type>").
// The menu-bar helper owns `helperBusName` on the session bus while it runs, one per session: it counts
// as running whoever started it (at log-in, an earlier run), a start beside it starts nothing, and a
// stop waits (at most ten seconds) until the running one has quit on the notice. The daemon also
// answers on the loopback port of the single sign-on redirect; `isDaemonReachable` asks it.
class HelperApplicationServiceProtocol {
public:
    virtual ~HelperApplicationServiceProtocol() = default;
    virtual bool isHelperConfigured(HelperApplicationType type) const = 0;
    virtual bool configureHelper(HelperApplicationType type) = 0;
    virtual bool deconfigureHelper(HelperApplicationType type) = 0;
    virtual bool reconfigureHelper(HelperApplicationType type) = 0;
    virtual bool startHelper(HelperApplicationType type) = 0;
    virtual bool stopHelper(HelperApplicationType type) = 0;
    virtual bool restartHelper(HelperApplicationType type) = 0;
    virtual bool isHelperRunning(HelperApplicationType type) const = 0;
    // The clean-ups of earlier versions' helpers: their autostart entries under their old names.
    virtual void removeOldMenuBarHelper() = 0;
    virtual void removeOldDaemon() = 0;
    virtual void removeOldLaunchAgents() = 0;
    virtual void removeOldLoginItems() = 0;
    // Whether the daemon answers on its loopback endpoint; `completion` runs once, on the main thread.
    virtual void isDaemonReachable(std::function<void(bool)> completion) = 0;
};

class HelperApplicationService final : public HelperApplicationServiceProtocol {
public:
    static constexpr const char* kDaemonStatusURL = "http://127.0.0.1:18171/status";

    explicit HelperApplicationService(std::shared_ptr<foundation::URLSession> urlSession);
    ~HelperApplicationService() override;

    // Where the helper's program is: shipped beside the application ("corvana-menu", "corvana-helperd"),
    // or named by CORVANA_MENU_HELPER / CORVANA_DAEMON. Absent when it is not installed.
    static std::optional<std::filesystem::path> helperAppPath(HelperApplicationType type);
    // The autostart entry's file.
    static std::filesystem::path autostartEntry(HelperApplicationType type);
    // The name the helper owns on the session bus while it runs; absent for a helper that owns none.
    static std::optional<std::string> helperBusName(HelperApplicationType type);
    // The distributed notification on which a running helper quits.
    static std::string quitNotificationName(HelperApplicationType type);

    bool isHelperConfigured(HelperApplicationType type) const override;
    bool configureHelper(HelperApplicationType type) override;
    bool deconfigureHelper(HelperApplicationType type) override;
    bool reconfigureHelper(HelperApplicationType type) override;
    bool startHelper(HelperApplicationType type) override;
    bool stopHelper(HelperApplicationType type) override;
    bool restartHelper(HelperApplicationType type) override;
    bool isHelperRunning(HelperApplicationType type) const override;
    void removeOldMenuBarHelper() override;
    void removeOldDaemon() override;
    void removeOldLaunchAgents() override;
    void removeOldLoginItems() override;
    void isDaemonReachable(std::function<void(bool)> completion) override;

private:
    void removeAutostartEntry(const std::string& fileName);

    std::shared_ptr<foundation::URLSession> _urlSession;
    std::map<HelperApplicationType, std::unique_ptr<foundation::Process>> _running;
};

// The text of an autostart entry that runs `executable` (quoted as desktop entries quote arguments).
std::string autostartEntryText(const std::string& name, const std::filesystem::path& executable);

} // namespace common
