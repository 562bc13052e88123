/*
 * Supplies fakes for the services around the main window and a fixture that places them where the
 * window's code looks them up. The fixture registers them in an app container and hangs that
 * container on the application's delegate; startMeeting adds a further container with the managers
 * that belong to a meeting. Tests hold the same instances the containers return, so setting a
 * fake's property reaches the code under test, and recorded calls can be read back. Application
 * and user defaults are shared by the process, so the fixture clears its traces in them before and
 * after a test.
 */
#pragma once

#include "Fakes.h"
#include "ShellFixture.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/WorkspaceProtocol.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/app/ApplicationDelegate.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/Image.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/BrandingFakes.h"
#include "tests/app/support/DashboardFakes.h"
#include "tests/app/support/DialogChainFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RDCFakes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mainwintest {

using apptest::FakeApplicationState;
using apptest::FakeMeetingJoinManager;
using apptest::FakeMeetingSession;
using apptest::stored;

// Showing and hiding flip one property, so a test can drive it directly or through the calls. The
// fraud message stays false throughout.
class FakeSignInUIManager final : public app::SignInUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> showing = stored(false);
    std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const override { return showing; }
    std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const override
    {
        return _fraud;
    }
    void showSignInUI() override { showing->setValue(true); }
    void hideSignInUI() override { showing->setValue(false); }
    void dismissFraudAlertDialog() override {}

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _fraud = stored(false);
};

// Records what would have been opened and reports success, so no browser starts.
class FakeWorkspace final : public common::WorkspaceProtocol {
public:
    bool open(const foundation::URL& url) override
    {
        opened.push_back(url.absoluteString());
        return true;
    }
    // Shares the list with open, so a test cannot tell from opened which of the two was called.
    bool openOwnURL(const foundation::URL& url) override { return open(url); }
    // An empty result means no launch error; the path and arguments are dropped.
    std::optional<foundation::ProcessLaunchError> launchApplication(const std::filesystem::path&,
                                                                    std::vector<std::string>) override
    {
        return std::nullopt;
    }
    std::vector<std::string> opened;
};

class FakeBundle final : public common::BundleProtocol {
public:
    // Both names are the same, so a window title of "Corvana" does not show which one was used.
    std::string appName() const override { return "Corvana"; }
    std::string displayName() const override { return "Corvana"; }
    std::string versionString() const override { return "1.0"; }
    std::optional<std::string> bundleIdentifier() const override { return std::nullopt; }
    std::filesystem::path bundlePath() const override { return {}; }
};

using FakeCustomBranding = apptest::FakeCustomBrandingManager;

using FakeDashboard = apptest::FakeDashboardUIManager;

// Adds four flags to the quiet chain that a test can switch one by one; they start false.
class FakeOutOfMeetingDialogs final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> blocking = stored(false);
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return ftue; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return blocking; }
    std::shared_ptr<talvo::StoredProperty<bool>> ftue = stored(false);
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return muteHint; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return reminder;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> muteHint = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> reminder = stored(false);
};

// Requests are recorded, not carried out: after switchToTab the current tab still reads closed,
// and the request is found in tabs.
class FakeSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::SidePanelTab>> currentTab() const override { return _tab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return _open; }
    // Reads the same property as isSidePanelOpen, so the two cannot differ; the two unread counts
    // share _count in the same way.
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return _open; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return _count; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return _count; }
    void switchToTab(app::SidePanelTab tab) override { tabs.push_back(tab); }
    std::vector<app::SidePanelTab> tabs;

private:
    std::shared_ptr<talvo::StoredProperty<app::SidePanelTab>> _tab =
        std::make_shared<talvo::StoredProperty<app::SidePanelTab>>(app::SidePanelTab::closed);
    std::shared_ptr<talvo::StoredProperty<bool>> _open = stored(false);
    std::shared_ptr<talvo::StoredProperty<int>> _count = std::make_shared<talvo::StoredProperty<int>>(0);
};

// An application delegate that only offers a container.
class ProvidingDelegate final : public kit::ApplicationDelegate, public app::ContainerProvider {
public:
    explicit ProvidingDelegate(std::shared_ptr<basecore::Container> container)
        : _container(std::move(container))
    {
    }
    std::shared_ptr<basecore::Container> container() const override { return _container; }

private:
    std::shared_ptr<basecore::Container> _container;
};

// An app container of fakes behind the application's delegate, on a test clock, with no remembered
// window frame. Terminations are counted, not carried out.
class MainWindowFixture : public testing::Test {
protected:
    // The members are initialised before this body runs, so the fakes exist when they are
    // registered. The application is reset early to drop what a previous test left behind, and the
    // delegate is set last, once the container behind it is filled.
    MainWindowFixture()
    {
        shelltest::registerStandInScreens();
        kit::Application::shared().resetForTesting();
        // Captures this, so the destructor has to clear the handler before the fixture goes away.
        kit::Application::setTerminationHandler([this] { ++terminations; });
        // The defaults outlive a test; a frame left in them would turn a first opening into a
        // restore.
        foundation::UserDefaults::standard()->removeObject("NSWindow Frame Zelk");
        registerService<clientcore::MeetingJoinManagerProtocol>(joinManager);
        registerService<common::WorkspaceProtocol>(workspace);
        registerService<common::BundleProtocol>(bundle);
        registerService<basecore::Analytics>(analytics);
        registerService<basecore::UserSessionProtocol>(userSession);
        registerService<app::CustomBrandingManagerProtocol>(branding);
        registerService<app::DashboardUIManagerProtocol>(dashboard);
        registerService<app::OutOfMeetingDialogUIManagerProtocol>(dialogs);
        registerService<app::UpdateManagerProtocol>(updateManager);
        registerService<app::LoadingSpinnerUIManagerProtocol>(spinnerManager);
        registerService<app::SignInUIManagerProtocol>(signIn);
        registerService<app::ApplicationStateProtocol>(applicationState);
        kit::Application::shared().setDelegate(delegate);
    }
    // Without ending the meeting, the join manager would hold the meeting container, that one the
    // app container, and its factory the join manager again: a ring of shared pointers that is
    // never freed.
    ~MainWindowFixture() override
    {
        // The session's container refers to the app container, whose factories hold the join manager.
        endMeeting();
        kit::Application::setTerminationHandler(nullptr);
        kit::Application::shared().resetForTesting();
        foundation::UserDefaults::standard()->removeObject("NSWindow Frame Zelk");
    }

