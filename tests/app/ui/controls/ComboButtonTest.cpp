/*
 * Exercises a two-part button: a main part that joins and an arrow part that opens a menu, with a
 * line between them. The fixture builds the control from a coder, styles it blue, gives each part
 * an action that appends to a shared log, and parks the pointer outside. The tests then move and
 * click at points computed from the parts' current bounds, and read the log, the hover flags and
 * the layer colours. Merging makes both parts hover and act as one, and unmerging has to undo
 * exactly what merging changed.
 */
#include "app/ui/controls/ComboButton.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

#include <functional>

using namespace app;
using kit::Color;
using kit::Point;
using kit::Rect;

namespace {

class ComboButtonTest : public ButtonWindowTest {
protected:
    ComboButtonTest()
    {
        // The coder route matters: a control created from a plain frame has no subviews, so
        // mainButton and popoverButton could not be used below.
        kit::Coder coder;
        coder.frame = Rect(20, 20, 160, 40);
        // Keeps the frame above from turning into constraints of its own, which would fix the
        // width at 160 and conflict with the width that follows the title.
        coder.translatesAutoresizingMaskIntoConstraints = false;
        combo = ComboButton::create(coder);
        window->contentView()->addSubview(combo);
        // Its width follows the main part's title: only its place and height are fixed.
        kit::LayoutConstraint::activate({
            combo->leadingAnchor().constraint(window->contentView()->leadingAnchor(), 20),
            combo->bottomAnchor().constraint(window->contentView()->bottomAnchor(), -20),
            combo->heightAnchor().constraint(40),
        });
        combo->configureAsDefaultBlueButton();
        combo->mainButton->setAction([this](kit::Control&) { log.push_back("join"); });
        combo->popoverButton->setAction([this](kit::Control&) { log.push_back("menu"); });
        // The parts need their final frames before any test asks for their middles.
        window->contentView()->layoutSubtreeIfNeeded();
        // The control starts at x = 20, so this point is outside it and the first move onto a part
        // counts as an entry.
        moveTo({5, 5});
    }

    static std::optional<Color> background(const SimpleButton& part)
    {
        return part.layer()->backgroundColor();
    }

    // The middles of the main part and of the arrow part, in window coordinates.
    Point middleOf(const SimpleButton& part) const
    {
        // Converting to a null view gives window coordinates, which is what the mouse events take.
        // It is worked out on each call, so it stays right after merging changes the paddings and
        // with them the layout.
        return part.convertPointTo({part.bounds().midX(), part.bounds().midY()}, nullptr);
    }
    Point onMain() const { return middleOf(*combo->mainButton); }
    Point onArrow() const { return middleOf(*combo->popoverButton); }
    std::vector<std::string> log;
    std::shared_ptr<ComboButton> combo;
};

} // namespace

