#include "app/ui/controls/PopoverButton.h"

#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/popovers/Popover.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

using namespace app;
using kit::Rect;

namespace {

struct RecordingDelegate : PopoverButtonDelegate {
    explicit RecordingDelegate(std::vector<std::string>& log)
        : log(log)
    {
    }
    void popoverWillShow() override { log.push_back("willShow"); }
    void popoverDidClose() override { log.push_back("didClose"); }
    std::vector<std::string>& log;
};

class PopoverButtonTest : public ButtonWindowTest {
protected:
    PopoverButtonTest()
    {
        button = add(PopoverButton::create(), Rect(20, 20, 100, 30));
        button->setAction([this](kit::Control&) { log.push_back("action"); });
        delegate = std::make_shared<RecordingDelegate>(log);
        button->delegate = delegate;
    }

    static std::shared_ptr<kit::ViewController> content()
    {
        auto controller = std::make_shared<kit::ViewController>();
        controller->setView(std::make_shared<kit::View>(Rect(0, 0, 120, 80)));
        return controller;
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingDelegate> delegate;
    std::shared_ptr<PopoverButton> button;
};

} // namespace

TEST_F(PopoverButtonTest, AClickActsThenOpensThePopoverAtTheRightHandEdge)
{
    button->popoverViewController->setValue(content());
    click({60, 35});
    EXPECT_EQ(log, (std::vector<std::string>{"action", "willShow"}));
    ASSERT_TRUE(button->popover());
    EXPECT_TRUE(button->popover()->isShown());
    EXPECT_TRUE(button->popoverOpen()->value());
    EXPECT_EQ(button->popover()->behavior(), kit::PopoverBehavior::semitransient);
    EXPECT_FALSE(button->popoverShouldDetach(*button->popover()));
    const Rect buttonOnScreen = window->convertRectToScreen(button->convertRectTo(button->bounds(), nullptr));
    EXPECT_GE(button->popover()->window()->frame().minX(), buttonOnScreen.maxX())
        << "beside the maximum-x edge";
}

TEST_F(PopoverButtonTest, AReleaseOutsideSendsNoActionButStillOpensThePopover)
{
    button->popoverViewController->setValue(content());
    press({60, 35}, {}, {300, 250});
    EXPECT_EQ(log, (std::vector<std::string>{"willShow"}));
    EXPECT_TRUE(button->popoverOpen()->value());
}

TEST_F(PopoverButtonTest, ClosingDropsThePopoverAndTheNextOpeningUsesTheContentOfThatMoment)
{
    auto first = content();
    button->popoverViewController->setValue(first);
    button->showPopover();
    auto opened = button->popover();
    button->showPopover();
    EXPECT_EQ(button->popover(), opened) << "shown again, not rebuilt";
    auto second = content();
    button->popoverViewController->setValue(second);
    EXPECT_EQ(button->popover()->contentViewController(), first) << "takes effect at the next opening";

    button->closePopover();
    EXPECT_TRUE(button->popoverOpen()->value()) << "a normal close fades out first";
    clock.advance(1000);
    EXPECT_EQ(log.back(), "didClose");
    EXPECT_FALSE(button->popoverOpen()->value());
    EXPECT_EQ(button->popover(), nullptr);
    clock.runUntilIdle();

    button->showPopover();
    ASSERT_TRUE(button->popover());
    EXPECT_NE(button->popover(), opened);
    EXPECT_EQ(button->popover()->contentViewController(), second);
}

TEST_F(PopoverButtonTest, WithoutContentNothingShowsAndAGoneDelegateIsNotCalled)
{
    click({60, 35});
    EXPECT_EQ(button->popover(), nullptr);
    EXPECT_FALSE(button->popoverOpen()->value());
    button->closePopover();

    delegate.reset();
    log.clear();
    button->popoverViewController->setValue(content());
    button->showPopover();
    EXPECT_TRUE(button->popoverOpen()->value());
    EXPECT_TRUE(log.empty());
}
