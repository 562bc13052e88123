#include "frameworks/common/HelperApplicationService.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Process.h"
#include "platform/foundation/SessionBusNames.h"
#include "platform/foundation/StandardPaths.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLSession.h"

#include <chrono>
#include <cstdlib>

namespace common {

namespace {

struct HelperInfo {
    const char* program;
    const char* environmentVariable;
    const char* identifier;
    const char* name;
    const char* busName; // nullptr: the helper owns no name
};

constexpr HelperInfo kMenuBarHelper{"corvana-menu", "CORVANA_MENU_HELPER", "com.corvananet.ZelkMenu",
                                    "Corvana Menu", "app.corvana.CorvanaMenu"};
constexpr HelperInfo kDaemon{"corvana-helperd", "CORVANA_DAEMON", "com.corvananet.ZelkHelper",
                             "Corvana Helper", nullptr};

HelperInfo infoOf(HelperApplicationType type)
{
    return type == HelperApplicationType::daemon ? kDaemon : kMenuBarHelper;
}

// How long a stop waits for a helper it did not start to give up its name.
constexpr std::chrono::milliseconds kQuitWait{10000};

// Desktop entries quote an argument in double quotes with a backslash before '"', '`', '$' and '\\';
// the file's string escapes then double every backslash. "%" is doubled so no field code is expanded.
std::string quotedExecArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        else if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace

std::string autostartEntryText(const std::string& name, const std::filesystem::path& executable)
{
    std::string cleanName;
    for (char c : name)
        cleanName += (c == '\n' || c == '\r') ? ' ' : c;
    return "[Desktop Entry]\nType=Application\nName=" + cleanName +
           "\nExec=" + quotedExecArgument(executable.string()) +
           "\nX-GNOME-Autostart-enabled=true\nNoDisplay=true\n";
}

HelperApplicationService::HelperApplicationService(std::shared_ptr<foundation::URLSession> urlSession)
    : _urlSession(std::move(urlSession))
{
    foundation::precondition(_urlSession != nullptr, "HelperApplicationService: a URL session is required");
}

HelperApplicationService::~HelperApplicationService() = default;

std::optional<std::filesystem::path> HelperApplicationService::helperAppPath(HelperApplicationType type)
{
    auto info = infoOf(type);
    if (const char* path = std::getenv(info.environmentVariable); path && *path)
        return std::filesystem::path(path);
    return foundation::Bundle::main()->pathForAuxiliaryExecutable(info.program);
}

std::filesystem::path HelperApplicationService::autostartEntry(HelperApplicationType type)
{
    return foundation::StandardPaths::configHome() / "autostart" /
           (std::string(infoOf(type).identifier) + ".desktop");
}

bool HelperApplicationService::isHelperConfigured(HelperApplicationType type) const
{
    return foundation::FileManager::defaultManager().fileExists(autostartEntry(type));
}

bool HelperApplicationService::configureHelper(HelperApplicationType type)
{
    auto path = helperAppPath(type);
    if (!path) {
        LOG_ERROR("The {} is not installed; it cannot start at log-in",
                  kHelperApplicationTypes.rawValue(type));
        return false;
    }
    auto entry = autostartEntry(type);
    auto& files = foundation::FileManager::defaultManager();
    if (auto made = files.createDirectory(entry.parent_path(), foundation::IntermediateDirectories::create);
        !made && !files.fileExists(entry.parent_path())) {
        LOG_ERROR("The autostart folder cannot be made: {}", made.description());
        return false;
    }
    auto written =
        files.write(foundation::dataFromString(autostartEntryText(infoOf(type).name, *path)), entry);
    if (!written) {
        LOG_ERROR("The {} cannot be set to start at log-in: {}", kHelperApplicationTypes.rawValue(type),
                  written.description());
        return false;
    }
    LOG_INFO("The {} starts at log-in", kHelperApplicationTypes.rawValue(type));
    return true;
}

bool HelperApplicationService::deconfigureHelper(HelperApplicationType type)
{
    auto entry = autostartEntry(type);
    auto& files = foundation::FileManager::defaultManager();
    if (!files.fileExists(entry))
        return true;
    auto removed = files.removeItem(entry);
    if (!removed)
        LOG_ERROR("The {}'s autostart entry cannot be removed: {}", kHelperApplicationTypes.rawValue(type),
                  removed.description());
    return static_cast<bool>(removed);
}

bool HelperApplicationService::reconfigureHelper(HelperApplicationType type)
{
    return deconfigureHelper(type) && configureHelper(type);
}

std::optional<std::string> HelperApplicationService::helperBusName(HelperApplicationType type)
{
    if (const char* name = infoOf(type).busName)
        return name;
    return std::nullopt;
}

std::string HelperApplicationService::quitNotificationName(HelperApplicationType type)
{
    return "com.corvananet.Zelk.helper.quit." + std::string(kHelperApplicationTypes.rawValue(type));
}

bool HelperApplicationService::isHelperRunning(HelperApplicationType type) const
{
    auto found = _running.find(type);
    if (found != _running.end() && found->second->isRunning())
        return true;
    // One that started at log-in or from an earlier run owns the helper's name.
    const char* name = infoOf(type).busName;
    return name && foundation::SessionBusNames::hasOwner(name);
}

bool HelperApplicationService::startHelper(HelperApplicationType type)
{
    // Never a second one beside a running one (which would show a second tray item).
    if (isHelperRunning(type)) {
        LOG_INFO("The {} runs already", kHelperApplicationTypes.rawValue(type));
        return true;
    }
    auto path = helperAppPath(type);
    if (!path) {
        LOG_ERROR("The {} is not installed; it cannot start", kHelperApplicationTypes.rawValue(type));
        return false;
    }
    auto process = std::make_unique<foundation::Process>();
    process->setExecutablePath(*path);
    process->setArguments({});
    if (auto error = process->run()) {
        LOG_ERROR("The {} cannot start: {}", kHelperApplicationTypes.rawValue(type), error->message);
        return false;
    }
    LOG_INFO("Started the {}", kHelperApplicationTypes.rawValue(type));
    _running[type] = std::move(process);
    return true;
}

bool HelperApplicationService::stopHelper(HelperApplicationType type)
{
    const char* name = infoOf(type).busName;
    // Asked before the notice goes out: one that runs now is waited for below.
    const bool otherRunning = name && foundation::SessionBusNames::hasOwner(name);
    foundation::DistributedNotificationCenter::defaultCenter().post(quitNotificationName(type));
    if (auto found = _running.find(type); found != _running.end()) {
        if (found->second->isRunning()) {
            found->second->terminate();
            found->second->waitUntilExit();
        }
        _running.erase(found);
        LOG_INFO("Stopped the {}", kHelperApplicationTypes.rawValue(type));
    }
    bool stopped = true;
    // A helper of log-in or of an earlier run quits on the notice; a start right after this one must
    // not find it still on its way out.
    if (otherRunning) {
        stopped = foundation::SessionBusNames::waitUntilUnowned(name, kQuitWait);
        if (stopped)
            LOG_INFO("The running {} quit when asked", kHelperApplicationTypes.rawValue(type));
        else
            LOG_ERROR("The running {} did not quit when asked", kHelperApplicationTypes.rawValue(type));
    }
    return stopped;
}

bool HelperApplicationService::restartHelper(HelperApplicationType type)
{
    stopHelper(type);
    return startHelper(type);
}

void HelperApplicationService::removeAutostartEntry(const std::string& fileName)
{
    auto entry = foundation::StandardPaths::configHome() / "autostart" / fileName;
    auto& files = foundation::FileManager::defaultManager();
    if (!files.fileExists(entry))
        return;
    if (auto removed = files.removeItem(entry); removed)
        LOG_INFO("Removed the earlier version's autostart entry {}", fileName);
    else
        LOG_WARNING("The earlier version's autostart entry {} cannot be removed: {}", fileName,
                    removed.description());
}

void HelperApplicationService::removeOldMenuBarHelper()
{
    removeAutostartEntry("com.corvananet.OstrelMenu.desktop");
}
void HelperApplicationService::removeOldDaemon()
{
    removeAutostartEntry("com.corvananet.OstrelHelper.desktop");
}
void HelperApplicationService::removeOldLaunchAgents()
{
    removeAutostartEntry("com.corvananet.Ostrel.agent.desktop");
}
void HelperApplicationService::removeOldLoginItems()
{
    removeAutostartEntry("com.corvananet.Ostrel.desktop");
}

void HelperApplicationService::isDaemonReachable(std::function<void(bool)> completion)
{
    foundation::URLRequest request(*foundation::URL::fromString(kDaemonStatusURL),
                                   foundation::URLRequestCachePolicy::reloadIgnoringLocalCacheData, 2);
    _urlSession
        ->dataTask(
            request,
            [completion = std::move(completion)](std::optional<foundation::Data>,
                                                 std::shared_ptr<const foundation::URLResponse> response,
                                                 std::optional<foundation::URLError> error) {
                bool reachable = !error && response && response->httpResponse() &&
                                 response->httpResponse()->statusCode() / 100 == 2;
                if (foundation::isMainThread())
                    completion(reachable);
                else
                    foundation::DispatchQueue::main().async(
                        [completion, reachable] { completion(reachable); });
            })
        ->resume();
}

} // namespace common
