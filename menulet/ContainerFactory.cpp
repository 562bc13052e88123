#include "menulet/ContainerFactory.h"

#include "frameworks/api/ServiceClientRegistrations.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/KeychainUserSessionPersistence.h"
#include "frameworks/basecore/ServiceRegistration.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionPersistenceProtocol.h"
#include "frameworks/common/AnalyticsFactory.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/CommonRegistrations.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/HelperApplicationUninstallManager.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/simservice/SimService.h"
#include "menulet/ApplicationControl.h"
#include "menulet/LaunchAppManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/URLSession.h"
#include "platform/foundation/Workspace.h"

namespace menulet {

using basecore::addService;
using basecore::ObjectScope;
using basecore::Resolver;

void ContainerFactory::registerServices(basecore::Container& container)
{
    auto defaults = std::shared_ptr<basecore::UserDefaultsProtocol>(
        basecore::DefaultsStore::forSuite(kUserDefaultsSuite));
    // The session as Corvana keeps it; the helper lists no other program for the item and migrates
    // nothing.
    auto persistence = basecore::makeUserSessionPersistence(defaults, {});
    addService<basecore::UserSessionPersistenceProtocol>(container, ObjectScope::container,
                                                         [persistence](Resolver&) { return persistence; });
    api::registerUserSession(container, defaults, persistence, true);

    addService<common::WorkspaceProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::SharedWorkspace>(foundation::Workspace::shared());
    });
    addService<common::FileManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::DefaultFileManager>();
    });
    addService<common::ApplicationControlProtocol>(
        container, ObjectScope::container, [](Resolver&) { return std::make_shared<ApplicationControl>(); });
    addService<common::HelperApplicationServiceProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<common::HelperApplicationService>(
            r.resolveRequired<foundation::URLSession>());
    });
    addService<common::HelperApplicationUninstallManagerProtocol>(
        container, ObjectScope::container, [](Resolver& r) {
            // The helper is installed beside Corvana's program: that folder is watched.
            auto folder = foundation::ProcessInfo::processInfo().executablePath().parent_path();
            auto fileManager = r.resolveRequired<common::FileManagerProtocol>();
            auto applicationControl = r.resolveRequired<common::ApplicationControlProtocol>();
            return common::HelperApplicationUninstallManager::create(
                common::HelperApplicationType::menuBarHelper, std::move(folder), std::move(fileManager),
                std::move(applicationControl), r.resolveRequired<common::HelperApplicationServiceProtocol>());
        });
    addService<ProtocolUrlLauncher>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<ProtocolUrlLauncher>(r.resolveRequired<common::WorkspaceProtocol>());
    });
    addService<LaunchAppManager>(container, ObjectScope::container, [](Resolver& r) {
        return std::make_shared<LaunchAppManager>(r.resolveRequired<ProtocolUrlLauncher>());
    });
    addService<common::PersistenceManagerProtocol>(container, ObjectScope::container, [](Resolver&) {
        return std::make_shared<common::PersistenceManager>();
    });
    addService<common::InterAppCommunicationManagerProtocol>(
        container, ObjectScope::container, [](Resolver&) {
            return std::make_shared<common::InterAppCommunicationManager>(
                foundation::DistributedNotificationCenter::defaultCenter());
        });
    addService<simservice::SimService>(container, ObjectScope::container,
                                       [](Resolver&) { return simservice::SimService::shared(); });
    // The helper's own analytics suite, never Corvana's.
    addService<basecore::Analytics>(container, ObjectScope::container, [](Resolver&) {
        return common::AnalyticsFactory::createInstance(
            common::SupportedAnalyticsFramework::recorder, basecore::DefaultsStore::forSuite(kAnalyticsSuite),
            std::make_shared<common::BundleWrapper>(foundation::Bundle::main()));
    });
    api::registerServiceClients(container, true);
    addService<basecore::AppOwnerFeatureManagerProtocol>(container, ObjectScope::container, [](Resolver& r) {
        return basecore::AppOwnerFeatureManager::create(
            r.resolveRequired<basecore::AppOwnerManagerProtocol>());
    });
    common::registerMeetingListServices(container);
    common::registerCalendarServices(container);
    common::registerMonitorServices(container, true);
}

std::shared_ptr<basecore::Container> ContainerFactory::createContainer()
{
    auto container = basecore::Container::create();
    registerServices(*container);
    container->resolveRequired<common::HelperApplicationUninstallManagerProtocol>();
    container->resolveRequired<common::SignInStateMonitorProtocol>();
    container->resolveRequired<common::CustomBrandingMonitorProtocol>();
    return container;
}

} // namespace menulet
