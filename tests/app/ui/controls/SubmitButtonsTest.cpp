/*
 * Checks the coloured submit buttons by reading the layer background and title colour they end up
 * with. One helper walks a button through normal, hovered, pressed and disabled with simulated
 * pointer events and returns the four looks in that order, which the palette test compares by
 * index. The other tests cover the pseudo-disabled look and the class palettes, which are shared,
 * changeable values that must be put back after use.
 */
#include "app/ui/controls/SubmitButtons.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <functional>

using namespace app;
using kit::Color;
using kit::Point;
using kit::Rect;

namespace {

class SubmitButtonsTest : public ButtonWindowTest {
protected:
    // The background is optional because a layer may have no colour at all, which must differ from
    // each palette colour.
    struct Look {
        std::optional<Color> background;
        Color title;
    };

    // Reads the title colour at the first character, so the button needs a non-empty title by
    // then.
    static Look lookOf(const SimpleButton& button)
    {
        return {button.layer()->backgroundColor(), *button.attributedTitle().attributes(0).foregroundColor};
    }

    // The looks the button shows normal, hovered, pressed (seen while the press is held) and disabled,
    // driven by the pointer.
    std::vector<Look> looksThroughTheStates(const std::shared_ptr<SimpleButton>& button)
    {
        add(button, Rect(10, 10, 120, 32));
        // Gives lookOf a character to read.
        button->text->connect(std::optional<std::string>("OK"));
        std::vector<Look> looks;
        // The button covers x 10 to 130 and y 10 to 42. This point is outside it, while (50, 25)
        // is inside.
        moveTo({300, 250});
        looks.push_back(lookOf(*button));
        moveTo({50, 25});
        looks.push_back(lookOf(*button));
        std::optional<Look> pressed;
        talvo::Lifetime pressing;
        // The click helper presses and releases in one call, so the pressed look has to be caught
        // from within, when down turns true. The value check skips the change back on release.
        button->down()->onChange(pressing, [&] {
            if (button->down()->value())
                pressed = lookOf(*button);
        });
        click({50, 25});
        // Ends the observation, so later changes of down cannot overwrite the captured look.
        pressing.end();
        // If down never became true, the missing background makes the comparison fail rather than
        // reading an empty optional.
        looks.push_back(pressed.value_or(Look{std::nullopt, Color::clear()}));
        // The pointer still rests on the button, so this also shows that disabled wins over hover.
        button->enabledProperty->connect(false);
        looks.push_back(lookOf(*button));
        // The next button is placed at the same spot in the same window and must get the pointer
        // events itself.
        button->removeFromSuperview();
        return looks;
    }
};

} // namespace

TEST_F(SubmitButtonsTest, EachClassShowsItsPaletteInEveryState)
{
    const Color white = Color::white();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SimpleButton>()> make;
        Color normal, hover, down, disabled;
        Color titleNormal, titleDisabled;
    } cases[] = {
        {"blue", [] { return BlueSubmitButton::create(); }, Colors::paradise(), Colors::paradiseHover(),
         Colors::paradisePressed(), Colors::paradiseDisabled(), white, white},
        {"pink", [] { return PinkSubmitButton::create(); }, Colors::watermelon(), Colors::watermelonHover(),
         Colors::watermelonPressed(), Colors::watermelonDisabled(), white, white},
        {"green", [] { return GreenSubmitButton::create(); }, Colors::peppermint(), Colors::peppermintHover(),
         Colors::peppermintPressed(), Colors::peppermintDisabled(), white, Color::white(1, 0.5)},
        {"grey", [] { return GreySubmitButton::create(); }, Colors::martinGrey(), Colors::martinGreyHover(),
         Colors::martinGreyPressed(), Colors::martinGreyDisabled(), Colors::fiftyShadesDarker(),
         Colors::fiftyShadesDarker()},
    };
    for (const auto& c : cases) {
        auto button = c.make();
        EXPECT_EQ(button->font(), kit::Font::requiredNamed("ProximaNova-Bold", 14)) << c.name;
        EXPECT_EQ(button->layer()->borderWidth(), 0) << c.name;
        const auto looks = looksThroughTheStates(button);
        const Color backgrounds[] = {c.normal, c.hover, c.down, c.disabled};
        // Index matches the order of the looks: 0 normal, 1 hover, 2 pressed, 3 disabled. The
        // title has one colour for the first three.
        const Color titles[] = {c.titleNormal, c.titleNormal, c.titleNormal, c.titleDisabled};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(looks[i].background, backgrounds[i]) << c.name << " state " << i;
            EXPECT_EQ(looks[i].title, titles[i]) << c.name << " state " << i;
        }
    }
}

TEST_F(SubmitButtonsTest, PseudoDisabledShowsTheDisabledColourAndStillActs)
{
    auto button = add(BlueSubmitButton::create(), Rect(10, 10, 120, 32));
    int actions = 0;
    button->setAction([&](kit::Control&) { ++actions; });
    // Changes the look but leaves the button enabled, so the click must still be delivered.
    button->pseudoDisabled->connect(true);
    EXPECT_EQ(button->layer()->backgroundColor(), Colors::paradiseDisabled());
    click({50, 25});
    EXPECT_EQ(actions, 1);
}

TEST_F(SubmitButtonsTest, TheClassPaletteIsCopiedWhenAButtonIsMadeAndCanPaintAnotherClass)
{
    auto before = BlueSubmitButton::create(Rect(0, 0, 100, 30));
    // The palette belongs to the class, so a changed colour would carry over into other tests
    // unless it is restored below.
    const auto saved = BlueSubmitButton::backgroundColors();
    BlueSubmitButton::backgroundColors().normal = Color::red();
    auto after = BlueSubmitButton::create(Rect(0, 0, 100, 30));
    EXPECT_EQ(before->layer()->backgroundColor(), Colors::paradise()) << "made before the change";
    EXPECT_EQ(after->layer()->backgroundColor(), Color::red());
    BlueSubmitButton::backgroundColors() = saved;

    auto stop = BlueSubmitButton::create(Rect(0, 0, 100, 30));
    // Connecting to one button replaces that button's own palette; the class it came from and the
    // blue class keep theirs.
    stop->backgroundColor->connect(PinkSubmitButton::backgroundColors());
    EXPECT_EQ(stop->layer()->backgroundColor(), Colors::watermelon());
}
