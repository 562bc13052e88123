/*
 * Drives SimpleButton as an owner would: values are connected to its input properties, a simulated
 * pointer moves over it or presses it, and the resulting layer, cell, title and cursor are read
 * back. The fixture mounts a button whose four states have different backgrounds, so the colour on
 * the layer tells which state was picked. Two tests render into a bitmap and classify its pixels,
 * and the last one tries a layout check on a plain kit button with a misplaced image.
 */
#include "app/ui/controls/SimpleButton.h"

#include "app/ui/controls/SimpleButtonCell.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/Font.h"

#include "tests/app/support/ScreenCheck.h"
#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace app;
using kit::Color;
using kit::Point;
using kit::Rect;

namespace {

constexpr Color kNormal{0.1, 0.1, 0.1, 1};
constexpr Color kDisabled{0.2, 0.2, 0.2, 1};
constexpr Color kHover{0.3, 0.3, 0.3, 1};
constexpr Color kDown{0.4, 0.4, 0.4, 1};

ButtonStateSet<std::optional<Color>> fourBackgrounds()
{
    // The fields go in the order normal, disabled, hover, down; the other state sets in these
    // tests list their values in the same order.
    return {kNormal, kDisabled, kHover, kDown};
}

class SimpleButtonTest : public ButtonWindowTest {
protected:
    // A button at (10, 10, 100, 30) with a distinct background per state and a counted action.
    std::shared_ptr<SimpleButton> addButton()
    {
        // The frame covers x 10 to 110 and y 10 to 40, so tests use (50, 25) as a point on the
        // button and (300, 250) as one off it.
        auto button = add(SimpleButton::create(), Rect(10, 10, 100, 30));
        button->backgroundColor->connect(fourBackgrounds());
        button->setAction([this](kit::Control&) { ++actions; });
        return button;
    }
    static std::optional<Color> shownBackground(const SimpleButton& button)
    {
        return button.layer()->backgroundColor();
    }

    int actions = 0;
};

} // namespace

TEST_F(SimpleButtonTest, AFreshButtonHasTheDefaultLooks)
{
    kit::Coder coder;
    coder.frame = Rect(0, 0, 80, 20);
    auto button = SimpleButton::create(coder, "Join");
    EXPECT_EQ(button->title(), "") << "the interface file's title shows only once `text` is connected";
    EXPECT_EQ(button->storyboardTitle, "Join");
    EXPECT_EQ(button->titleAttributes().foregroundColor, Color::black());
    EXPECT_EQ(button->titleAttributes().font, kit::Font::requiredNamed("ProximaNova-Regular", 12));
    EXPECT_EQ(shownBackground(*button), Color::white());
    EXPECT_EQ(button->layer()->borderWidth(), 0);
    EXPECT_EQ(button->image(), nullptr);
    EXPECT_EQ(button->simpleButtonImagePosition()->value(), SimpleButtonImagePosition::noImage);
    EXPECT_EQ(button->cursor->value(), kit::Cursor::pointingHand());
    EXPECT_FALSE(button->isBordered());
    EXPECT_EQ(button->cell().highlightsBy(), kit::noCellMask);

    // The automatic radius is worked out inside draw(): 20 / 2 = 10 for the first frame, 40 / 2 =
    // 20 after the resize. Hence each step draws before it reads the radius. A manual radius
    // replaces the calculation, so the height of 40 no longer matters.
    button->draw(button->bounds());
    EXPECT_DOUBLE_EQ(button->layer()->cornerRadius(), 10) << "automatic: half the height";
    button->setFrameSize({80, 40});
    button->draw(button->bounds());
    EXPECT_DOUBLE_EQ(button->layer()->cornerRadius(), 20) << "recomputed at every draw";
    button->cornerRadius = CornerRadius::manual(3);
    button->draw(button->bounds());
    EXPECT_DOUBLE_EQ(button->layer()->cornerRadius(), 3);
}

