#include "ProgramFixture.h"

#include "app/dashboard/SignedInDashboardViewController.h"
#include "app/dashboard/SignedOutDashboardViewController.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/join/FirstTimeMeetingJoinManager.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/session/SignInFormViewModel.h"
#include "app/session/SignInViewController.h"
#include "app/session/SignInViewModel.h"
#include "app/touchbar/WidgetViewController.h"
#include "app/touchbar/WidgetViewModel.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/ControlsApart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace shelltest;

namespace {

using Content = app::InMeetingContentLayout;
using Video = app::InMeetingVideoLayout;
using Tab = app::SidePanelTab;

enum class Screen { signIn, guestDashboard, aliceDashboard, preJoin, meeting, meetingWithContent, widget };

struct Case {
    Screen screen;
    const char* name;
    // The main window's frame, title bar included, and the display it stands on.
    kit::Size size;
};

std::string sizeName(kit::Size size)
{
    return std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
}

void PrintTo(const Case& value, std::ostream* out)
{
    *out << value.name << " at " << sizeName(value.size);
}

// Each main screen of the program, reached as a user reaches it, in a main window of the least size, a
// laptop's and a full-HD display's: every control it shows is seen whole inside its window and takes
// the click aimed at its middle, none covers another but the popovers shown over them by design, and
// laying the screen out breaks no constraint. The pictures are left in the test's temporary folder.
// The display the case's main window stands on, in place before the program starts.
struct CaseDisplay {
    explicit CaseDisplay(kit::Size size)
        : display({std::make_shared<kit::Screen>(kit::Rect({0, 0}, size), kit::Rect({0, 0}, size))})
    {
    }
    kit::Screen::Arrangement display;
};

class ScreensApartTest : public ::testing::WithParamInterface<Case>,
                         protected CaseDisplay,
                         public ProgramFixture {
protected:
    ScreensApartTest()
        : CaseDisplay(GetParam().size)
        , ProgramFixture([] {
            // The first link join of this home shows the pre-join screen: the meeting is held there until
            // the user joins it.
            const bool firstJoin = GetParam().screen == Screen::preJoin;
            defaults()->set(foundation::PropertyValue(!firstJoin),
                            app::FirstTimeMeetingJoinManager::kJoinedKey);
            // The meeting's audio is the computer's: no prompt over the screens.
            defaults()->set(foundation::PropertyValue(std::string("computer")), "AudioSelection");
        })
    {
    }

    std::shared_ptr<kit::Window> mainWindow() const
    {
        return delegate->windowController ? delegate->windowController->window() : nullptr;
    }

    // The main window at the case's size, laid out after `settle` milliseconds.
    void resize(int settle = 500)
    {
        auto window = mainWindow();
        ASSERT_TRUE(window);
        window->setFrame(kit::Rect({0, 0}, GetParam().size));
        clock.advance(settle);
        clock.runUntilIdle();
        window->layoutIfNeeded();
    }

    // Fails where `window` as it stands has controls covering each other or leaving it, or where its
    // layout broke a constraint; leaves its picture as "<name>.png".
    void check(const std::shared_ptr<kit::Window>& window, const std::string& name,
               const std::vector<std::shared_ptr<kit::View>>& above = {})
    {
        SCOPED_TRACE(name);
        window->contentView()->layoutSubtreeIfNeeded();
        apptest::checkControlsApart(window, name, above);
        writePNG(window, name + ".png");
        for (const auto& message : log.messages(foundation::LogLevel::error))
            if (message.find("Unable to simultaneously satisfy constraints") != std::string::npos)
                ADD_FAILURE() << name << ": " << message;
    }

    static void writePNG(const std::shared_ptr<kit::Window>& window, const std::string& name)
    {
        render::WindowRenderer renderer(window, 2);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    std::string caseName() const { return std::string(GetParam().name) + "-" + sizeName(GetParam().size); }

    void checkSignIn()
    {
        ASSERT_TRUE(advanceUntil([&] { return shown<app::SignInViewController>() != nullptr; }));
        resize();
        check(mainWindow(), caseName());
    }

    void checkGuestDashboard()
    {
        ASSERT_TRUE(advanceUntil([&] { return shown<app::SignInViewController>() != nullptr; }));
        shown<app::SignInViewController>()->joinAsGuest();
        ASSERT_TRUE(advanceUntil([&] { return shown<app::SignedOutDashboardViewController>() != nullptr; }));
        resize(2000);
        check(mainWindow(), caseName());
    }

    // Alice signs in on the sign-in screen, as a user does.
    void signInOnTheScreen()
    {
        ASSERT_TRUE(advanceUntil([&] { return shown<app::SignInViewController>() != nullptr; }));
        auto screen = shown<app::SignInViewController>();
        auto form = screen->model()->signInFormViewModel();
        form->username()->setValue("alice@corvana.example");
        screen->next();
        ASSERT_TRUE(advanceUntil(
            [&] { return form->signInState()->value().is(app::SignInState::Kind::needPassword); }));
        form->password()->setValue("alice-demo-pass");
        screen->nextButton->button()->performClick();
        ASSERT_TRUE(advanceUntil([&] { return shown<app::SignedInDashboardViewController>() != nullptr; }));
        // Her enterprise imports calendars: the dashboard first asks which one she uses, unless an earlier
        // test of this process was asked to remind her later.
        auto remindLater = [&] { return findControl(mainWindow()->contentView(), "Remind me later"); };
        for (int step = 0; step < 50 && !remindLater(); ++step) {
            clock.advance(100);
            clock.runUntil(remindLater, std::chrono::milliseconds(10));
        }
        if (auto* button = remindLater()) {
            button->performClick();
            ASSERT_TRUE(advanceUntil([&] { return !remindLater(); })) << "the calendar selection stays";
        }
    }

    // The shown control under `view` whose accessibility identifier is `label`.
    static kit::Control* findControl(const std::shared_ptr<kit::View>& view, const std::string& label)
    {
        if (!view || view->isHidden())
            return nullptr;
        if (auto* control = dynamic_cast<kit::Control*>(view.get());
            control && view->accessibilityIdentifier() == label)
            return control;
        for (const auto& subview : view->subviews())
            if (auto* found = findControl(subview, label))
                return found;
        return nullptr;
    }

    void checkAliceDashboard()
    {
        signInOnTheScreen();
        auto rooms = delegate->container()->resolveRequired<basecore::RoomManagerProtocol>();
        ASSERT_TRUE(advanceUntil([&] {
            return shown<app::SignedInDashboardViewController>() != nullptr && rooms->meetingID()->value();
        })) << (shown<app::SignedInDashboardViewController>() ? "no personal room" : "no dashboard");
        resize(2000);
        check(mainWindow(), caseName());
    }

    void checkPreJoin()
    {
        signInOnTheScreen();
        auto dashboard = delegate->container()->resolveRequired<app::DashboardUIManagerProtocol>();
        delegate->applicationOpenURLs({"qvxb://meet/id/100200300"});
        ASSERT_TRUE(advanceUntil(
            [&] { return dashboard->state()->value() == app::DashboardUIState::showingUltimateJoinScreen; }));
        resize(2000);
        check(mainWindow(), caseName());
    }

    struct Layout {
        const char* name;
        std::optional<Content> content;
        Video video;
    };

    // The meeting in each of `layouts`, with the side panel closed and open on each tab, and with the
    // moderator's leave popover over it.
    void checkMeeting(const std::vector<Layout>& layouts, int sharedAfter)
    {
        // The stand-up, with its moderator passcode: leaving asks whether to drop everyone.
        auto standUp = information("100200300");
        standUp.passcode = "5555";
        joinManager->join(standUp, [] {});
        ASSERT_TRUE(advanceUntil([&] {
            return joinManager->meetingState()->value() == clientcore::MeetingState::inMeeting &&
                   shownRoot() != nullptr;
        }));
        // Henry shares from 22 s to 45 s.
        clock.advance(sharedAfter);
        resize(1000);
        auto container = joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
        auto manager = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
        auto leave = container->resolveRequired<app::LeaveMeetingUIManagerProtocol>();
        auto sidePanel = container->resolveRequired<app::SidePanelUIManagerProtocol>();
        auto root = shownRoot();
        ASSERT_TRUE(root);
        auto popover = root->topViewController()->leaveConfirmation()->view();
        const std::vector<std::pair<Tab, bool>> states{
            {Tab::closed, false}, {Tab::people, false}, {Tab::chat, false}, {Tab::closed, true}};
        for (const auto& layout : layouts)
            for (const auto& [tab, leaving] : states) {
                const std::string name = caseName() + "-" + layout.name +
                                         (tab == Tab::people ? "-people"
                                          : tab == Tab::chat ? "-chat"
                                                             : "") +
                                         (leaving ? "-leaving" : "");
                sidePanel->switchToTab(tab);
                if (layout.content)
                    manager->selectContentLayout(*layout.content);
                manager->selectVideoLayout(layout.video);
                if (leaving)
                    leave->attemptToLeave();
                clock.advance(500);
                root->view()->layoutSubtreeIfNeeded();
                if (leaving) {
                    ASSERT_FALSE(popover->isHiddenOrHasHiddenAncestor()) << name;
                }
                check(mainWindow(), name, {popover});
                if (leaving)
                    leave->cancel();
            }
    }

    // The floating widget over the shared screen, in each of its layouts: the speaker or the gallery,
    // each with the small self view, expanded and folded.
    void checkWidget()
    {
        ASSERT_TRUE(joinByLink("100200300"));
        resize(1000);
        auto container = joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
        auto layouts = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
        layouts->selectContentLayout(Content::contentOnly);
        container->resolveRequired<clientcore::ContentShareManagerProtocol>()->share(
            clientcore::ShareableScreen{0, "Screen 1"}, false);
        auto root = shownRoot();
        ASSERT_TRUE(root);
        ASSERT_TRUE(advanceUntil([&] { return root->widgetWindowController() != nullptr; }));
        auto panel = root->widgetWindowController()->window();
        auto widget = std::dynamic_pointer_cast<app::WidgetViewController>(
            root->widgetWindowController()->contentViewController());
        ASSERT_TRUE(widget);
        clock.advance(2000);
        const kit::Rect screen = kit::Rect({0, 0}, GetParam().size).insetBy(-0.5, -0.5);
        for (const auto& [layoutName, layout] : {std::pair{"speaker", Video::continuousPresence},
                                                 std::pair{"gallery", Video::constantPresence}}) {
            layouts->selectVideoLayout(layout);
            clock.advance(2000);
            for (const char* state : {"small", "expanded", "folded"}) {
                const std::string name = caseName() + "-" + layoutName + "-" + state;
                const bool expanded = std::string(state) == "expanded";
                const bool folded = std::string(state) == "folded";
                if (widget->model()->selfVideoViewExpanded()->value() != expanded) {
                    widget->expandSelfViewButton()->performClick();
                    clock.advance(600);
                    clock.runUntilIdle();
                }
                if (widget->model()->videoViewShown()->value() == folded)
                    widget->collapseButton()->performClick();
                clock.advance(100);
                EXPECT_TRUE(screen.contains(panel->frame()))
                    << name << ": the widget at " << kit::toString(panel->frame()) << " leaves the display";
                check(panel, name);
            }
            widget->collapseButton()->performClick();
            widget->expandSelfViewButton()->performClick();
            clock.advance(600);
            clock.runUntilIdle();
        }
    }
};

TEST_P(ScreensApartTest, ControlsStandApartAndWhole)
{
    switch (GetParam().screen) {
    case Screen::signIn:
        checkSignIn();
        break;
    case Screen::guestDashboard:
        checkGuestDashboard();
        break;
    case Screen::aliceDashboard:
        checkAliceDashboard();
        break;
    case Screen::preJoin:
        checkPreJoin();
        break;
    case Screen::meeting:
        checkMeeting({{"speaker", std::nullopt, Video::continuousPresence},
                      {"gallery", std::nullopt, Video::constantPresence}},
                     0);
        break;
    case Screen::meetingWithContent:
        checkMeeting({{"content-and-people", Content::contentAndPeople, Video::continuousPresence},
                      {"content-only", Content::contentOnly, Video::continuousPresence},
                      {"fifty-fifty", Content::fiftyFifty, Video::continuousPresence}},
                     23000);
        break;
    case Screen::widget:
        checkWidget();
        break;
    }
}

// The screens × the sizes.
std::vector<Case> everyScreenAtEverySize()
{
    const std::pair<Screen, const char*> screens[] = {
        {Screen::signIn, "sign-in"},
        {Screen::guestDashboard, "guest-dashboard"},
        {Screen::aliceDashboard, "alice-dashboard"},
        {Screen::preJoin, "pre-join"},
        {Screen::meeting, "meeting"},
        {Screen::meetingWithContent, "meeting-content"},
        {Screen::widget, "widget"},
    };
    std::vector<Case> cases;
    for (const auto& [screen, name] : screens)
        for (const kit::Size size : {kit::Size{960, 568}, kit::Size{1420, 827}, kit::Size{1920, 1080}})
            cases.push_back({screen, name, size});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreensApartTest, ::testing::ValuesIn(everyScreenAtEverySize()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name =
                                 std::string(info.param.name) + "_" + sizeName(info.param.size);
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
