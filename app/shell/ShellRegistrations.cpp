#include "app/shell/ShellRegistrations.h"

#include "app/devices/DevicePreferenceManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/PasteboardProtocol.h"
#include "app/session/MeetingLinkParser.h"
#include "app/shell/ApplicationState.h"
#include "app/shell/EmailPreferenceManager.h"
#include "app/shell/ImageDownloader.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "app/shell/LocalConfigFileManager.h"
#include "app/shell/PasteboardContentsManager.h"
#include "app/shell/PreferencesDisplayManager.h"
#include "app/shell/SimulatedBrowserWorkspace.h"
#include "app/shell/UserPrivilegeService.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Workspace.h"
#include "platform/kit/app/Application.h"

namespace app {

using basecore::addService;
using basecore::Container;
using basecore::ObjectScope;
using basecore::Resolver;

namespace {

// The pasteboard watcher only asks whether a text is a meeting link; the link parser answers that.
class MeetingLinkDetector final : public MeetingLinkDetectorProtocol {
public:
    explicit MeetingLinkDetector(std::shared_ptr<MeetingLinkParserProtocol> parser)
        : _parser(std::move(parser))
    {
    }
    bool isMeetingLink(const std::string& text) const override
    {
        return _parser->parseMeetingLink(text).has_value();
    }

private:
    std::shared_ptr<MeetingLinkParserProtocol> _parser;
};

// The configuration file hands its preferred devices to the device policy.
class ConfigFileDevicePreferences final : public ConfigFileDevicePreferencesProtocol {
public:
    explicit ConfigFileDevicePreferences(std::shared_ptr<DevicePreferenceManagerProtocol> policy)
        : _policy(std::move(policy))
    {
    }
    void loadFromConfigFile(const std::vector<std::string>& preferredCameras,
                            const std::vector<std::string>& preferredMicrophones,
                            const std::vector<std::string>& preferredSpeakers) override
    {
        _policy->loadFromConfigFile(preferredCameras, preferredMicrophones, preferredSpeakers);
    }

private:
    std::shared_ptr<DevicePreferenceManagerProtocol> _policy;
};

// The process-wide platform objects, each behind the interface it is registered as.
template <typename Interface, typename Make> std::shared_ptr<Interface> processWide(Make make)
{
    static std::shared_ptr<Interface> instance = make();
    return instance;
}

} // namespace

void registerShellServices(Container& container)
{
    addService<ApplicationStateProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return ApplicationState::create(r.resolveRequired<CustomBrandingManagerProtocol>());
    });
    // The desktop's browser, with the embedded service's calendar consent answered in process.
    addService<common::WorkspaceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto desktop = processWide<common::WorkspaceProtocol>(
            [] { return std::make_shared<common::SharedWorkspace>(foundation::Workspace::shared()); });
        std::weak_ptr<basecore::UserSessionProtocol> session =
            r.resolveRequired<basecore::UserSessionProtocol>();
        return std::make_shared<SimulatedBrowserWorkspace>(
            std::move(desktop), [] { return simservice::SimRESTService::embedded(); },
            [session]() -> std::optional<std::int64_t> {
                auto current = session.lock();
                return current && current->signedIn()->value() ? current->userID()->value() : std::nullopt;
            },
            [](const std::vector<std::string>& urls) { kit::Application::shared().deliverOpenURLs(urls); });
    });
    addService<common::BundleProtocol>(container, ObjectScope::weak, [](Resolver&) {
        return processWide<common::BundleProtocol>(
            [] { return std::make_shared<common::BundleWrapper>(foundation::Bundle::main()); });
    });
    addService<common::FileManagerProtocol>(container, ObjectScope::weak, [](Resolver&) {
        return processWide<common::FileManagerProtocol>(
            [] { return std::make_shared<common::DefaultFileManager>(); });
    });
    addService<common::PersistenceManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::PersistenceManager>();
    });
    addService<PasteboardProtocol>(container, ObjectScope::container,
                                   [](Resolver&) { return std::make_shared<SystemPasteboard>(); });
    addService<common::InterAppCommunicationManagerProtocol>(
        container, ObjectScope::container, [](Resolver&) {
            return std::make_shared<common::InterAppCommunicationManager>(
                foundation::DistributedNotificationCenter::defaultCenter());
        });
    addService<common::HelperApplicationServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<common::HelperApplicationService>(
            r.resolveRequired<foundation::URLSession>());
    });
    addService<ImageDownloaderProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ImageDownloader>(r.resolveRequired<foundation::URLSession>());
    });
    addService<PreferencesDisplayManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<PreferencesDisplayManager>();
    });
    addService<UserPrivilegeServiceProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<UserPrivilegeService>();
    });
    addService<EmailPreferenceManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto gdprService = r.resolveRequired<api::GDPRServiceProtocol>();
        auto defaults = r.resolveRequired<basecore::UserDefaultsProtocol>();
        auto userSession = r.resolveRequired<basecore::UserSessionProtocol>();
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        return EmailPreferenceManager::create(
            std::move(gdprService), std::move(defaults), std::move(userSession), std::move(appOwnerManager),
            r.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>(),
            r.resolveRequired<api::WebLoginCodeServiceProtocol>());
    });
    addService<LocalConfigFileManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        auto appOwnerManager = r.resolveRequired<basecore::AppOwnerManagerProtocol>();
        auto devicePolicy = std::make_shared<ConfigFileDevicePreferences>(
            r.resolveRequired<DevicePreferenceManagerProtocol>());
        return std::make_shared<LocalConfigFileManager>(
            std::make_shared<LocalConfigFileReader>(), std::move(appOwnerManager), std::move(devicePolicy),
            r.resolveRequired<basecore::FeatureOverrideManagerProtocol>());
    });
    addService<LoadingSpinnerUIManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<LoadingSpinnerUIManager>(
            r.resolveRequired<clientcore::MeetingJoinManagerProtocol>());
    });
    addService<PasteboardContentsManager>(container, ObjectScope::container, [](Resolver& r) {
        auto detector = std::make_shared<MeetingLinkDetector>(r.resolveRequired<MeetingLinkParserProtocol>());
        auto applicationActive = r.resolveRequired<ApplicationStateProtocol>()->applicationActive();
        auto pasteboard = r.resolveRequired<PasteboardProtocol>();
        return std::make_shared<PasteboardContentsManager>(std::move(detector), std::move(applicationActive),
                                                           std::move(pasteboard),
                                                           r.resolveRequired<basecore::Analytics>());
    });
}

} // namespace app
