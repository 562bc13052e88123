#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "tests/app/support/DashboardFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The app-scope services the dashboard screens resolve, as fakes in a container, on the test clock.
namespace dashtest {

class RecordingZelkJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    void joinMeeting(app::ZelkJoinInformation, std::function<void()>) override {}
    void skipJoinDelay() override { ++skips; }
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    int skips = 0;
};

class RecordingAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void registerSuperProperty(const basecore::AnalyticsProperty&) override {}
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>&) override {}
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>&) override
    {
        events.push_back(event.name());
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}
    std::vector<std::string> events;
};

class FixedGDPRManager final : public clientcore::GDPRManagerProtocol {
public:
    void logConsent(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
    foundation::URL termsOfServiceURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/terms");
    }
    foundation::URL privacyPolicyURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/privacy");
    }
};

class DashboardFixture : public ::testing::Test {
protected:
    DashboardFixture()
    {
        add<app::DashboardUIManagerProtocol>(dashboard);
        add<clientcore::MeetingJoinManagerProtocol>(core);
        add<app::ZelkMeetingJoinManagerProtocol>(joinManager);
        add<basecore::Analytics>(analytics);
        add<common::WorkspaceProtocol>(workspace);
        add<clientcore::GDPRManagerProtocol>(std::make_shared<FixedGDPRManager>());
        add<app::LoadingSpinnerUIManagerProtocol>(spinner);
        hints = apptest::registerHintServices(*container, apptest::freshHintDefaults());
    }

    template <typename Service, typename Instance> void add(const std::shared_ptr<Instance>& instance)
    {
        container->registerService<Service>([instance](basecore::Resolver&) { return instance; });
    }

    void setState(app::DashboardUIState state) { dashboard->value->setValue(state); }

    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<apptest::FakeDashboardUIManager> dashboard =
        std::make_shared<apptest::FakeDashboardUIManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<RecordingZelkJoinManager> joinManager = std::make_shared<RecordingZelkJoinManager>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<apptest::FakeSpinner> spinner = std::make_shared<apptest::FakeSpinner>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<app::FTUEManager> hints;
};

} // namespace dashtest
