/*
 * Runs annotation and whiteboard sessions through the share manager and checks the windows that
 * the in-meeting root opens and closes for them. A test joins a meeting, calls makeRoot(), which
 * also fetches the share manager, and then starts or stops sessions on it. The root reacts through
 * queued work, so the clock has to run before anything is checked. Sessions are ended from both
 * sides: by the share manager, and by a click on the drawing window's own end button.
 */
#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeetingRegistrations.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "frameworks/board/ZelkBoard.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class DrawingWindowsTest : public inmeetingtest::InMeetingFixture {
protected:
    DrawingWindowsTest() { app::registerInMeetingInterfaceFiles(); }

    // The root, in the meeting window or (`inWindow` false) loaded but in none.
    std::shared_ptr<app::InMeetingRootViewController> makeRoot(bool inWindow)
    {
        auto root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                        ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        // Called for its effect of loading the interface. The container is set just before, so it
        // is already there while the view loads.
        root->view();
        if (inWindow) {
            // Kept in the fixture's member and left as it was when inWindow is false, so a test
            // with several cases has to clear it between them.
            window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
            window->setContentView(root->view());
            window->makeKeyAndOrderFront();
        }
        // Lets the work queued by loading finish before a test starts a session.
        clock.runUntilIdle();
        // Taken from the container that the root was given, which is why join() has to succeed
        // before this helper is called.
        share = container->resolveRequired<clientcore::ContentShareManagerProtocol>();
        return root;
    }

    // Ends a session as a user would, with mouse events at the middle of the end button. The
    // window must still be open, and the caller should hold it strongly, since the root drops its
    // controller as a result.
    void clickEnd(const board::DrawingWindow& drawing)
    {
        // Events need a shared pointer to a window that can be changed, while the caller has only
        // a const reference; the cast removes the const for that purpose.
        auto target = std::static_pointer_cast<kit::Window>(
            const_cast<board::DrawingWindow&>(drawing).shared_from_this());
        // The click point comes from the button's bounds, which are settled only after layout.
        target->layoutIfNeeded();
        const auto& end = *drawing.endButton();
        const kit::Point at = end.convertPointTo(end.bounds().mid(), nullptr);
        // The release is queued before the press is sent, so it is already waiting while sendEvent
        // handles the press. In the other order, a button that tracks the mouse until release
        // would find nothing to end on.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, target));
        target->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, target));
        // Gives the end of the session time to reach the core and come back to the root before the
        // caller checks either.
        clock.advance(100);
    }

    std::shared_ptr<clientcore::ContentShareManagerProtocol> share;
};