TEST_F(ComboButtonTest, SetUpAndStyledItIsAJoinPillWithAnArrowPartAndALine)
{
    EXPECT_EQ(combo->mainButton->title(), "JOIN");
    EXPECT_EQ(combo->mainButton->toolTip(), "Join meeting");
    EXPECT_EQ(combo->popoverButton->toolTip(), "More join options");
    EXPECT_EQ(combo->popoverButton->image(), ComboButton::whiteArrow());
    EXPECT_EQ(combo->popoverButton->simpleButtonimagePosition()->value(),
              SimpleButtonImagePosition::imageCenter);
    // The main part hugs its title at the highest priority; the arrow part follows it, 32 points wide.
    const Rect main = combo->mainButton->frame();
    // The control's width is the sum of its parts: the title's intrinsic width plus 32, not the
    // 160 given to the coder.
    EXPECT_DOUBLE_EQ(main.width(), combo->mainButton->intrinsicContentSize().width);
    EXPECT_EQ(combo->popoverButton->frame(), (Rect{main.maxX(), 0, 32, 40}));
    EXPECT_DOUBLE_EQ(combo->frame().width(), main.width() + 32);
    const Rect line = combo->separatingLine->frame();
    EXPECT_EQ(line.size, (kit::Size{1, 30})) << "10 points shorter than the control";
    // Compared with the main part's bounds, not its frame: the line is the last point inside the
    // main part's trailing edge, so it adds nothing to the total width.
    EXPECT_DOUBLE_EQ(line.maxX(), combo->mainButton->bounds().maxX());
    EXPECT_EQ(combo->separatingLine->layer()->backgroundColor(), Color::white());
    EXPECT_EQ(combo->layer()->borderWidth(), 0);
    // Each part keeps its own rounded ends; the control neither clips nor squares them.
    EXPECT_DOUBLE_EQ(combo->layer()->cornerRadius(), 20);
    EXPECT_FALSE(combo->layer()->masksToBounds());
    // Half of the 40-point height, which makes the ends full semicircles.
    EXPECT_DOUBLE_EQ(combo->mainButton->cornerRadiusValue(), 20);
    EXPECT_DOUBLE_EQ(combo->popoverButton->cornerRadiusValue(), 20);

    combo->popoverButtonWidth = 60;
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_EQ(combo->popoverButton->frame().width(), 32) << "read once, at set-up";

    combo->setAccessibilityPrefix("Personal Meeting");
    EXPECT_EQ(combo->mainButton->accessibilityIdentifier(), "Personal Meeting Join Button");
    EXPECT_EQ(combo->popoverButton->accessibilityIdentifier(), "Personal Meeting More Join Options");

    auto unassembled = ComboButton::create(Rect(0, 0, 160, 40));
    EXPECT_TRUE(unassembled->subviews().empty()) << "built in code it is never assembled";
}

TEST_F(ComboButtonTest, EveryStylePressesInItsHoverColourAndDisablesInItsOwn)
{
    struct Case {
        const char* name;
        // Holds a pointer to a member function; calling it with a control runs that style on the
        // control.
        std::function<void(ComboButton&)> apply;
        Color normal, disabled, hover;
        Color titleDisabled;
        double border;
    } cases[] = {
        {"blue", &ComboButton::configureAsDefaultBlueButton, Colors::paradise(), Colors::paradiseDisabled(),
         Colors::paradiseHover(), Color::white(1, 0.6), 0},
        {"green", &ComboButton::configureAsDefaultGreenButton, Colors::peppermint(),
         Colors::peppermintDisabled(), Colors::peppermintHover(), Color::white(1, 0.6), 0},
        {"white", &ComboButton::configureAsDefaultWhiteButton, Color::white(), Colors::martinGreyDisabled(),
         Colors::martinGreyHover(), Colors::paradise(), 0},
        {"transparent", &ComboButton::configureAsDefaultTransparentButton, Color::white(1, 0.2),
         Color::white(1, 0.05), Color::white(1, 0.4), Color::white(), 1},
    };
    // All the styles are applied in turn to the same control, so each one also has to replace what
    // the style before it set.
    for (const auto& c : cases) {
        c.apply(*combo);
        // The previous pass left both parts disabled, so they are enabled again before the normal
        // colour is read.
        for (const auto& part : {combo->mainButton, combo->popoverButton})
            part->enabledProperty->connect(true);
        // The previous pass may also have left the pointer's state on the main part; outside the
        // control, the background shows the normal colour and not the hover one.
        moveTo({5, 5});
        EXPECT_EQ(background(*combo->mainButton), c.normal) << c.name;
        std::optional<Color> pressed;
        // The press and its release both run inside click(), so the button is up again when it
        // returns. The pressed colour can only be caught from within the change callback.
        auto id = combo->mainButton->down()->onChange([&] {
            // The release is a change too. Without this test it would overwrite the pressed colour
            // with a later one.
            if (combo->mainButton->down()->value())
                pressed = background(*combo->mainButton);
        });
        click(onMain());
        // The callback refers to locals of this pass, so it has to go before they do.
        combo->mainButton->down()->unsubscribeFromChanges(id);
        EXPECT_EQ(pressed, c.hover) << c.name << ": pressed shows the hover colour";

        for (const auto& part : {combo->mainButton, combo->popoverButton})
            part->enabledProperty->connect(false);
        // The background is checked on the arrow part and the title on the main part, so between
        // them both parts have to follow the style.
        EXPECT_EQ(background(*combo->popoverButton), c.disabled) << c.name;
        EXPECT_EQ(combo->mainButton->attributedTitle().attributes(0).foregroundColor, c.titleDisabled)
            << c.name;
        EXPECT_EQ(combo->layer()->borderWidth(), c.border) << c.name;
        if (c.border > 0) {
            EXPECT_EQ(combo->layer()->borderColor(), Color::white(1, 0.19));
        }
    }
}

