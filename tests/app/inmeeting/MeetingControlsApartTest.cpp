#include "tests/app/support/ControlsApart.h"
#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"
#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewModel.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/services/LeaveMeetingUIManagerProtocol.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

using Content = app::InMeetingContentLayout;
using Video = app::InMeetingVideoLayout;
using Tab = app::SidePanelTab;

// The meeting window at the smallest, a laptop's and a full-HD screen's size, in each layout with and
// without shared content, with the side panel closed and open, and with the leave popover over it: no
// control covers another or leaves the window, and each takes the click aimed at its middle. The
// pictures are left in the test's temporary folder.
class MeetingControlsApartTest : public inmeetingtest::InMeetingFixture {
protected:
    MeetingControlsApartTest() { app::registerInMeetingInterfaceFiles(); }

    struct Layout {
        const char* name;
        std::optional<Content> content;
        Video video;
    };

    void checkEveryLayout(const std::vector<Layout>& layouts, const std::string& what)
    {
        auto manager = container->resolveRequired<app::InMeetingLayoutUIManagerProtocol>();
        auto leave = container->resolveRequired<app::LeaveMeetingUIManagerProtocol>();
        for (const kit::Size size : {kit::Size{960, 568}, kit::Size{1420, 827}, kit::Size{1920, 1080}}) {
            auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                            ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
            root->setContainer(container);
            auto meetingWindow = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
            meetingWindow->setContentView(root->view());
            meetingWindow->makeKeyAndOrderFront();
            clock.advance(1000);
            auto popover = root->topViewController()->leaveConfirmation()->view();
            // The leave popover over each layout, with the side panel closed.
            std::vector<std::pair<Tab, bool>> states{
                {Tab::closed, false}, {Tab::people, false}, {Tab::chat, false}, {Tab::closed, true}};
            for (const auto& layout : layouts)
                for (const auto& [tab, leaving] : states) {
                    const std::string name = "meeting-" + what + "-" + std::to_string(int(size.width)) + "x" +
                                             std::to_string(int(size.height)) + "-" + layout.name +
                                             (tab == Tab::people ? "-people"
                                              : tab == Tab::chat ? "-chat"
                                                                 : "") +
                                             (leaving ? "-leaving" : "");
                    SCOPED_TRACE(name);
                    sidePanel->switchToTab(tab);
                    if (layout.content)
                        manager->selectContentLayout(*layout.content);
                    manager->selectVideoLayout(layout.video);
                    if (leaving)
                        leave->attemptToLeave();
                    clock.advance(500);
                    root->view()->layoutSubtreeIfNeeded();
                    if (leaving) {
                        ASSERT_FALSE(popover->isHiddenOrHasHiddenAncestor());
                    }
                    writePNG(meetingWindow, name + ".png");
                    apptest::checkControlsApart(meetingWindow, name, {popover});
                    if (leaving)
                        leave->cancel();
                }
            meetingWindow->close();
        }
    }

    // The stand-up, with its moderator passcode: leaving asks whether to drop everyone.
    void joinAsModerator()
    {
        ASSERT_TRUE(joinAndWait(information("100200300", "5555")));
        container = joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
    }

    void writePNG(const std::shared_ptr<kit::Window>& window, const std::string& name)
    {
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
};

TEST_F(MeetingControlsApartTest, withoutSharedContent)
{
    joinAsModerator();
    checkEveryLayout({{"speaker", std::nullopt, Video::continuousPresence},
                      {"gallery", std::nullopt, Video::constantPresence}},
                     "video");
}

TEST_F(MeetingControlsApartTest, withSharedContent)
{
    joinAsModerator();
    // Henry shares from 22 s to 45 s.
    clock.advance(23000);
    checkEveryLayout({{"content-and-people", Content::contentAndPeople, Video::continuousPresence},
                      {"content-only", Content::contentOnly, Video::continuousPresence},
                      {"fifty-fifty", Content::fiftyFifty, Video::continuousPresence}},
                     "content");
}

// The moderator's leave popover steps aside as a popover does: Escape or a press on anything else in
// the window hides it (the press still acts), keeping the choices for the next time; a press in it or
// on the Leave button it points at leaves it open.
TEST_F(MeetingControlsApartTest, theLeavePopoverStepsAsideForEscapeAndOtherControls)
{
    joinAsModerator();
    auto root = showRoot();
    kit::Application::shared().activate();
    auto leave = container->resolveRequired<app::LeaveMeetingUIManagerProtocol>();
    const auto& confirmation = root->topViewController()->leaveConfirmation();
    auto popover = confirmation->view();
    auto press = [&](const std::shared_ptr<kit::View>& view) {
        const auto at = view->convertRectTo(view->bounds(), nullptr);
        // A button follows the press until the release, which waits in the queue.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, {at.midX(), at.midY()}, 0, window));
        kit::Application::shared().sendEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseDown, {at.midX(), at.midY()}, 0, window));
        clock.advance(100);
    };
    auto shown = [&] { return !popover->isHiddenOrHasHiddenAncestor(); };

    leave->attemptToLeave();
    clock.advance(100);
    ASSERT_TRUE(shown());
    confirmation->model()->selectKickoutDelay(10);
    kit::Application::shared().sendEvent(
        kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, window));
    clock.advance(100);
    EXPECT_FALSE(shown()) << "Escape hides it";

    leave->attemptToLeave();
    clock.advance(100);
    ASSERT_TRUE(shown());
    EXPECT_EQ(confirmation->model()->selectedDelayKickout()->value(), app::SimpleDropdownValue(10))
        << "the choices are kept";
    press(confirmation->delayOptInCheckbox());
    EXPECT_TRUE(shown()) << "a press in the popover is its own";
    press(root->topViewController()->callControls()->leaveButton());
    EXPECT_TRUE(shown()) << "the Leave button it points at keeps it";

    // A press on another control hides the popover and acts as it would without it.
    std::function<std::shared_ptr<kit::View>(const std::shared_ptr<kit::View>&)> find =
        [&](const std::shared_ptr<kit::View>& view) -> std::shared_ptr<kit::View> {
        if (view->accessibilityIdentifier() == "People" && dynamic_cast<kit::Control*>(view.get()))
            return view;
        for (const auto& subview : view->subviews())
            if (auto found = find(subview))
                return found;
        return nullptr;
    };
    auto people = find(root->view());
    ASSERT_TRUE(people);
    press(people);
    EXPECT_FALSE(shown());
    EXPECT_EQ(sidePanel->tab->value(), Tab::people) << "the press reached the tab";
}

} // namespace