TEST_F(SimpleButtonTest, ThePickedStateIsDisabledThenDownThenHoverThenNormal)
{
    auto button = addButton();
    // The rows overlap the inputs to prove the order: hovering together with pressed must give
    // down, and disabled or pseudo-disabled together with both must give disabled. A press without
    // hover still gives down.
    struct Case {
        bool enabled, pseudoDisabled, hovering, pressed;
        Color expected;
    } cases[] = {
        {true, false, false, false, kNormal},    {true, false, true, false, kHover},
        {true, false, true, true, kDown},        {true, false, false, true, kDown},
        {false, false, true, true, kDisabled},   {true, true, true, true, kDisabled},
        {false, false, false, false, kDisabled},
    };
    for (const auto& c : cases) {
        // One button serves the whole table, so all four inputs are set again in each round;
        // otherwise a flag from the previous row would leak into the next.
        button->enabledProperty->connect(c.enabled);
        button->pseudoDisabled->connect(c.pseudoDisabled);
        moveTo(c.hovering ? Point{50, 25} : Point{300, 250});
        // The qualified name calls the base version without virtual dispatch, so the kit's
        // highlight is off before setHighlighted() below gets this row's value. The highlight is
        // set directly rather than by a mouse press because a disabled button ignores clicks, yet
        // the table needs disabled together with pressed.
        button->kit::Button::setHighlighted(false);
        button->setHighlighted(c.pressed);
        EXPECT_EQ(shownBackground(*button), c.expected)
            << c.enabled << c.pseudoDisabled << c.hovering << c.pressed;
    }
}

