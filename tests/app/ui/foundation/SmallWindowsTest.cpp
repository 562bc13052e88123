/*
 * Sends made-up mouse events to three small kinds of window and checks what each does with
 * presses, drags and releases. Events enter through the window's sendEvent, so the tests go
 * through its normal dispatch. A pop-up runs its click handlers on the release, a draggable window
 * moves by the pointer's distance from the grab point, and a focus-loss dialog keeps presses
 * inside it from the views behind. The fixture resets the shared application before and after each
 * test, so none starts from what another left there.
 */
#include "app/ui/foundation/DismissableOnFocusLossDialog.h"
#include "app/ui/foundation/DraggableWindow.h"
#include "app/ui/foundation/PopupWindow.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace app;

namespace {

struct SmallWindowsFixture : ::testing::Test {
    foundation::TestClock clock;
    SmallWindowsFixture() { kit::Application::shared().resetForTesting(); }
    ~SmallWindowsFixture() override { kit::Application::shared().resetForTesting(); }

    // The point is in the window's own coordinates, not the screen's, so one pointer position has
    // a new value once the window has moved.
    static void send(const std::shared_ptr<kit::Window>& window, kit::EventType type, kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(type, at, 0, window));
    }
};

// A view that logs the presses reaching it and passes them on.
class PassingView final : public kit::View {
public:
    PassingView(kit::Rect frame, std::vector<std::string>& log)
        : kit::View(frame)
        , _log(log)
    {
    }
    void mouseDown(const kit::Event& event) override
    {
        _log.push_back("superview.mouseDown");
        // The base class hands the press to the next responder. Without this call the window would
        // log nothing and the check of the chain would fail.
        kit::View::mouseDown(event);
    }

private:
    std::vector<std::string>& _log;
};

// A window that logs the presses that reach it through the chain.
class LoggingWindow final : public kit::Window {
public:
    LoggingWindow(kit::Rect frame, std::vector<std::string>& log)
        : kit::Window(frame)
        , _log(log)
    {
    }
    void mouseDown(const kit::Event& event) override
    {
        _log.push_back("window.mouseDown");
        kit::Window::mouseDown(event);
    }

private:
    std::vector<std::string>& _log;
};

} // namespace

TEST_F(SmallWindowsFixture, PopupWindowRunsItsHandlersInOrderOnEveryMouseUp)
{
    auto popup = std::make_shared<PopupWindow>(kit::Rect{{100, 100}, {200, 100}});
    popup->setContentView(std::make_shared<kit::View>());
    send(popup, kit::EventType::leftMouseDown, {10, 10});
    send(popup, kit::EventType::leftMouseUp, {10, 10}); // no handlers: nothing to run, no failure

    std::vector<std::string> ran;
    popup->registerOnClickHandler([&] { ran.push_back("first"); });
    // Adds a handler while the handlers are being run. The lambdas hold the pop-up by reference,
    // so it does not own itself through them.
    popup->registerOnClickHandler([&] {
        ran.push_back("second");
        popup->registerOnClickHandler([&] { ran.push_back("late"); });
    });
    popup->registerOnClickHandler([&] { ran.push_back("third"); });

    send(popup, kit::EventType::leftMouseDown, {10, 10});
    EXPECT_TRUE(ran.empty()) << "the press keeps the standard handling";
    send(popup, kit::EventType::leftMouseUp, {10, 10});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}))
        << "a handler added meanwhile waits";

    ran.clear();
    send(popup, kit::EventType::leftMouseDown, {10, 10});
    send(popup, kit::EventType::leftMouseUp, {10, 10});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third", "late"}));
    // Three handlers plus one "late" from each of the two releases that ran them. The second
    // "late" was added during the last run and has not run yet.
    EXPECT_EQ(popup->onClickHandlers().size(), 5u);
}

TEST_F(SmallWindowsFixture, DraggableWindowFollowsThePointerFromWhereItWasGrabbed)
{
    auto panel =
        std::make_shared<DraggableWindow>(kit::Rect{{100, 100}, {300, 200}}, kit::WindowStyleMask::titled);
    panel->setContentView(std::make_shared<kit::View>());
    EXPECT_FALSE(panel->isMovable());
    const kit::Point origin = panel->frame().origin;

    send(panel, kit::EventType::leftMouseDragged, {80, 60});
    EXPECT_EQ(panel->frame().origin, origin) << "a drag before any press does nothing";

    send(panel, kit::EventType::leftMouseDown, {50, 50});
    const kit::Point grabbedOnScreen = panel->convertPointToScreen({50, 50});
    // The pointer moves 30 right and 10 up in two steps; each location is in the window's coordinates
    // at the moment of the event.
    send(panel, kit::EventType::leftMouseDragged, {70, 55});
    // The first drag moved the window by (70-50, 55-50) = (20, 5). This location is measured in
    // the moved window, so it adds (60-50, 55-50) = (10, 5), which gives (30, 10) in all.
    send(panel, kit::EventType::leftMouseDragged, {60, 55});
    EXPECT_EQ(panel->frame().origin, (kit::Point{origin.x + 30, origin.y + 10}));
    EXPECT_EQ(panel->convertPointFromScreen({grabbedOnScreen.x + 30, grabbedOnScreen.y + 10}),
              (kit::Point{50, 50}))
        << "the grabbed point stays under the pointer";
}

TEST_F(SmallWindowsFixture, FocusLossDialogKeepsItsPressesToItself)
{
    std::vector<std::string> log;
    auto window = std::make_shared<LoggingWindow>(kit::Rect{{0, 0}, {300, 200}}, log);
    auto superview = std::make_shared<PassingView>(kit::Rect{{0, 0}, {300, 200}}, log);
    auto dialog = std::make_shared<DismissableOnFocusLossDialog>(kit::Rect{{50, 50}, {100, 100}});
    superview->addSubview(dialog);
    window->setContentView(superview);

    // This point lies outside the dialog, which covers 50 to 150 on both axes, so the press lands
    // on the superview.
    send(window, kit::EventType::leftMouseDown, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"superview.mouseDown", "window.mouseDown"}))
        << "the fixture's chain";
    log.clear();
    // Inside the dialog: the same two loggers sit behind it, and neither may hear of the press.
    send(window, kit::EventType::leftMouseDown, {100, 100});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window->firstResponder(), dialog.get());
}