TEST_F(ComboButtonTest, AMergedControlHighlightsAsOneAndActsAsTheArrowPart)
{
    combo->mergeButtons();
    EXPECT_TRUE(combo->separatingLine->isHidden());
    moveTo(onMain());
    EXPECT_TRUE(combo->mainButton->hover()->value());
    EXPECT_TRUE(combo->popoverButton->hover()->value()) << "both light up together";
    moveTo({5, 5});
    EXPECT_FALSE(combo->mainButton->hover()->value());
    EXPECT_FALSE(combo->popoverButton->hover()->value());
    // Entering from outside over the other part: the shared highlight has to work in both
    // directions.
    moveTo(onArrow());
    EXPECT_TRUE(combo->mainButton->hover()->value());

    // Two clicks, one on each part, give two "menu" entries; the main part's own "join" action
    // must not run while merged.
    click(onMain());
    click(onArrow());
    EXPECT_EQ(log, (std::vector<std::string>{"menu", "menu"}))
        << "clicks reach the parts beneath the overlay";
}

TEST_F(ComboButtonTest, MergingTwiceThenUnmergingOnceRestoresTheSeparateControl)
{
    // Taken before the first merge, since merging shifts both values and unmerging has to bring
    // back exactly these.
    const int paddingX = combo->mainButton->paddingX;
    const int leading = combo->mainButton->textLeadingPadding;
    combo->mergeButtons();
    const auto overlay = combo->passThroughView();
    // A second merge must change nothing: the padding stays 5 below its original value instead of
    // dropping to 10 below, and the overlay is still the same view.
    combo->mergeButtons();
    EXPECT_EQ(combo->passThroughView(), overlay);
    EXPECT_EQ(combo->mainButton->paddingX, paddingX - 5);
    EXPECT_EQ(combo->mainButton->textLeadingPadding, leading + 5);

    combo->unmergeButtons();
    // Merges are not counted. One call undoes both of them, and the extra call must not add the 5
    // points back a second time.
    combo->unmergeButtons();
    EXPECT_FALSE(combo->isMerged());
    // The local still refers to the overlay, so its removal from the view tree can be checked
    // after the control has let it go.
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_FALSE(combo->separatingLine->isHidden());
    EXPECT_EQ(combo->mainButton->paddingX, paddingX);
    EXPECT_EQ(combo->mainButton->textLeadingPadding, leading);

    click(onMain());
    EXPECT_EQ(log, (std::vector<std::string>{"join"}));
    moveTo(onMain());
    EXPECT_TRUE(combo->mainButton->hover()->value());
    EXPECT_FALSE(combo->popoverButton->hover()->value()) << "each part on its own area again";
}

TEST_F(ComboButtonTest, TheLineColourInputAppliesFromItsFirstChange)
{
    EXPECT_EQ(combo->separatingLine->layer()->backgroundColor(), Color::white()) << "the style's colour";
    combo->separatingLineColor->connect(std::optional<Color>(Color::red()));
    EXPECT_EQ(combo->separatingLine->layer()->backgroundColor(), Color::red());
    // An empty colour clears the line's background; it does not fall back to the white that the
    // style set.
    combo->separatingLineColor->connect(std::optional<Color>());
    EXPECT_EQ(combo->separatingLine->layer()->backgroundColor(), std::nullopt);
}