TEST_F(SimpleButtonTest, PressDragOutAndBackAndReleaseFollowsDownAndClicksOnce)
{
    talvo::Lifetime lifetime;
    auto button = addButton();
    std::vector<bool> downs;
    button->down()->onChange(lifetime, [&] { downs.push_back(button->down()->value()); });

    // The arguments are the press point, the points dragged through and the release point.
    // Pressing gives true, (200, 200) lies outside and gives false, (60, 25) is inside again and
    // gives true, and the release gives false: four changes but one click.
    press({50, 25}, {{200, 200}, {60, 25}}, {60, 25});
    EXPECT_EQ(downs, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(actions, 1);
    EXPECT_NE(shownBackground(*button), kDown);

    downs.clear();
    // No point is dragged through here, so the release at (300, 250) alone has to end the down
    // state. The action count stays at the 1 left by the first press.
    press({50, 25}, {}, {300, 250});
    EXPECT_EQ(downs, (std::vector<bool>{true, false}));
    EXPECT_EQ(actions, 1) << "a release outside sends nothing";
    EXPECT_FALSE(button->down()->value());
}

TEST_F(SimpleButtonTest, DisabledIgnoresClicksAndPseudoDisabledStillActs)
{
    auto button = addButton();
    button->enabledProperty->connect(false);
    EXPECT_FALSE(button->isEnabled());
    click({50, 25});
    EXPECT_EQ(actions, 0);

    // The two switches differ: enabledProperty reaches isEnabled() and blocks the action, while
    // pseudoDisabled gives the disabled look and lets the click through.
    button->enabledProperty->connect(true);
    button->pseudoDisabled->connect(true);
    click({50, 25});
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(shownBackground(*button), kDisabled);
}

TEST_F(SimpleButtonTest, TheCursorChangesOverEnabledAndPseudoDisabledButtonsOnly)
{
    auto button = addButton();
    button->cursor->connect(kit::Cursor::crosshair());
    struct Case {
        bool enabled, pseudoDisabled;
        std::shared_ptr<kit::Cursor> expected;
    } cases[] = {
        {true, false, kit::Cursor::crosshair()},
        {true, true, kit::Cursor::crosshair()},
        {false, false, kit::Cursor::arrow()},
    };
    for (const auto& c : cases) {
        // The pointer leaves and the arrow is set first, since the current cursor is shared by the
        // rows; a crosshair left from the second row would spoil the third. The inputs change
        // while the pointer is outside, so the entry that follows sees the new values.
        moveTo({300, 250});
        kit::Cursor::arrow()->set();
        button->enabledProperty->connect(c.enabled);
        button->pseudoDisabled->connect(c.pseudoDisabled);
        moveTo({50, 25});
        EXPECT_EQ(kit::Cursor::current(), c.expected) << c.enabled << c.pseudoDisabled;
    }
}

TEST_F(SimpleButtonTest, HoverFollowsThePointerAndEndsOnHidingAndRemoval)
{
    auto button = addButton();
    moveTo({50, 25});
    EXPECT_TRUE(button->hover()->value());
    EXPECT_EQ(shownBackground(*button), kHover);
    moveTo({300, 250});
    EXPECT_FALSE(button->hover()->value());

    moveTo({50, 25});
    button->setHidden(true);
    EXPECT_FALSE(button->hover()->value()) << "at once";
    button->setHidden(false);

    moveTo({300, 250});
    moveTo({50, 25});
    ASSERT_TRUE(button->hover()->value());
    // The fixture's clock has to run the queued work before hover drops; the test's shared pointer
    // keeps the button alive past its removal.
    button->removeFromSuperview();
    EXPECT_TRUE(button->hover()->value()) << "the reset waits for the main queue";
    clock.runUntilIdle();
    EXPECT_FALSE(button->hover()->value());
}

TEST_F(SimpleButtonTest, PrecludeHoverKeepsHoverFalseAndHoverLooksHidden)
{
    auto button = addButton();
    button->precludeHover->connect(true);
    moveTo({50, 25});
    EXPECT_FALSE(button->hover()->value());
    EXPECT_EQ(shownBackground(*button), kNormal);
    // No pointer movement follows, so releasing the block must itself work out hover again from
    // where the pointer is.
    button->precludeHover->connect(false);
    EXPECT_TRUE(button->hover()->value()) << "the pointer was inside all along";
}

TEST_F(SimpleButtonTest, ANewTrackingAreaReplacesTheOldAndTakesHoverFromThePointer)
{
    auto button = addButton();
    auto own = button->trackingArea->value();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->options(), kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow |
                                  kit::trackingInVisibleRect);
    // The pointer arrives while the button's own area is not installed.
    moveTo({300, 250});
    auto other = std::make_shared<kit::View>();
    auto stray = kit::TrackingArea::make(Rect(0, 0, 1, 1), kit::trackingMouseEnteredAndExited, other);
    button->trackingArea->connect(stray);
    EXPECT_EQ(button->trackingAreas(), (std::vector<std::shared_ptr<kit::TrackingArea>>{stray}));
    // The pointer ends up on the button while hover is still false, the mismatch that the
    // replacement area below has to resolve. The ASSERT matters: were hover already true, the last
    // check would prove nothing.
    moveTo({50, 25});
    ASSERT_FALSE(button->hover()->value()) << "no area of the button's own reports the entry";

    auto replacement = kit::TrackingArea::make(button->bounds(), kit::trackingMouseEnteredAndExited, button);
    button->trackingArea->connect(replacement);
    EXPECT_EQ(button->trackingAreas(), (std::vector<std::shared_ptr<kit::TrackingArea>>{replacement}));
    EXPECT_TRUE(button->hover()->value()) << "read from the pointer's location at once";
}