TEST_F(DrawingWindowsTest, ASessionOpensItsWindowOnlyWithADisplayToDrawOn)
{
    struct Case {
        const char* name;
        board::WindowType kind;
        bool rootInWindow;
        int sharedScreen; // -1: none shared
        bool opens;
    };
    // An annotation depends on the shared display and a whiteboard on the meeting window. Display
    // 7 can be shared, but no screen answers to it, so that row opens nothing.
    const Case cases[] = {
        {"annotation over the shared display", board::WindowType::annotation, true, 0, true},
        {"annotation needs no meeting window", board::WindowType::annotation, false, 0, true},
        {"annotation over a display not on the list", board::WindowType::annotation, true, 7, false},
        {"whiteboard on the meeting window's display", board::WindowType::whiteboard, true, -1, true},
        {"whiteboard without a meeting window", board::WindowType::whiteboard, false, -1, false},
    };
    ASSERT_TRUE(join("400500600"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = makeRoot(c.rootInWindow);
        if (c.sharedScreen >= 0)
            share->share(clientcore::ShareableScreen{c.sharedScreen, "Display"}, false);
        if (c.kind == board::WindowType::annotation)
            share->startAnnotating();
        else
            share->startWhiteboard();
        clock.runUntilIdle();

        const auto& drawing = root->zelkboardWindowController();
        // Has to stop the test on a mismatch, because the lines below dereference the controller
        // whenever a window is expected.
        ASSERT_EQ(drawing != nullptr, c.opens);
        EXPECT_EQ(root->observesZelkboardSessionEnd(), c.opens);
        // Holds the window beyond the session, so its visibility can still be checked after the
        // root has let go of the controller.
        std::shared_ptr<kit::Window> opened;
        if (c.opens) {
            EXPECT_EQ(drawing->type(), c.kind);
            opened = drawing->window();
            EXPECT_TRUE(opened->isVisible());
            EXPECT_TRUE(opened->isKeyWindow());
            // An annotation goes on the first screen, the one shared as number 0; a whiteboard
            // goes wherever the meeting window is.
            const auto expectedScreen =
                c.kind == board::WindowType::annotation ? kit::Screen::screens()[0] : window->screen();
            EXPECT_EQ(opened->screen(), expectedScreen);
        }
        // Only the whiteboard becomes the shared content: its own window, and the session goes on.
        const auto shared = share->sharedWindow()->value();
        if (c.kind == board::WindowType::whiteboard && c.opens) {
            ASSERT_TRUE(shared);
            // The plain window number serves as the id here because this test sets no provider of
            // system window ids.
            EXPECT_EQ(shared->id, opened->windowNumber());
            EXPECT_EQ(shared->name, "Whiteboard");
            EXPECT_EQ(shared->ownerPID, int(::getpid()));
            EXPECT_TRUE(share->isWhiteboarding()->value());
            EXPECT_TRUE(root->zelkboard()->windowSharingNotice()); // sharing a window says so
        } else {
            // Covers annotations, which draw over a share without becoming one, and the whiteboard
            // that never opened.
            EXPECT_FALSE(shared);
        }

        // The session stops: the window goes and nothing listens any more.
        share->stopSharing();
        clock.runUntilIdle();
        EXPECT_FALSE(root->zelkboardWindowController());
        EXPECT_FALSE(root->observesZelkboardSessionEnd());
        if (opened) {
            EXPECT_FALSE(opened->isVisible());
        }
        if (window)
            window->orderOut();
        // Without this, a later row that asks for no meeting window would still find the one from
        // the row before.
        window = nullptr;
    }
}

TEST_F(DrawingWindowsTest, EndingTheSessionInItsWindowStopsItInTheCore)
{
    ASSERT_TRUE(join("400500600"));
    auto root = makeRoot(true);

    share->share(clientcore::ShareableScreen{0, "Display"}, false);
    share->startAnnotating();
    clock.runUntilIdle();
    ASSERT_TRUE(root->zelkboardWindowController());
    // A strong reference taken before the click; afterwards the root no longer has a controller to
    // ask.
    auto annotation = root->zelkboardWindowController()->drawingWindow();
    clickEnd(*annotation);
    EXPECT_FALSE(share->isAnnotating()->value());
    EXPECT_TRUE(share->isSharingScreen()->value()); // the share itself goes on
    EXPECT_FALSE(root->zelkboardWindowController());
    EXPECT_FALSE(annotation->isVisible());

    // Started on the same root after the annotation has ended, so the root must be able to open a
    // second drawing window once the first is gone.
    share->startWhiteboard();
    clock.runUntilIdle();
    ASSERT_TRUE(root->zelkboardWindowController());
    auto whiteboard = root->zelkboardWindowController()->drawingWindow();
    clickEnd(*whiteboard);
    EXPECT_FALSE(share->isWhiteboarding()->value());
    EXPECT_FALSE(root->zelkboardWindowController());
    EXPECT_FALSE(whiteboard->isVisible());
}

TEST_F(DrawingWindowsTest, AnEndedAnnotationLeavesARunningWhiteboardAndTheRootClosesItsWindow)
{
    ASSERT_TRUE(join("400500600"));
    auto root = makeRoot(true);
    share->startWhiteboard();
    clock.runUntilIdle();
    // Annotating the shared whiteboard window: no display is shared, so no sheet opens.
    share->startAnnotating();
    clock.runUntilIdle();
    // Makes sure that an annotation really is running, or stopping it below would prove nothing.
    ASSERT_TRUE(share->isAnnotating()->value());
    share->stopAnnotating();
    clock.runUntilIdle();
    // The root must tell the two endings apart: the annotation's end may not close the window that
    // belongs to the whiteboard.
    ASSERT_TRUE(root->zelkboardWindowController());
    EXPECT_EQ(root->zelkboardWindowController()->type(), board::WindowType::whiteboard);
    auto whiteboard = root->zelkboardWindowController()->window();
    EXPECT_TRUE(whiteboard->isVisible());

    // Every window the root opened closes with it.
    window->setContentView(nullptr);
    // The meeting window has just given up the root's view, so this releases the root while its
    // whiteboard session is still running. The window has to close without the session ending
    // first.
    root.reset();
    clock.runUntilIdle();
    EXPECT_FALSE(whiteboard->isVisible());
}

TEST_F(DrawingWindowsTest, TheWhiteboardIsSharedByTheWindowSystemsIDOfItsWindow)
{
    // On a desktop the display layer names each window; capture goes by that name.
    kit::Window::setSystemWindowIDProvider([](kit::Window& w) {
        // The large offset keeps these ids apart from plain window numbers: window 5 becomes
        // 0x2a00005, so sharing the plain number by mistake would fail the test.
        return std::optional<std::uint32_t>(0x2a00000u + std::uint32_t(w.windowNumber()));
    });
    ASSERT_TRUE(join("400500600"));
    auto root = makeRoot(true);
    share->startWhiteboard();
    clock.runUntilIdle();
    ASSERT_TRUE(root->zelkboardWindowController());
    const auto shared = share->sharedWindow()->value();
    // The provider belongs to the Window class and not to this test. It is removed before the
    // check of shared, so a failure there does not leave it set for other tests.
    kit::Window::setSystemWindowIDProvider(nullptr);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->id, 0x2a00000 + root->zelkboardWindowController()->window()->windowNumber());
}

} // namespace
