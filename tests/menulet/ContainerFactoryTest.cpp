#include "menulet/ContainerFactory.h"

#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/common/ApplicationControlProtocol.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/HelperApplicationUninstallManager.h"
#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "menulet/LaunchAppManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::set<std::string> living(const basecore::Container& container)
{
    std::set<std::string> names;
    for (const auto& entry : container.getEntries())
        if (!entry.instance.expired())
            names.insert(entry.typeName);
    return names;
}

template <typename Service> std::string nameOf()
{
    return basecore::Resolver::typeName(typeid(Service));
}

// The container's living instances in the order they were made, each object once: a registration that
// forwards to another gives that one's object, made just before.
std::vector<std::string> madeInOrder(const basecore::Container& container)
{
    auto entries = container.getEntries();
    std::erase_if(entries, [](const auto& entry) { return entry.instance.expired(); });
    std::ranges::sort(entries, {}, &basecore::ContainerEntry::creationIndex);
    std::vector<std::string> names;
    std::set<const void*> seen;
    for (const auto& entry : entries)
        if (seen.insert(entry.instance.lock().get()).second)
            names.push_back(entry.typeName);
    return names;
}

} // namespace

// Right after creation only the three eager services and what they are built from exist: nothing of
// the calendar stack, which the launch brings with the upcoming-meeting manager; then every service the
// launch and the menu resolve is there, once.
TEST(ContainerFactoryTest, TheEagerServicesAloneExistAfterCreationAndTheMenusServicesResolveOnce)
{
    foundation::TestClock clock;
    auto container = menulet::ContainerFactory::createContainer();
    const auto eager = living(*container);
    for (const auto& name :
         {nameOf<common::HelperApplicationUninstallManagerProtocol>(),
          nameOf<common::SignInStateMonitorProtocol>(), nameOf<common::CustomBrandingMonitorProtocol>(),
          nameOf<basecore::UserSessionProtocol>(), nameOf<basecore::Analytics>()})
        EXPECT_TRUE(eager.count(name)) << name << " among " << ::testing::PrintToString(eager);
    for (const auto& name :
         {nameOf<common::UpcomingMeetingManagerProtocol>(), nameOf<common::RecentMeetingManagerProtocol>(),
          nameOf<menulet::LaunchAppManager>(), nameOf<basecore::RoomManagerProtocol>()})
        EXPECT_FALSE(eager.count(name)) << name;

    auto upcoming = container->resolveRequired<common::UpcomingMeetingManagerProtocol>();
    EXPECT_EQ(upcoming, container->resolveRequired<common::UpcomingMeetingManagerProtocol>());
    EXPECT_TRUE(container->resolveRequired<menulet::LaunchAppManager>());
    EXPECT_TRUE(container->resolveRequired<common::RecentMeetingManagerProtocol>());
    EXPECT_TRUE(container->resolveRequired<basecore::RoomManagerProtocol>());
    EXPECT_TRUE(container->resolveRequired<common::WorkspaceProtocol>());
    // After the launch's and the menu's resolutions every container service is one instance.
    EXPECT_EQ(container->resolveRequired<menulet::LaunchAppManager>(),
              container->resolveRequired<menulet::LaunchAppManager>());
}

// Creating the container makes the three eager services and exactly what they are built from, each
// after what it is built from: the uninstall manager, the sign-in state monitor over the session, and
// the custom-branding monitor over the account owner, which brings the session provider, the settings
// and the helper's analytics. Nothing of the calendar stack or the menu's services exists yet.
TEST(ContainerFactoryTest, TheEagerInstancesAreMadeInTheirOrder)
{
    foundation::TestClock clock;
    auto container = menulet::ContainerFactory::createContainer();
    const std::vector<std::string> expected = {
        // for the uninstall manager
        nameOf<common::FileManagerProtocol>(),
        nameOf<common::ApplicationControlProtocol>(),
        nameOf<foundation::URLSession>(),
        nameOf<common::HelperApplicationServiceProtocol>(),
        nameOf<common::HelperApplicationUninstallManagerProtocol>(),
        // for the sign-in state monitor
        nameOf<basecore::UserSessionProtocol>(),
        nameOf<common::InterAppCommunicationManagerProtocol>(),
        nameOf<common::SignInStateMonitorProtocol>(),
        // for the custom-branding monitor
        nameOf<basecore::UserDefaultsProtocol>(),
        nameOf<basecore::ZelkSessionProviderProtocol>(),
        nameOf<basecore::Analytics>(),
        nameOf<basecore::AppOwnerManagerProtocol>(),
        nameOf<common::CustomBrandingMonitorProtocol>(),
    };
    EXPECT_EQ(madeInOrder(*container), expected);

    // The launch's first resolution brings the calendar stack after them, in an order of its own.
    container->resolveRequired<common::UpcomingMeetingManagerProtocol>();
    const auto afterLaunch = madeInOrder(*container);
    ASSERT_GT(afterLaunch.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), afterLaunch.begin()));
    EXPECT_EQ(afterLaunch.back(), nameOf<common::UpcomingMeetingManagerProtocol>());
}
