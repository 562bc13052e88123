/*
 * Exercises the call control button's choice of background set, its scale under the pointer and
 * its accessibility value. State goes in through connected properties and through pointer events
 * sent to the fixture's window, and the checks read the resulting background or layer transform
 * straight off the button. Where a spring is involved, the test moves the fixture's clock forward
 * by hand, so settling takes no real time.
 */
#include "app/ui/controls/CallControlButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace {

using app::CallControlButton;
using app::StatefulButton;

class CallControlButtonTest : public ButtonWindowTest {};

// Sets told apart by their colour; the disabled member is that colour at half alpha.
StatefulButton::Backgrounds set(kit::Color colour)
{
    return {colour, colour.withAlphaComponent(0.5), colour, colour};
}

TEST_F(CallControlButtonTest, TheStatesChooseTheSet)
{
    // Four different colours, so a wrongly chosen set cannot match the expected value by chance.
    const kit::Color normal = kit::Color::white(), secondary = app::Colors::mutedGrey(),
                     tertiary = app::Colors::orange(), pseudo = app::Colors::highlightPink();
    struct Case {
        bool secondary, tertiary, pseudoDisabled, withTertiary;
        std::optional<kit::Color> expected;
    };
    const std::vector<Case> cases = {
        {false, false, false, true, normal},
        {true, false, false, true, secondary},
        {true, true, false, true, secondary}, // secondary wins over tertiary
        {false, true, false, true, tertiary},
        {false, true, false, false, secondary}, // no tertiary set: the secondary one
        // Pseudo-disabled matters in the secondary state; the set's disabled member shows.
        {true, false, true, true, pseudo.withAlphaComponent(0.5)},
        {false, false, true, true, normal.withAlphaComponent(0.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.secondary << c.tertiary << c.pseudoDisabled << c.withTertiary);
        auto button = add(CallControlButton::create(), kit::Rect(20, 20, 44, 44));
        button->configureBackgroundColors(set(normal), set(secondary),
                                          c.withTertiary ? std::optional(set(tertiary)) : std::nullopt,
                                          set(pseudo));
        button->inSecondaryState->connect(c.secondary);
        button->inTertiaryState->connect(c.tertiary);
        button->pseudoDisabled->connect(c.pseudoDisabled);
        // The property yields a whole set, and the lookup then picks the member for the button's
        // current state. With only pseudoDisabled true, that is the normal set's disabled member:
        // white at alpha 0.5.
        EXPECT_EQ(button->valueFromButtonStateSet(button->backgroundColor->value()), c.expected);
        // The next case puts its button on the same spot, so this one has to leave the window
        // first.
        button->removeFromSuperview();
    }
}

TEST_F(CallControlButtonTest, HoverGrowsAnEnabledButtonAndAPressSpringsBackToNormalSize)
{
    auto button = add(CallControlButton::create(), kit::Rect(20, 20, 44, 44));
    EXPECT_EQ(button->accessibilityValue(), 0) << "from the start";
    EXPECT_FALSE(button->text->value()) << "no title";
    moveTo({42, 42});
    ASSERT_TRUE(button->hover()->value());
    // Read without advancing the clock, so the growth to 1.1 has to be in place as soon as the
    // pointer enters.
    EXPECT_DOUBLE_EQ(button->layer()->transform().m11, 1.1);
    click({42, 42});
    clock.advance(3000);
    EXPECT_NEAR(button->layer()->transform().m11, 1.0, 1e-3) << "the release ends at the normal size";
    // The pointer stayed inside during the click, so it has to go out and come back to count as a
    // new entry.
    moveTo({200, 200});
    moveTo({42, 42});
    EXPECT_DOUBLE_EQ(button->layer()->transform().m11, 1.1) << "grown again only on a new entry";

    auto disabled = add(CallControlButton::create(), kit::Rect(120, 20, 44, 44));
    // Disabled before the pointer reaches its middle (120 + 44 / 2 = 142), so neither the entry
    // nor the click may change the scale.
    disabled->enabledProperty->connect(false);
    moveTo({142, 42});
    EXPECT_DOUBLE_EQ(disabled->layer()->transform().m11, 1.0);
    click({142, 42});
    clock.advance(3000);
    EXPECT_DOUBLE_EQ(disabled->layer()->transform().m11, 1.0);

    button->inSecondaryState->connect(true);
    EXPECT_EQ(button->accessibilityValue(), 1);
}

} // namespace