TEST_F(SimpleButtonTest, TheIconResolvesFromImageTextAndPosition)
{
    auto image = solidImage({10, 10}, Color::red());
    // Without an image the position is ignored. With an image and no text the result is imageOnly,
    // but an empty string still counts as text and keeps imageLeft. The kit gets the matching
    // position except for center, which it receives as imageLeft.
    struct Case {
        std::shared_ptr<kit::Image> image;
        std::optional<std::string> text;
        IconPosition position;
        SimpleButtonImagePosition resolved;
        kit::ImagePosition kitPosition;
    } cases[] = {
        {nullptr, "Go", IconPosition::right, SimpleButtonImagePosition::noImage, kit::ImagePosition::noImage},
        {image, std::nullopt, IconPosition::right, SimpleButtonImagePosition::imageOnly,
         kit::ImagePosition::imageOnly},
        {image, "", IconPosition::left, SimpleButtonImagePosition::imageLeft, kit::ImagePosition::imageLeft},
        {image, "Go", IconPosition::right, SimpleButtonImagePosition::imageRight,
         kit::ImagePosition::imageRight},
        {image, "Go", IconPosition::above, SimpleButtonImagePosition::imageAbove,
         kit::ImagePosition::imageAbove},
        {image, "Go", IconPosition::below, SimpleButtonImagePosition::imageBelow,
         kit::ImagePosition::imageBelow},
        {image, "Go", IconPosition::center, SimpleButtonImagePosition::imageCenter,
         kit::ImagePosition::imageLeft},
    };
    for (const auto& c : cases) {
        auto button = SimpleButton::create(Rect(0, 0, 100, 30));
        button->text->connect(c.text);
        button->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(c.image));
        button->iconPosition->connect(ButtonStateSet<IconPosition>::all(c.position));
        EXPECT_EQ(button->simpleButtonImagePosition()->value(), c.resolved) << static_cast<int>(c.resolved);
        EXPECT_EQ(button->imagePosition(), c.kitPosition) << static_cast<int>(c.resolved);
        // The kit lays a centred pair out from the left, so the alignment has to be left too; the
        // cell's offsets then move the pair to the middle.
        if (c.resolved == SimpleButtonImagePosition::imageCenter) {
            EXPECT_EQ(button->alignment(), kit::TextAlignment::left);
        }
    }
}

TEST_F(SimpleButtonTest, TheCellShiftsTitleAndImageByPaddingsAndPosition)
{
    auto button = SimpleButton::create(Rect(0, 0, 200, 30));
    // The cast is unchecked and relies on SimpleButton installing a SimpleButtonCell. One
    // reference serves the whole test because the offsets follow the button's current values.
    const auto& cell = static_cast<const SimpleButtonCell&>(button->cell());
    button->text->connect(std::optional<std::string>("Share screen"));
    button->textTopPadding = 3;
    // Each pair holds the title's shift first and the image's second. The 2.0 is the default
    // leading padding.
    EXPECT_EQ(cell.xOffset(), std::make_pair(2.0, 0.0)) << "no image: the leading padding";
    EXPECT_EQ(cell.yOffset(), std::make_pair(3.0, 0.0));

    button->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(solidImage({20, 20}, Color::red())));
    button->paddingX = 5;
    button->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::right));
    // At the right, the title moves in by paddingX and the image moves back from the far edge by
    // the same 5. At the left, the image takes the 5 and the title the leading 2.
    EXPECT_EQ(cell.xOffset(), std::make_pair(5.0, -5.0));
    button->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::left));
    EXPECT_EQ(cell.xOffset(), std::make_pair(2.0, 5.0));

    button->paddingX = 0;
    button->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    const double title = kit::AttributedString("Share screen", button->titleAttributes()).size().width;
    ASSERT_GT(title, 30);
    // Half of the width left over once the title, the 20-point image and 2 points of leading
    // padding are placed. A title 78 wide would give (200 - 100) * 0.5 = 50, so the image shifts
    // by 50 and the title by 52.
    const double g = (200 - (title + 20 + 2)) * 0.5;
    EXPECT_NEAR(cell.xOffset().first, 2 + g, 1e-9);
    EXPECT_NEAR(cell.xOffset().second, g, 1e-9);

    // A cell that belongs to no button has no paddings to read and must answer with zero shifts.
    SimpleButtonCell orphan;
    EXPECT_EQ(orphan.xOffset(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(orphan.yOffset(), std::make_pair(0.0, 0.0));
}

TEST_F(SimpleButtonTest, TheTitleComesFromTextOrUnchangedFromTheRichTitle)
{
    auto button = SimpleButton::create(Rect(0, 0, 100, 30));
    button->text->connect(std::optional<std::string>("Plain"));
    button->textColor->connect(
        ButtonStateSet<Color>{Color::red(), Color::blue(), Color::green(), Color::black()});
    EXPECT_EQ(button->attributedTitle().string(), "Plain");
    EXPECT_EQ(button->attributedTitle().attributes(0).foregroundColor, Color::red());

    kit::TextAttributes own;
    own.foregroundColor = Color::orange();
    const kit::AttributedString rich("Rich", own);
    // Only the disabled field holds a rich title. The normal state therefore falls back to `text`,
    // and disabling switches to the rich one with its orange kept instead of the blue for disabled
    // text.
    button->textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>{std::nullopt, rich, std::nullopt, std::nullopt});
    EXPECT_EQ(button->attributedTitle().string(), "Plain") << "the normal field is empty: back to `text`";
    button->enabledProperty->connect(false);
    EXPECT_EQ(button->attributedTitle(), rich) << "used unchanged, without the button's font or colour";

    button->text->connect(std::optional<std::string>());
    button->enabledProperty->connect(true);
    EXPECT_EQ(button->attributedTitle().string(), "") << "nil text shows as empty";
}