    // Service is named by the caller and Instance is deduced. The factory keeps its own pointer,
    // so resolving gives the instance the test holds, and giving a fixture member a new object
    // later would not change what is resolved.
    template <typename Service, typename Instance>
    void registerService(const std::shared_ptr<Instance>& instance)
    {
        container->registerService<Service>([instance](basecore::Resolver&) { return instance; });
    }

    // Starts a meeting session whose container offers the remote-control and side-panel managers.
    std::shared_ptr<FakeMeetingSession> startMeeting(std::string id = "123456789",
                                                     std::optional<std::string> scheduledTitle = std::nullopt)
    {
        auto session = std::make_shared<FakeMeetingSession>();
        session->id = std::move(id);
        // The scheduled meeting is attached even without a title, which gives the title test its
        // blank before the dash.
        auto scheduled = std::make_shared<api::ScheduledMeeting>();
        scheduled->title = std::move(scheduledTitle);
        session->scheduled = scheduled;
        // Built on the app container, which stays untouched by the registrations below, so these
        // managers come and go with the meeting.
        session->meetingContainer = basecore::Container::create(container);
        // Local copies let the factories capture the fakes themselves and not the fixture.
        auto rdc = rdcController;
        auto panel = sidePanel;
        session->meetingContainer->registerService<app::RDCControllerUIManagerProtocol>(
            [rdc](basecore::Resolver&) { return rdc; });
        session->meetingContainer->registerService<app::SidePanelUIManagerProtocol>(
            [panel](basecore::Resolver&) { return panel; });
        // The strip zooms the received content.
        auto received =
            app::ContentReceiveUIManager::create(std::make_shared<clientcore::ContentReceiveManager>());
        // Created once per meeting and captured, so repeated lookups share one manager.
        session->meetingContainer->registerService<app::ContentReceiveUIManagerProtocol>(
            [received](basecore::Resolver&) { return received; });
        // The state changes last: its observers may read the container and the session, which must
        // be in place by then.
        joinManager->container = session->meetingContainer;
        joinManager->session->setValue(session);
        joinManager->state->setValue(clientcore::MeetingState::inMeeting);
        return session;
    }

    // Undoes startMeeting with the state first, so observers see the meeting end before its
    // session and container go. The destructor calls it whether or not a meeting was started.
    void endMeeting()
    {
        joinManager->state->setValue(clientcore::MeetingState::idle);
        joinManager->session->setValue(nullptr);
        joinManager->container = nullptr;
    }

    // Declared first, so it is built before the fakes and destroyed after them.
    foundation::TestClock clock;
    shelltest::CallLog log;
    // Has to precede delegate, which is initialised from it.
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<ProvidingDelegate> delegate = std::make_shared<ProvidingDelegate>(container);
    std::shared_ptr<FakeMeetingJoinManager> joinManager = std::make_shared<FakeMeetingJoinManager>();
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    std::shared_ptr<FakeBundle> bundle = std::make_shared<FakeBundle>();
    std::shared_ptr<shelltest::RecordingAnalytics> analytics =
        std::make_shared<shelltest::RecordingAnalytics>();
    std::shared_ptr<shelltest::FakeUserSession> userSession = std::make_shared<shelltest::FakeUserSession>();
    std::shared_ptr<FakeCustomBranding> branding = std::make_shared<FakeCustomBranding>();
    std::shared_ptr<FakeDashboard> dashboard = std::make_shared<FakeDashboard>();
    std::shared_ptr<FakeOutOfMeetingDialogs> dialogs = std::make_shared<FakeOutOfMeetingDialogs>();
    std::shared_ptr<shelltest::FakeUpdateManager> updateManager =
        std::make_shared<shelltest::FakeUpdateManager>(log);
    // The real manager, not a fake; it takes joinManager, which is therefore declared above it.
    std::shared_ptr<app::LoadingSpinnerUIManager> spinnerManager =
        std::make_shared<app::LoadingSpinnerUIManager>(joinManager);
    std::shared_ptr<FakeSignInUIManager> signIn = std::make_shared<FakeSignInUIManager>();
    std::shared_ptr<FakeApplicationState> applicationState = std::make_shared<FakeApplicationState>();
    std::shared_ptr<apptest::FakeRDCControllerUIManager> rdcController =
        std::make_shared<apptest::FakeRDCControllerUIManager>();
    std::shared_ptr<FakeSidePanel> sidePanel = std::make_shared<FakeSidePanel>();
    int terminations = 0;
};

} // namespace mainwintest
