#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/controls/UnderlinedButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

using namespace app;
using kit::Color;
using kit::Rect;

namespace {

class RoundedUnderlinedCheckboxTest : public ButtonWindowTest {
protected:
    // The button painted alone on a black backdrop, at 1 pixel per point.
    std::shared_ptr<kit::BitmapImageRep> paint(const std::shared_ptr<kit::View>& button)
    {
        auto backdrop =
            std::make_shared<kit::View>(Rect(0, 0, button->frame().width(), button->frame().height()));
        backdrop->setWantsLayer(true);
        backdrop->layer()->setBackgroundColor(Color::black());
        button->setFrameOrigin({0, 0});
        backdrop->addSubview(button);
        render::WindowRenderer renderer(backdrop, 1);
        renderer.display();
        return renderer.bitmap();
    }
};

} // namespace

TEST_F(RoundedUnderlinedCheckboxTest, OnlyTheCornersAskedForAreRounded)
{
    auto button = RoundedCornerButton::create(Rect(0, 0, 80, 40));
    button->backgroundColor->connect(ButtonStateSet<std::optional<Color>>::all(Color::red()));
    auto square = paint(button);
    EXPECT_TRUE(near(square->colorAt(0, 0), Color::red())) << "a plain rectangle";
    EXPECT_TRUE(near(square->colorAt(79, 39), Color::red()));
    EXPECT_EQ(button->layer()->backgroundColor(), std::nullopt) << "only the drawn path shows";
    EXPECT_EQ(button->layer()->cornerRadius(), 0);

    button->roundedTopLeft->connect(true);
    button->roundedBottomRight->connect(true);
    EXPECT_TRUE(button->needsDisplay()) << "a corner change redraws at once";
    auto two = paint(button);
    EXPECT_TRUE(near(two->colorAt(1, 1), Color::black())) << "top left rounded (automatic: radius 20)";
    EXPECT_TRUE(near(two->colorAt(78, 38), Color::black())) << "bottom right rounded";
    EXPECT_TRUE(near(two->colorAt(78, 1), Color::red())) << "top right square";
    EXPECT_TRUE(near(two->colorAt(1, 38), Color::red())) << "bottom left square";
    EXPECT_TRUE(near(two->colorAt(40, 20), Color::red()));
}

TEST_F(RoundedUnderlinedCheckboxTest, TheFillFollowsTheStateAndAnEmptyColourPaintsNothing)
{
    auto button = add(RoundedCornerButton::create(), Rect(10, 10, 80, 40));
    button->backgroundColor->connect(
        ButtonStateSet<std::optional<Color>>{Color::red(), Color::blue(), Color::green(), std::nullopt});
    button->enabledProperty->connect(false);
    EXPECT_TRUE(near(paint(button)->colorAt(40, 20), Color::blue())) << "the disabled fill";

    button = add(RoundedCornerButton::create(), Rect(10, 10, 80, 40));
    button->backgroundColor->connect(
        ButtonStateSet<std::optional<Color>>{Color::red(), Color::blue(), Color::green(), std::nullopt});
    moveTo({50, 30});
    ASSERT_TRUE(button->hover()->value());
    EXPECT_TRUE(button->needsDisplay());
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    EXPECT_TRUE(near(renderer.bitmap()->colorAt(50, renderer.bitmap()->pixelsHigh() - 30), Color::green()))
        << "hover fill";

    button->setHighlighted(true);
    renderer.display();
    EXPECT_FALSE(near(renderer.bitmap()->colorAt(50, renderer.bitmap()->pixelsHigh() - 30), Color::green()))
        << "an empty pressed colour paints nothing, not the previous fill";
}

