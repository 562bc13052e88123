/*
 * Builds the surroundings in which the escalation screens run: a service container, an escalation
 * manager and a window. The manager and the screens share one session, one sign-in UI and one core
 * join manager, so a change the test makes to any of these reaches both. Requests end up in the
 * fake join manager, where the test answers them. Helpers then play the user: they sign in, put a
 * view in the window, type and press Return. Work that the screens put off runs when the test
 * clock is run until idle, which some helpers do themselves.
 */
#pragma once

#include "app/escalation/ModEscalationDialogs.h"
#include "app/escalation/ModEscalationUIManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "tests/app/escalation/EscalationFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <gtest/gtest.h>

namespace escalationtest {

// What the sign-in steps resolve from their container: a fresh session over its own defaults, the
// session manager moved by the test, the sign-in UI fake, a recording workspace and the real cluster
// menus, each registered in `container`.
struct SignInServices {
    // Each factory reads its member when the container calls it, so a member replaced before that
    // is the one handed out.
    SignInServices()
    {
        container->registerService<basecore::UserSessionProtocol>(
            [this](basecore::Resolver&) { return session; });
        container->registerService<app::UserSessionManagerProtocol>(
            [this](basecore::Resolver&) { return manager; });
        container->registerService<app::SignInUIManagerProtocol>([this](basecore::Resolver&) { return ui; });
        container->registerService<common::WorkspaceProtocol>(
            [this](basecore::Resolver&) { return workspace; });
        container->registerService<app::UserDefaultsManagerProtocol>(
            [this](basecore::Resolver&) { return defaultsManager; });
        container->registerService<basecore::OutOfMeetingClusterProviderProtocol>(
            [this](basecore::Resolver&) { return clusterProvider; });
        container->registerService<app::ClusterSelectionUIManagerProtocol>(
            [this](basecore::Resolver&) { return clusterMenus; });
    }
    // The factories hold this object's address. A copy would share the container, whose factories
    // would still read the members of the first object.
    SignInServices(const SignInServices&) = delete;
    SignInServices& operator=(const SignInServices&) = delete;

    // Declared first because the session, its persistence and the cluster menus are built on this
    // one store.
    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<basecore::UserSession> session = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    std::shared_ptr<apptest::SteppedSessionManager> manager =
        std::make_shared<apptest::SteppedSessionManager>();
    std::shared_ptr<FakeSignInUIManager> ui = std::make_shared<FakeSignInUIManager>();
    std::shared_ptr<testsupport::RecordingWorkspace> workspace =
        std::make_shared<testsupport::RecordingWorkspace>();
    std::shared_ptr<apptest::FakeUserDefaultsManager> defaultsManager =
        std::make_shared<apptest::FakeUserDefaultsManager>();
    std::shared_ptr<apptest::FakeClusterProvider> clusterProvider =
        std::make_shared<apptest::FakeClusterProvider>(
            basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
    std::shared_ptr<app::ClusterSelectionUIManager> clusterMenus =
        std::make_shared<app::ClusterSelectionUIManager>(defaults);
    // Declared last, so this hold on the container is released before the services it hands out.
    // Code that keeps the container for longer must not resolve from it once this object is gone.
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
};

// A meeting container over the sign-in screens' fakes, the core's join manager as the test sets it and
// a real escalation manager whose requests the test answers; a key window to show the screens in.
class EscalationScreensFixture : public ::testing::Test {
protected:
    // The application object is shared, so it is reset before anything is set up. The manager is
    // then made from the same core, session and sign-in UI that the container hands out; separate
    // instances would let the screens and the manager disagree.
    EscalationScreensFixture()
    {
        kit::Application::shared().resetForTesting();
        app::registerModeratorEscalationStoryboards();
        auto& container = services.container;
        container->registerService<clientcore::MeetingJoinManagerProtocol>(
            [this](basecore::Resolver&) { return core; });
        manager = app::ModEscalationUIManager::create(core, zelk, services.session, services.ui);
        container->registerService<app::ModEscalationUIManagerProtocol>(
            [this](basecore::Resolver&) { return manager; });
        window = kit::Window::make(kit::Rect(0, 0, 800, 600), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~EscalationScreensFixture() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
    }

    // The token is set last, so that the cluster and user ID are in place for whatever reacts to
    // it. While a flow is running, signing in makes the manager send a request with the token.
    void signIn()
    {
        services.session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        services.session->setUserID(1001);
        services.session->setUserToken(
            std::make_shared<basecore::ZelkUserToken>(std::string("token-1001"), std::nullopt));
    }

    // Puts `controller`'s view into the window, at its top left, and lays it out.
    void show(const std::shared_ptr<kit::ViewController>& controller)
    {
        // Keeps the controller alive for the rest of the test, even when the caller drops its own
        // pointer.
        shown.push_back(controller);
        const auto& view = controller->view();
        window->contentView()->addSubview(view);
        window->contentView()->layoutSubtreeIfNeeded();
        // Layout has to come first because the view's height is used here. The origin counts from
        // the bottom left: in a content view 600 high, a view 200 high gets y = 600 - 200 - 20 =
        // 380, which leaves 20 above it.
        view->setFrameOrigin({20, window->contentView()->frame().height() - view->frame().height() - 20});
        clock.runUntilIdle();
    }
    // The field's delegate hears a change of its text, as the field editor tells it.
    static void typeInto(kit::TextField& field, const std::string& text)
    {
        // Tells the delegate directly, so this works for a field that has no focus and is not in a
        // window. The field must be owned by a shared pointer and have a delegate, as both are
        // used without a check.
        field.setStringValue(text);
        foundation::Notification notification;
        notification.name = kit::kControlTextDidChangeNotification;
        notification.object = std::static_pointer_cast<kit::View>(field.shared_from_this());
        field.delegate()->controlTextDidChange(notification);
    }
    void pressReturn()
    {
        // The key goes to the window and not to a control, so the field that should react must
        // already have the focus.
        window->sendEvent(
            kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::returnKey, "\r", 0, window));
        clock.runUntilIdle();
    }

    // A screen the dialogs are presented over: the window's whole content.
    std::shared_ptr<kit::ViewController> inMeetingScreen()
    {
        // Neither lays out nor runs the clock, unlike show; a test that needs settled frames has
        // to run the clock itself.
        auto screen = std::make_shared<kit::ViewController>();
        screen->setView(std::make_shared<kit::View>(window->contentView()->bounds()));
        screen->view()->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
        shown.push_back(screen);
        window->contentView()->addSubview(screen->view());
        return screen;
    }

    foundation::TestClock clock;
    // Declared before manager, which is made from its session and sign-in UI.
    SignInServices services;
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<FakeZelkJoinManager> zelk = std::make_shared<FakeZelkJoinManager>();
    std::shared_ptr<app::ModEscalationUIManager> manager;
    std::shared_ptr<kit::Window> window;
    // Owns the controllers put on screen. A test clears it to let go of them.
    std::vector<std::shared_ptr<kit::ViewController>> shown;
};

} // namespace escalationtest
