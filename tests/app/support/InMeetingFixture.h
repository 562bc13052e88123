#pragma once

#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/BannerActionsFakes.h"
#include "tests/app/support/GDPRFakes.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/InMeetingFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/NotificationStackFakes.h"
#include "tests/app/support/PasteboardFakes.h"
#include "tests/app/support/QuietDevicePreviews.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/app/support/SidePanelFakes.h"
#include "tests/app/support/URLLaunchFakes.h"
#include "tests/support/clientcore/CoreFixture.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "app/callcontrols/CallControlsRegistrations.h"
#include "app/chat/ChatRegistrations.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewController.h"
#include "app/inmeeting/InMeeting_Stage/VideoAndContent/InMeetingFiftyFiftyViewController.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/share/ShareRegistrations.h"
#include "app/sidepanel/Panel/SidePanelRegistrations.h"
#include "app/touchbar/TouchBarRegistrations.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"

namespace inmeetingtest {

// A real meeting of the default world on the simulated service and a test clock, its container
// holding the in-meeting services, a side panel the test sets and, unless a test says otherwise, the
// fake dialog managers and call-control manager.
class InMeetingFixture : public clientcoretest::CoreFixture {
protected:
    InMeetingFixture()
    {
        // The program's own screens that the stage and the root embed (the dialogs are each test's).
        app::registerVideoInterfaceFiles();
        app::MainInmeetingAreaViewController::registerScreenStoryboards();
        app::InMeetingFiftyFiftyViewController::registerStoryboard();
        app::registerShareInterfaceFiles();
        app::registerTouchBarInterfaceFiles();
        app::registerSidePanelInterfaceFiles();
        app::registerChatInterfaceFiles();
        delegate->onConfigure = [this](const std::shared_ptr<basecore::Container>& container) {
            app::registerInMeetingServices(*container);
            app::registerChatMeetingServices(*container);
            app::registerCallControlsMeetingServices(*container);
            // The top bar's who's-talking badge follows the stage's layouts.
            app::registerVideoMeetingServices(*container, nullptr);
            // The self views' still image, an app-scope service of the program.
            app::registerVideoAppServices(*container);
            // The stage shows the received content.
            container->registerService<app::ContentReceiveUIManagerProtocol>([](basecore::Resolver& r) {
                return app::ContentReceiveUIManager::create(
                    r.resolveRequired<clientcore::ContentReceiveManagerProtocol>());
            });
            app::registerTouchBarMeetingServices(*container);
            // The top bar's banner stacks.
            apptest::registerNotificationStacks(*container);
            container->registerService<basecore::UserDefaultsProtocol>(
                [defaults = defaults](basecore::Resolver&) { return defaults; });
            container->registerService<basecore::Analytics>(
                [analytics = analytics](basecore::Resolver&) { return analytics; });
            container->registerService<app::ModEscalationUIManagerProtocol>(
                [escalation = escalation](basecore::Resolver&) { return escalation; });
            // The join delay (over unless a test holds it) and the main window's spinner.
            container->registerService<app::JoinDelayManagerProtocol>(
                [joinDelay = joinDelay](basecore::Resolver&) { return joinDelay; });
            container->registerService<app::LoadingSpinnerUIManagerProtocol>(
                [](basecore::Resolver&) { return std::make_shared<apptest::FakeSpinner>(); });
            // App-scope services of the program: the browser, the legal pages' addresses, the clipboard.
            container->registerService<common::WorkspaceProtocol>(
                [workspace = workspace](basecore::Resolver&) { return workspace; });
            container->registerService<clientcore::GDPRManagerProtocol>(
                [](basecore::Resolver&) { return std::make_shared<apptest::FixedGDPRManager>(); });
            container->registerService<app::URLLaunchManagerProtocol>(
                [](basecore::Resolver&) { return std::make_shared<apptest::FakeURLLaunchManager>(); });
            container->registerService<app::PasteboardProtocol>(
                [pasteboard = pasteboard](basecore::Resolver&) { return pasteboard; });
            container->registerService<app::ApplicationStateProtocol>(
                [](basecore::Resolver&) { return std::make_shared<apptest::FakeApplicationState>(); });
            // The settings tab's device lists, without capture.
            apptest::registerQuietDevicePreviews(*container);
            container->registerService<app::DeviceNotificationActionsManagerProtocol>(
                [banners = bannerActions](basecore::Resolver&) { return banners; });
            container->registerService<basecore::UserSessionProtocol>(
                [userSession = userSession](basecore::Resolver&) { return userSession; });
            hints = apptest::registerHintServices(*container, defaults);
            container->registerService<app::SidePanelUIManagerProtocol>(
                [sidePanel = sidePanel](basecore::Resolver&) { return sidePanel; });
            if (withFakeManagers) {
                FakeDialogManagers::registerIn(*container, managers);
                container->registerService<app::PrimaryControlUIManagerProtocol>(
                    [controls = primaryControls](basecore::Resolver&) { return controls; });
            }
            if (withFakeManagers && withFakeBroadcasting)
                container->registerService<app::StreamBroadcastingManagerProtocol>(
                    [broadcasting = broadcasting](basecore::Resolver&) { return broadcasting; });
        };
    }

    bool join(const std::string& meetingID = "100200300")
    {
        if (!joinAndWait(information(meetingID)))
            return false;
        container = joinManager->currentMeetingContainer();
        return container != nullptr;
    }

    // The meeting's in-meeting root in a 1280 x 720 meeting window (the root's storyboard registered).
    std::shared_ptr<app::InMeetingRootViewController> showRoot()
    {
        auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                        ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        clock.runUntilIdle();
        return root;
    }

    bool audioMuted()
    {
        return container->resolveRequired<clientcore::MuteManagerProtocol>()->localAudioMuted()->value();
    }
    void setAudioMuted(bool muted)
    {
        container->resolveRequired<clientcore::MuteManagerProtocol>()->setLocalAudioMuted(muted);
        clock.advance(100); // the service's echo
    }

    bool withFakeManagers = true;
    // The live stream as `broadcasting` says, in place of the meeting's own manager (which needs the
    // app's workspace and gateway).
    bool withFakeBroadcasting = true;
    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<FakeModEscalation> escalation = std::make_shared<FakeModEscalation>();
    std::shared_ptr<apptest::FakeJoinDelay> joinDelay = std::make_shared<apptest::FakeJoinDelay>(true);
    // A guest's session: the roster offers no account actions.
    std::shared_ptr<apptest::FakeUserSession> userSession = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<apptest::FakePasteboard> pasteboard = std::make_shared<apptest::FakePasteboard>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<FakeDialogManagers> managers = std::make_shared<FakeDialogManagers>();
    std::shared_ptr<FakePrimaryControls> primaryControls = std::make_shared<FakePrimaryControls>();
    std::shared_ptr<FakeBroadcasting> broadcasting = std::make_shared<FakeBroadcasting>();
    std::shared_ptr<apptest::FakeSidePanel> sidePanel = std::make_shared<apptest::FakeSidePanel>();
    // The device banners' actions: a test raises a banner's review request through it.
    std::shared_ptr<apptest::FakeBannerActions> bannerActions =
        std::make_shared<apptest::FakeBannerActions>();
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<kit::Window> window; // the meeting window of `showRoot`
    // The meeting's hint flags, made with its container.
    std::shared_ptr<app::FTUEManager> hints;
};

} // namespace inmeetingtest
