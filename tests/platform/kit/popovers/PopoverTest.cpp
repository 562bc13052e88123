#include "platform/kit/popovers/Popover.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <gtest/gtest.h>

using kit::Event;
using kit::EventType;
using kit::Popover;
using kit::PopoverBehavior;
using kit::Rect;
using Log = std::vector<std::string>;

namespace {

class LoggingDelegate final : public kit::PopoverDelegate {
public:
    explicit LoggingDelegate(Log& log)
        : _log(log)
    {
    }
    bool popoverShouldClose(Popover&) override
    {
        _log.push_back("shouldClose");
        return allowClose;
    }
    void popoverWillShow(Popover&) override { _log.push_back("willShow"); }
    void popoverDidClose(Popover&) override { _log.push_back("didClose"); }
    bool allowClose = true;

private:
    Log& _log;
};

class PopoverTest : public ::testing::Test {
protected:
    PopoverTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make({{100, 100}, {400, 300}}, kit::WindowStyleMask::titled);
        other = kit::Window::make({{600, 100}, {200, 200}}, kit::WindowStyleMask::titled);
        anchor = std::make_shared<kit::View>(Rect{{100, 200}, {40, 20}});
        window->contentView()->addSubview(anchor);
        other->makeKeyAndOrderFront();
        window->makeKeyAndOrderFront();
        content = std::make_shared<kit::ViewController>();
        content->setView(std::make_shared<kit::View>(Rect{{0, 0}, {200, 100}}));
        popover = std::make_shared<Popover>();
        popover->setContentViewController(content);
        delegate = std::make_shared<LoggingDelegate>(log);
        popover->setDelegate(delegate);
    }
    ~PopoverTest() override { kit::Application::shared().resetForTesting(); }

    void press(const std::shared_ptr<kit::Window>& in)
    {
        kit::Application::shared().sendEvent(Event::mouseEvent(EventType::leftMouseDown, {5, 5}, 0, in));
        kit::Application::shared().sendEvent(Event::mouseEvent(EventType::leftMouseUp, {5, 5}, 0, in));
    }

    // Lets a close that fades out finish.
    void settle() { clock.advance(static_cast<int>(Popover::kCloseFadeDuration * 1000) + 20); }

    foundation::TestClock clock;
    Log log;
    std::shared_ptr<kit::Window> window, other;
    std::shared_ptr<kit::View> anchor;
    std::shared_ptr<kit::ViewController> content;
    std::shared_ptr<Popover> popover;
    std::shared_ptr<LoggingDelegate> delegate;
};

} // namespace

TEST_F(PopoverTest, ShowsInAChildWindowBesideTheView)
{
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    ASSERT_TRUE(popover->isShown());
    EXPECT_EQ(popover->positioningRect(), anchor->bounds());
    EXPECT_EQ(popover->window()->parentWindow(), window.get());
    EXPECT_EQ(popover->window()->contentView(), content->view());
    // Below the view's rectangle on screen (window at 100,100; view at 100,200), centred on it.
    EXPECT_EQ(popover->window()->frame(),
              (Rect{{120 - 100 + 100, 300 - Popover::kArrowHeight - 100}, {200, 100}}));

    // Shown again: moved, not shown twice.
    popover->show(Rect::zero(), *anchor, kit::RectEdge::maxX);
    EXPECT_DOUBLE_EQ(popover->window()->frame().origin.x, 240 + Popover::kArrowHeight);
    EXPECT_EQ(log, (Log{"willShow"}));
}

