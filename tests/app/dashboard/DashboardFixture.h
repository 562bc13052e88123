/*
 * Builds a service container for the dashboard tests and keeps a shared pointer to most of the
 * fakes registered in it. The constructor fills the container, so screens and models resolve from
 * it the very objects the test holds. A test drives a screen by writing to a fake, chiefly through
 * setState, and then reads what the recording fakes collected. Derived fixtures register further
 * services from their own constructors, which run after this one.
 */
#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "tests/app/support/DashboardFakes.h"
#include "tests/app/support/DialogChainFakes.h"
#include "tests/app/support/GDPRFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/NotificationStackFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The app-scope services the dashboard screens resolve, as fakes in a container, on the test clock.
namespace dashtest {

class DashboardFixture : public ::testing::Test {
protected:
    // The member initializers below have already run here, so the container and the fakes exist
    // before they are registered.
    DashboardFixture()
    {
        add<app::DashboardUIManagerProtocol>(dashboard);
        add<clientcore::MeetingJoinManagerProtocol>(core);
        add<app::ZelkMeetingJoinManagerProtocol>(joinManager);
        add<basecore::Analytics>(analytics);
        add<common::WorkspaceProtocol>(workspace);
        add<clientcore::GDPRManagerProtocol>(std::make_shared<apptest::FixedGDPRManager>());
        add<app::LoadingSpinnerUIManagerProtocol>(spinner);
        // A test that follows the dialog chain or the permissions registers its own.
        add<app::OutOfMeetingDialogUIManagerProtocol>(std::make_shared<apptest::QuietDialogChain>());
        // A real permission manager, unlike the fakes around it.
        add<clientcore::PermissionManagerProtocol>(clientcore::PermissionManager::create());
        hints = apptest::registerHintServices(*container, apptest::freshHintDefaults());
        apptest::registerNotificationStacks(*container);
    }

    // The factory captures the shared pointer, so resolving hands out the instance the fixture
    // holds and the container keeps it alive. Service is named by the caller, while Instance is
    // deduced.
    template <typename Service, typename Instance> void add(const std::shared_ptr<Instance>& instance)
    {
        container->registerService<Service>([instance](basecore::Resolver&) { return instance; });
    }

    void setState(app::DashboardUIState state) { dashboard->value->setValue(state); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<apptest::FakeDashboardUIManager> dashboard =
        std::make_shared<apptest::FakeDashboardUIManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<apptest::RecordingZelkJoinManager> joinManager =
        std::make_shared<apptest::RecordingZelkJoinManager>();
    std::shared_ptr<apptest::EventNamesAnalytics> analytics =
        std::make_shared<apptest::EventNamesAnalytics>();
    std::shared_ptr<apptest::FakeSpinner> spinner = std::make_shared<apptest::FakeSpinner>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    // Null until the constructor body fills it from registerHintServices.
    std::shared_ptr<app::FTUEManager> hints;
};

} // namespace dashtest
