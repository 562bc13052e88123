/*
 * Places a plain and a password field in one window by constraints, then checks focus, paddings,
 * fonts and hidden parts against real layout results. The fixture lays both views out once; after
 * that, a test that changes a padding, a font or a hidden part calls layout() before it reads a
 * frame. Here y grows upward, so the space above a field is measured from its maxY and the space
 * below it from its minY.
 */
#include "app/ui/controls/QVXFancyTextField.h"

#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include "tests/app/ui/controls/ControlTestSupport.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

struct FancyTextFieldTest : ControlTest {
    std::shared_ptr<QVXFancyTextField> fancy = QVXFancyTextField::create();
    std::shared_ptr<QVXFancySecureTextField> password = QVXFancySecureTextField::create();

    FancyTextFieldTest()
    {
        auto* content = window->contentView().get();
        // The casts give both pointers the same type, which a braced list needs before a range
        // loop can run over it.
        for (kit::View* view :
             {static_cast<kit::View*>(fancy.get()), static_cast<kit::View*>(password.get())}) {
            // Otherwise the view's own frame would be turned into constraints that compete with
            // the ones activated below.
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(view->shared_from_this());
            // Left edge and width only. The height stays free, so it comes from the parts inside
            // the view, and a test can still fix it.
            kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor(), 20),
                                             view->widthAnchor().constraint(240)});
        }
        kit::LayoutConstraint::activate({fancy->topAnchor().constraint(content->topAnchor(), 20),
                                         password->topAnchor().constraint(fancy->bottomAnchor(), 20)});
        fancy->label()->text->connect(std::string("Meeting ID"));
        layout();
    }

    void layout() { window->contentView()->layoutSubtreeIfNeeded(); }
    // From the label's baseline down to the top of the text field, in the fancy view's coordinates.
    kit::CGFloat labelGap() const
    {
        // Example: a label whose minY is 30 and whose baseline lies 4 above its bottom has the
        // baseline at 34; a field with maxY 28 then gives a gap of 6.
        const kit::CGFloat baseline =
            fancy->label()->frame().minY() + fancy->label()->lastBaselineOffsetFromBottom();
        return baseline - fancy->textField()->frame().maxY();
    }
};

} // namespace

TEST_F(FancyTextFieldTest, LineSpansTheViewAndFollowsTheInnerFieldsFocus)
{
    const auto& line = fancy->bottomBorder();
    // 240 is the width set by the fixture, and y 0 is the bottom edge of the view.
    EXPECT_EQ(line->frame(), (kit::Rect(0, 0, 240, 1)));
    EXPECT_EQ(line->layer()->backgroundColor(), kit::Color::white().withAlphaComponent(0.5));
    window->makeFirstResponder(fancy.get());
    EXPECT_EQ(window->firstResponder(), fancy->textField()->currentEditor())
        << "the focus goes to the inner field";
    EXPECT_EQ(line->layer()->backgroundColor(), kit::Color::white());
    // Tab has to go straight to the password field's inner editor. The two lines then swap looks:
    // the first falls back to half-transparent white, the second turns fully white.
    press(kit::KeyCode::tab, "\t");
    EXPECT_EQ(window->firstResponder(), password->textField()->currentEditor());
    EXPECT_EQ(line->layer()->backgroundColor(), kit::Color::white().withAlphaComponent(0.5));
    EXPECT_EQ(password->bottomBorder()->layer()->backgroundColor(), kit::Color::white());
}

TEST_F(FancyTextFieldTest, IconButtonShowsWhileAnyStateHasAnIcon)
{
    const auto& button = fancy->iconButton();
    EXPECT_TRUE(button->isHidden());
    auto icons = ButtonStateSet<std::shared_ptr<kit::Image>>::all(nullptr);
    // Only the hover state gets an icon while the others stay null, so a single state must be
    // enough to show the button.
    icons.hover = kit::Image::named("textfield_checkmark");
    // A missing picture would leave every state null, and the visibility check below would fail
    // for the wrong reason.
    ASSERT_TRUE(icons.hover);
    button->icon->connect(icons);
    EXPECT_FALSE(button->isHidden());
    button->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(nullptr));
    EXPECT_TRUE(button->isHidden());
}