TEST_F(SimpleButtonTest, PseudoDisabledAloneRefreshesBackgroundAndIconOnly)
{
    auto button = addButton();
    button->text->connect(std::optional<std::string>("Mute"));
    button->textColor->connect(
        ButtonStateSet<Color>{Color::red(), Color::blue(), Color::red(), Color::red()});
    button->borderColor->connect(
        ButtonStateSet<std::optional<Color>>{Color::red(), std::nullopt, Color::red(), Color::red()});
    auto normalIcon = solidImage({8, 8}, Color::red());
    auto disabledIcon = solidImage({8, 8}, Color::blue());
    button->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>{normalIcon, disabledIcon, normalIcon, normalIcon});

    button->pseudoDisabled->connect(true);
    EXPECT_EQ(shownBackground(*button), kDisabled);
    EXPECT_EQ(button->image(), disabledIcon);
    EXPECT_EQ(button->attributedTitle().attributes(0).foregroundColor, Color::red()) << "title not refreshed";
    EXPECT_EQ(button->layer()->borderWidth(), 1) << "border not refreshed";

    // Connecting the value it already has is enough to refresh the title, and that refresh picks
    // the disabled state. A shortcut that skipped equal values would leave the title red and the
    // border at 1.
    button->textColor->connect(button->textColor->value());
    EXPECT_EQ(button->attributedTitle().attributes(0).foregroundColor, Color::blue()) << "its own trigger";
    button->borderColor->connect(button->borderColor->value());
    EXPECT_EQ(button->layer()->borderWidth(), 0) << "an empty border field gives width 0";
}

TEST_F(SimpleButtonTest, InputChangesAfterTheButtonIsGoneDoNothing)
{
    auto shared = std::make_shared<talvo::StoredProperty<bool>>(true);
    std::weak_ptr<SimpleButton> weak;
    {
        auto button = SimpleButton::create(Rect(0, 0, 50, 20));
        // The same property feeds two inputs, once as a stored property and once as a read-only
        // one, so both ways of connecting are checked for holding on to the button.
        button->enabledProperty->connect(shared);
        button->pseudoDisabled->connect(std::static_pointer_cast<const talvo::Property<bool>>(shared));
        weak = button;
    }
    EXPECT_TRUE(weak.expired()) << "connections do not keep the button alive";
    // No expectation follows: the test passes if the change runs no code that still uses the
    // destroyed button.
    shared->setValue(false);
}