// A popover keeps inside its window: beside a view near the content's bottom it stands above the view
// rather than hang below the window, and where neither side has room it keeps the preferred one.
TEST_F(PopoverTest, TurnsToTheOppositeEdgeWhereOnlyThatKeepsItInTheWindow)
{
    auto low = std::make_shared<kit::View>(Rect{{100, 20}, {40, 20}});
    window->contentView()->addSubview(low);
    popover->show(Rect::zero(), *low, kit::RectEdge::minY);
    EXPECT_EQ(popover->window()->frame(), (Rect{{120, 100 + 40 + Popover::kArrowHeight}, {200, 100}}))
        << "above the view";
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    EXPECT_EQ(popover->window()->frame().maxY(), 100 + 200 - Popover::kArrowHeight) << "below, where it fits";

    popover->setContentSize({200, 290});
    popover->show(Rect::zero(), *low, kit::RectEdge::minY);
    EXPECT_EQ(popover->window()->frame().maxY(), 100 + 20 - Popover::kArrowHeight)
        << "too tall for either side: the preferred one";
}

TEST_F(PopoverTest, AViewOutsideAnyWindowShowsNothing)
{
    auto loose = std::make_shared<kit::View>(Rect{{0, 0}, {10, 10}});
    popover->show(Rect::zero(), *loose, kit::RectEdge::minY);
    EXPECT_FALSE(popover->isShown());
    EXPECT_TRUE(log.empty());
}

TEST_F(PopoverTest, OutsidePressesCloseAsTheBehaviourSays)
{
    struct Case {
        PopoverBehavior behavior;
        bool closesOnOtherWindow;
        bool closesOnParent;
        bool closesOnEsc;
    };
    for (const auto& c : {Case{PopoverBehavior::applicationDefined, false, false, false},
                          Case{PopoverBehavior::transient, true, true, true},
                          Case{PopoverBehavior::semitransient, false, true, true}}) {
        const int raw = static_cast<int>(c.behavior);
        popover->setBehavior(c.behavior);
        popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
        press(popover->window());
        settle();
        EXPECT_TRUE(popover->isShown()) << raw;
        press(other);
        settle();
        EXPECT_EQ(!popover->isShown(), c.closesOnOtherWindow) << raw;
        popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
        press(window);
        settle();
        EXPECT_EQ(!popover->isShown(), c.closesOnParent) << raw;
        popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
        kit::Application::shared().sendEvent(
            Event::keyEvent(EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, popover->window()));
        settle();
        EXPECT_EQ(!popover->isShown(), c.closesOnEsc) << raw;
        popover->close();
    }
}

TEST_F(PopoverTest, DelegateMayRefuseUserClosesButHearsEveryClose)
{
    popover->setBehavior(PopoverBehavior::transient);
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    delegate->allowClose = false;
    popover->performClose();
    press(other);
    EXPECT_TRUE(popover->isShown());
    popover->close();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(log, (Log{"willShow", "shouldClose", "shouldClose", "didClose"}));

    // Closing the window it is shown from closes it too.
    log.clear();
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    window->close();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(log, (Log{"willShow", "didClose"}));
}

TEST_F(PopoverTest, PerformCloseFadesOutOnTheClockThenClosesAndShowingAgainStopsTheFade)
{
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    auto shownWindow = popover->window();
    popover->performClose();
    EXPECT_TRUE(popover->isShown()) << "still shown while it fades";
    EXPECT_TRUE(popover->isClosing());
    clock.advance(75);
    EXPECT_GT(shownWindow->alphaValue(), 0.2);
    EXPECT_LT(shownWindow->alphaValue(), 0.8);
    EXPECT_EQ(log, (Log{"willShow", "shouldClose"}));
    settle();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(log, (Log{"willShow", "shouldClose", "didClose"}));

    // Shown again in the middle of a fade: the fade stops and the popover stays, opaque.
    log.clear();
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    popover->performClose();
    clock.advance(75);
    popover->show(Rect::zero(), *anchor, kit::RectEdge::maxX);
    settle();
    EXPECT_TRUE(popover->isShown());
    EXPECT_EQ(popover->window()->alphaValue(), 1);

    // Without animation the close is at once.
    popover->setAnimates(false);
    popover->performClose();
    EXPECT_FALSE(popover->isShown());
    EXPECT_EQ(log, (Log{"willShow", "shouldClose", "shouldClose", "didClose"}));
}
