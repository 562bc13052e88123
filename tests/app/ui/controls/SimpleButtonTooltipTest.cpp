/*
 * Checks the tooltip that addCustomTooltip() hangs on a SimpleButton: when it shows, where it sits
 * and how it follows the button. The fixture puts a button into a container inside the test window
 * and parks the pointer away from it. The fade tests then move the pointer or change the text, and
 * let the simulated clock finish the fade before reading the alpha.
 */
#include "app/ui/controls/SimpleButton.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/TooltipView.h"
#include "frameworks/talvo/StoredProperty.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <algorithm>

using namespace app;
using kit::Point;
using kit::Rect;

namespace {

class SimpleButtonTooltipTest : public ButtonWindowTest {
protected:
    SimpleButtonTooltipTest()
    {
        container = add(std::make_shared<kit::View>(), Rect(0, 0, 400, 300));
        // The button covers x 300 to 380 and y 150 to 180, so (340, 165) is its centre and (5, 5)
        // is off it.
        button = SimpleButton::create(Rect(300, 150, 80, 30));
        container->addSubview(button);
        moveTo({5, 5});
    }

    // Lets the fade run its course.
    kit::CGFloat settledAlpha()
    {
        clock.advance(1000);
        clock.runUntilIdle();
        // A tooltip must have been added before this is called, since the result is read straight
        // from it.
        return button->customTooltip()->alphaValue();
    }

    int tooltipsIn(const kit::View& view) const
    {
        return static_cast<int>(
            std::count_if(view.subviews().begin(), view.subviews().end(),
                          [](const auto& v) { return dynamic_cast<TooltipView*>(v.get()) != nullptr; }));
    }

    std::shared_ptr<talvo::StoredProperty<std::string>> text =
        std::make_shared<talvo::StoredProperty<std::string>>("Turn on your camera");
    std::shared_ptr<kit::View> container;
    std::shared_ptr<SimpleButton> button;
};

} // namespace

TEST_F(SimpleButtonTooltipTest, FadesInWhileThePointerIsOverTheButtonAndHangsBelowIt)
{
    button->addCustomTooltip(text, ArrowDirection::up);
    ASSERT_TRUE(button->customTooltip());
    EXPECT_EQ(button->customTooltip()->superview(), container.get()) << "a sibling of the button";
    EXPECT_EQ(button->customTooltip()->label()->text->value(), "Turn on your camera");
    EXPECT_EQ(settledAlpha(), 0);

    moveTo({340, 165});
    EXPECT_EQ(settledAlpha(), 1);
    // The frames are settled by layout, so it has to run before they are read.
    window->contentView()->layoutSubtreeIfNeeded();
    const Rect tooltip = button->customTooltip()->frame();
    // The arrow's frame is in the tooltip's coordinates and the button's in the container's, so it
    // is converted before the two are compared.
    const Rect arrow =
        button->customTooltip()->convertRectTo(button->customTooltip()->arrow()->frame(), container.get());
    EXPECT_DOUBLE_EQ(tooltip.maxY(), button->frame().minY() - 4) << "4 points below (unflipped)";
    EXPECT_DOUBLE_EQ(arrow.midX(), button->frame().midX());

    moveTo({5, 5});
    EXPECT_EQ(settledAlpha(), 0);
}

TEST_F(SimpleButtonTooltipTest, AnEmptyTextOrPrecludedHoverNeverShowsIt)
{
    auto none = std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    button->addCustomTooltip(none, ArrowDirection::down);
    moveTo({340, 165});
    EXPECT_EQ(settledAlpha(), 0) << "nil counts as empty";
    none->setValue(std::string("Share"));
    EXPECT_EQ(settledAlpha(), 1) << "the text arriving while hovered shows it";

    moveTo({5, 5});
    button->precludeHover->connect(true);
    moveTo({340, 165});
    EXPECT_EQ(settledAlpha(), 0);
}

TEST_F(SimpleButtonTooltipTest, AConstrainingViewKeepsTheTooltipInside)
{
    // Centred on the button at x = 340, a tooltip 200 wide would run from 240 to 440 and leave the
    // 400-wide container. It has to move left by at least 40 while its arrow stays at 340.
    button->addCustomTooltip(
        text, ArrowDirection::down, container,
        std::vector<kit::LayoutAttribute>{kit::LayoutAttribute::leading, kit::LayoutAttribute::trailing},
        200.0);
    window->contentView()->layoutSubtreeIfNeeded();
    const Rect tooltip = button->customTooltip()->frame();
    EXPECT_DOUBLE_EQ(tooltip.width(), 200);
    EXPECT_LE(tooltip.maxX(), container->bounds().maxX() + 1e-6) << "centred it would reach x = 440";
    EXPECT_DOUBLE_EQ(tooltip.minY(), button->frame().maxY() + 4) << "stands above the button";
    const Rect arrow =
        button->customTooltip()->convertRectTo(button->customTooltip()->arrow()->frame(), container.get());
    EXPECT_DOUBLE_EQ(arrow.midX(), button->frame().midX()) << "the pointer still points at the button";
}

TEST_F(SimpleButtonTooltipTest, ASecondCallReplacesTheFirstTooltipAndItsText)
{
    button->addCustomTooltip(text, ArrowDirection::up);
    auto second = std::make_shared<talvo::StoredProperty<std::string>>("");
    button->addCustomTooltip(second, ArrowDirection::down);
    EXPECT_EQ(tooltipsIn(*container), 1);
    EXPECT_EQ(button->arrowDirection(), ArrowDirection::down);

    moveTo({340, 165});
    // The pointer is over the button and the second text is empty, so a link left to the first
    // text would show up as an alpha of 1.
    text->setValue("Changed");
    EXPECT_EQ(settledAlpha(), 0) << "driven only by the second, empty text";
    second->setValue("Mute");
    EXPECT_EQ(settledAlpha(), 1);
    EXPECT_EQ(button->customTooltip()->label()->text->value(), "Mute");
}

TEST_F(SimpleButtonTooltipTest, TheTooltipFollowsTheButtonAndLeavesWithIt)
{
    button->addCustomTooltip(text, ArrowDirection::up);
    auto other = add(std::make_shared<kit::View>(), Rect(0, 0, 200, 200));
    // Adding the button to another view takes it out of the container, and the tooltip, being a
    // sibling, has to move along. After the removal below, the button still holds its tooltip,
    // which then has no superview.
    other->addSubview(button);
    EXPECT_EQ(button->customTooltip()->superview(), other.get());
    EXPECT_EQ(tooltipsIn(*container), 0);

    button->removeFromSuperview();
    EXPECT_EQ(button->customTooltip()->superview(), nullptr);
}