TEST_F(FancyTextFieldTest, IconClickReachesTheOwnerOnlyWhenItListens)
{
    fancy->iconButton()->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("textfield_x")));
    // The icon brings the button into view, so the layout has to run again before the click point
    // is taken from its frame.
    layout();
    const kit::Rect frame = fancy->iconButton()->convertRectTo(fancy->iconButton()->bounds(), nullptr);
    const kit::Point middle{frame.midX(), frame.midY()};
    clickControl(middle); // nobody listens: nothing happens
    int clicks = 0;
    fancy->onIconButtonClicked = [&] { ++clicks; };
    clickControl(middle);
    // Exactly one: the click made before the callback was set is not delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FancyTextFieldTest, PaddingsMoveTheCurrentConstraints)
{
    EXPECT_NEAR(labelGap(), 6, 0.01) << "6 under the baseline at first, not the padding";
    // While the label is visible, this padding replaces the starting gap of 6 between the label's
    // baseline and the field.
    fancy->setTextFieldTopPadding(14);
    layout();
    EXPECT_NEAR(labelGap(), 14, 0.01);

    // From the baseline of the field's text down to the top of the line. With the field's minY at
    // 11, its baseline 4 higher and the line's maxY at 1, the result is 14. No bottom padding has
    // been set yet, so this is the starting distance, and the new top padding must not disturb it.
    const kit::CGFloat baselineToLine = fancy->textField()->frame().minY() +
                                        fancy->textField()->lastBaselineOffsetFromBottom() -
                                        fancy->bottomBorder()->frame().maxY();
    EXPECT_NEAR(baselineToLine, 14, 0.01);

    // Both parts are hidden before the paddings change, so the new values have to reach the
    // constraints that tie the field to the view's own edges.
    fancy->hideLabel();
    fancy->hideBottomBorder();
    fancy->setTextFieldTopPadding(4);
    fancy->setTextFieldBottomPadding(8);
    layout();
    EXPECT_TRUE(fancy->label()->isHidden());
    EXPECT_TRUE(fancy->bottomBorder()->isHidden());
    EXPECT_NEAR(fancy->bounds().height() - fancy->textField()->frame().maxY(), 4, 0.01) << "from the top";
    EXPECT_NEAR(fancy->textField()->frame().minY(), 8, 0.01) << "the view ends below the field's edge";
    // A hidden line also gives up its height, so it takes no room from the bottom padding.
    EXPECT_EQ(fancy->bottomBorder()->frame().height(), 0);
}

// The join forms hide the label of a field whose height they fix: the text keeps its padding as the
// least gap from the top and the line stays at the bottom, with no constraint to break. Left to its own
// height the view is as tall as its parts.
TEST_F(FancyTextFieldTest, AHiddenLabelLeavesRoomForTheOwnersHeight)
{
    // Capturing starts before the first change, so a conflict reported at any later step is seen.
    testsupport::LogCapture log;
    // Here the paddings come before the hiding, the reverse of the test above, so a stored padding
    // must carry over to the constraint used without a label.
    fancy->setTextFieldTopPadding(12);
    fancy->setTextFieldBottomPadding(12);
    fancy->hideLabel();
    password->setTextFieldTopPadding(12);
    password->hideLabel();
    // Only the password field gets a fixed height. The other one stays free, so one layout covers
    // both cases.
    auto fixed = password->heightAnchor().constraint(44);
    fixed->setActive(true);
    layout();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.messages(foundation::LogLevel::error).empty())
        << "a conflict: " << log.messages(foundation::LogLevel::error).front();
    EXPECT_NEAR(fancy->bounds().height() - fancy->textField()->frame().maxY(), 12, 0.01)
        << "the gap is the padding where nothing asks for more";
    EXPECT_EQ(password->frame().height(), 44);
    // With the height fixed at 44 the gap may grow beyond the padding, so 12 is a lower bound here
    // and not an exact value.
    EXPECT_GE(password->bounds().height() - password->textField()->frame().maxY(), 12 - 0.01);
    EXPECT_EQ(password->bottomBorder()->frame().minY(), 0) << "the line ends the view";
}

TEST_F(FancyTextFieldTest, InnerFieldsAreThePlainAndThePasswordKinds)
{
    EXPECT_FALSE(fancy->textField()->isSecure());
    EXPECT_TRUE(password->textField()->isSecure());
    EXPECT_EQ(fancy->textField()->font().pointSize(), 14);
    EXPECT_EQ(fancy->textField()->lineBreakMode(), kit::LineBreakMode::byTruncatingHead);
    // Both accessors must hand out the same field object, not an equal one.
    EXPECT_EQ(fancy->textFieldAsQVXCustomizable()->getTextField(), fancy->textField());
}

TEST(FancyTextFieldDeathTest, TheAbstractFieldHasNoInnerField)
{
    // The statement runs in a child process, so its abort does not end the test run. The base
    // class is built directly, without a subclass to supply the inner field, and the text is
    // matched against the child's error output.
    EXPECT_DEATH(AbstractQVXFancyTextField::make<AbstractQVXFancyTextField>(kit::Rect::zero()),
                 "Subclass must implement this");
}

TEST_F(FancyTextFieldTest, BaselineGapsHoldAfterTheOwnerChangesTheFonts)
{
    // The fonts change after the fixture's first layout. The gaps of 6 and 14 run from baselines
    // and not from frame edges, so they must survive even though both views change height.
    fancy->textField()->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 24));
    fancy->label()->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    layout();
    EXPECT_NEAR(labelGap(), 6, 0.01);
    const kit::CGFloat baselineToLine = fancy->textField()->frame().minY() +
                                        fancy->textField()->lastBaselineOffsetFromBottom() -
                                        fancy->bottomBorder()->frame().maxY();
    EXPECT_NEAR(baselineToLine, 14, 0.01);
}