TEST_F(SimpleButtonTest, PaddingsWidenTheContentSizeAndTooltipAndAccessibilityApply)
{
    auto button = SimpleButton::create(Rect(0, 0, 100, 30));
    button->text->connect(std::optional<std::string>("Leave"));
    const kit::Size plain = button->kit::Button::intrinsicContentSize();
    button->paddingX = 10;
    button->paddingY = 4;
    button->textTopPadding = 3;
    // Width grows by 2 * 10 + 2 of leading padding = 22, height by 2 * 4 + 3 of top padding = 11.
    EXPECT_EQ(button->intrinsicContentSize(), (kit::Size{plain.width + 22, plain.height + 11}));

    button->tooltipText->connect(std::optional<std::string>("Leave the meeting"));
    EXPECT_EQ(button->toolTip(), "Leave the meeting");
    button->accessibilityLabel->connect(std::optional<std::string>("Leave"));
    // The qualified name is needed because the button's accessibilityLabel property hides the kit
    // method of the same name.
    EXPECT_EQ(button->kit::View::accessibilityLabel(), "Leave");
}

TEST_F(SimpleButtonTest, ADisabledRichTitleDrawsOnlyItsCharactersInTheDisabledColour)
{
    auto button = add(SimpleButton::create(), Rect(0, 0, 120, 40));
    button->backgroundColor->connect(ButtonStateSet<std::optional<Color>>::all(Color::white()));
    button->textColor->connect(
        ButtonStateSet<Color>{Color::black(), Color::blue(), Color::black(), Color::black()});
    kit::TextAttributes red;
    red.foregroundColor = Color::red();
    red.font = kit::Font::requiredNamed("ProximaNova-Bold", 20);
    button->textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>::all(kit::AttributedString("WWW", red)));
    button->enabledProperty->connect(false);

    render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(button), 1);
    renderer.display();
    const auto& bitmap = *renderer.bitmap();
    int blue = 0;
    int reddish = 0;
    for (int y = 0; y < bitmap.pixelsHigh(); ++y) {
        for (int x = 0; x < bitmap.pixelsWide(); ++x) {
            const Color c = bitmap.colorAt(x, y);
            // White has both components at 1 and so fails both tests; pale edge pixels fall
            // through as well.
            if (c.blueComponent() > 0.6 && c.redComponent() < 0.4)
                ++blue;
            if (c.redComponent() > 0.6 && c.blueComponent() < 0.4)
                ++reddish;
        }
    }
    EXPECT_GT(blue, 10) << "the characters in the disabled title colour";
    // attributedTitle() hands back a disabled rich title unchanged; the recolouring shows only in
    // what is drawn, which is why this is checked in pixels.
    EXPECT_EQ(reddish, 0) << "the rich colour is dropped";
}