TEST_F(RoundedUnderlinedCheckboxTest, AnUnderlinedTitleIsUnderlinedInEveryStateButARichOneIsLeftAlone)
{
    auto button = add(UnderlinedButton::create(), Rect(10, 10, 120, 30));
    button->text->connect(std::optional<std::string>("Forgot password?"));
    for (bool enabled : {true, false}) {
        button->enabledProperty->connect(enabled);
        EXPECT_EQ(button->attributedTitle().attributes(0).underlineStyle, kit::UnderlineStyle::single)
            << enabled;
    }
    moveTo({20, 20});
    EXPECT_EQ(button->attributedTitle().attributes(0).underlineStyle, kit::UnderlineStyle::single);

    kit::TextAttributes plain;
    plain.foregroundColor = Color::white();
    button->textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>::all(kit::AttributedString("Start", plain)));
    EXPECT_EQ(button->attributedTitle().attributes(0).underlineStyle, std::nullopt);

    const auto font = kit::Font::requiredNamed("ProximaNova-Bold", 14);
    const auto built = UnderlinedButton::titleAttributes(font, Color::white());
    kit::TextAttributes expected;
    expected.font = font;
    expected.foregroundColor = Color::white();
    expected.underlineStyle = kit::UnderlineStyle::thick;
    EXPECT_EQ(built, expected) << "exactly font, colour and the thick underline";
}

TEST_F(RoundedUnderlinedCheckboxTest, ACheckboxSwapsItsBoxWithCheckedAndNeverChangesItself)
{
    auto box = add(CheckboxButton::create(), Rect(10, 10, 150, 20));
    box->text->connect(std::optional<std::string>("Don't ask again"));
    int clicks = 0;
    box->setAction([&](kit::Control&) { ++clicks; });
    ASSERT_TRUE(kit::Image::named("checkbox_checked"));
    EXPECT_EQ(box->image(), kit::Image::named("checkbox_unchecked"));
    EXPECT_EQ(box->accessibilityValue(), std::nullopt) << "set first at a change";
    EXPECT_EQ(box->simpleButtonImagePosition()->value(), SimpleButtonImagePosition::imageLeft);
    EXPECT_EQ(box->textLeadingPadding, 8);
    EXPECT_EQ(box->buttonType(), kit::ButtonType::switchButton);

    click({20, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(box->checked->value()) << "the owner changes its model from the action";

    box->checked->connect(true);
    EXPECT_EQ(box->image(), kit::Image::named("checkbox_checked"));
    EXPECT_EQ(box->accessibilityValue(), 1);
    moveTo({20, 20});
    EXPECT_EQ(box->image(), kit::Image::named("checkbox_checked")) << "in every state";
    box->checked->connect(false);
    EXPECT_EQ(box->image(), kit::Image::named("checkbox_unchecked"));
    EXPECT_EQ(box->accessibilityValue(), 0);

    // Only the image draws a box: the kit's own check box mark does not.
    auto bitmap = paint(box);
    bool borderSeen = false;
    bool kitMarkSeen = false;
    for (int x = 0; x < bitmap->pixelsWide(); ++x) {
        const Color c = bitmap->colorAt(x, 10);
        borderSeen = borderSeen || near(c, normalColor(203, 210, 218, 1), 0.05);
        // The kit's mark would stand at the leading edge, 14 points wide, outlined in a mid grey; the
        // image stands there in its place.
        kitMarkSeen = kitMarkSeen || (x < 14 && near(c, Color::white(0.55), 0.05));
    }
    EXPECT_TRUE(borderSeen) << "the unchecked image's grey border";
    EXPECT_FALSE(kitMarkSeen) << "no kit check box mark";
}

TEST_F(RoundedUnderlinedCheckboxTest, ACheckboxLabelMadeInCodeIsGrey13PointText)
{
    CheckboxTextView made(Rect(0, 0, 100, 20));
    EXPECT_EQ(made.font(), kit::Font::requiredNamed("ProximaNova-Regular", 13));
    EXPECT_EQ(made.textColor(), normalColor(161, 178, 195, 1));
    EXPECT_FALSE(made.isEditable());
    EXPECT_FALSE(made.isBordered());

    kit::Coder coder;
    coder.frame = Rect(0, 0, 100, 20);
    CheckboxTextView decoded(coder);
    EXPECT_NE(decoded.textColor(), normalColor(161, 178, 195, 1)) << "keeps the file's looks";
}
