#include "menulet/ContainerFactory.h"

#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/CustomBrandingMonitor.h"
#include "frameworks/common/HelperApplicationUninstallManager.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/common/SignInStateMonitor.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "menulet/LaunchAppManager.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