// An image beside a title, with the paddings the sharing bar's and the joining screen's buttons use:
// drawn at the button's natural width, the image stays clear of the title by the kit's spacing and
// both stay inside the button, the padding on either side of the pair.
TEST_F(SimpleButtonTest, AnImageBesideItsTitleNeverTouchesIt)
{
    struct Case {
        const char* name;
        IconPosition position;
        int paddingX;
        int leading;
    };
    const Case cases[] = {
        {"left, wide padding", IconPosition::left, 23, 3},
        {"left, stop sharing", IconPosition::left, 16, 2},
        {"left, no padding", IconPosition::left, 0, 2},
        {"right, small padding", IconPosition::right, 5, 2},
        {"right, no padding", IconPosition::right, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = SimpleButton::create();
        button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
        button->text->connect(std::optional<std::string>("Stop sharing"));
        button->textColor->connect(ButtonStateSet<Color>::all(Color::black()));
        button->backgroundColor->connect(ButtonStateSet<std::optional<Color>>::all(Color::white()));
        button->icon->connect(
            ButtonStateSet<std::shared_ptr<kit::Image>>::all(solidImage({16, 16}, Color::red())));
        button->iconPosition->connect(ButtonStateSet<IconPosition>::all(c.position));
        button->paddingX = c.paddingX;
        button->textLeadingPadding = c.leading;
        // The natural width depends on the font, title, image and paddings, so they are set before
        // it is read. Rounding up keeps a fractional width from cutting the pair.
        add(button, Rect(0, 0, std::ceil(button->intrinsicContentSize().width), 30));

        render::WindowRenderer renderer(std::static_pointer_cast<kit::View>(button), 1);
        renderer.display();
        const auto& bitmap = *renderer.bitmap();
        int redMin = INT32_MAX, redMax = -1, inkMin = INT32_MAX, inkMax = -1;
        for (int y = 0; y < bitmap.pixelsHigh(); ++y)
            for (int x = 0; x < bitmap.pixelsWide(); ++x) {
                const Color p = bitmap.colorAt(x, y);
                // A clear pixel may have colour components of 0 and would otherwise pass as dark
                // title ink.
                if (p.alphaComponent() < 0.5)
                    continue; // nothing drawn here
                if (p.redComponent() > 0.8 && p.greenComponent() < 0.3)
                    redMin = std::min(redMin, x), redMax = std::max(redMax, x);
                else if (p.redComponent() < 0.6 && p.greenComponent() < 0.6)
                    inkMin = std::min(inkMin, x), inkMax = std::max(inkMax, x);
            }
        ASSERT_GE(redMax, 0) << "the image is drawn";
        ASSERT_GE(inkMax, 0) << "the title is drawn";
        EXPECT_EQ(redMax - redMin + 1, 16) << "the whole image shows";
        // Counts the columns strictly between image and title. An image ending at 38 and a title
        // starting at 42 give 42 - 38 - 1 = 3; an overlap gives a negative number.
        const int gap = c.position == IconPosition::left ? inkMin - redMax - 1 : redMin - inkMax - 1;
        EXPECT_GE(gap, 3) << "image " << redMin << ".." << redMax << ", title " << inkMin << ".." << inkMax;
        const int leftRoom = std::min(redMin, inkMin),
                  rightRoom = bitmap.pixelsWide() - 1 - std::max(redMax, inkMax);
        // A padding of 23 asks for at least 22 columns before the pair and, by integer division,
        // 11 after it. With no padding the bounds are -1 and 0.
        EXPECT_GE(leftRoom, c.paddingX - 1) << "room before the pair";
        EXPECT_GE(rightRoom, c.paddingX / 2) << "room after the pair";
    }
}

// The screens' check finds a button that draws its image onto its title, and passes the same button
// drawn as the kit lays it out.
TEST_F(SimpleButtonTest, TheScreenCheckFindsAnImageDrawnOntoItsTitle)
{
    struct ShiftedImageCell final : kit::ButtonCell {
        void drawImage(const kit::Image& image, const kit::Rect& frame, kit::Button& button) override
        {
            kit::ButtonCell::drawImage(image, frame.offsetBy(shift, 0), button);
        }
        double shift = 0;
    };
    auto button = std::make_shared<kit::Button>(Rect(0, 0, 10, 10));
    auto cell = std::make_unique<ShiftedImageCell>();
    // The pointer is taken before the move because setCell() takes over ownership; it is good for
    // as long as the button keeps this cell.
    auto* shifted = cell.get();
    button->setCell(std::move(cell));
    kit::TextAttributes black;
    black.foregroundColor = Color::black();
    black.font = kit::Font::requiredNamed("ProximaNova-Bold", 12);
    button->setAttributedTitle(kit::AttributedString("Stop sharing", black));
    button->setImage(solidImage({16, 16}, Color::red()));
    button->setImagePosition(kit::ImagePosition::imageLeft);
    button->setBordered(false);
    add(button, Rect(0, 0, std::ceil(button->intrinsicContentSize().width) + 20, 30));
    apptest::detail::checkImagesBesideTitles(*window->contentView(), "kit layout");
    shifted->shift = 20;
    // The macro swallows the expected failure and demands exactly one nonfatal failure whose text
    // contains the given words. The image is moved 20 points, more than its own width of 16,
    // toward the title on its right.
    EXPECT_NONFATAL_FAILURE(apptest::detail::checkImagesBesideTitles(*window->contentView(), "shifted"),
                            "drawn onto its title");
    EXPECT_EQ(button->attributedTitle().string(), "Stop sharing") << "the button is as it was";
    EXPECT_TRUE(button->image());
}
