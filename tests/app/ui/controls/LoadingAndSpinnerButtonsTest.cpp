#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/SpinnerButton.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

using namespace app;
using kit::Color;
using kit::Rect;

namespace {

class LoadingButtonTest : public ButtonWindowTest {
protected:
    LoadingButtonTest()
    {
        control = add(LoadingButton::create(), Rect(20, 20, 200, 40));
        control->button()->backgroundColor->connect(
            ButtonStateSet<std::optional<Color>>::all(Colors::paradise()));
        window->contentView()->layoutSubtreeIfNeeded();
    }
    void advance(int milliseconds)
    {
        clock.advance(milliseconds);
        window->contentView()->layoutSubtreeIfNeeded();
    }
    void set(LoadingButtonState state) { control->loadingState->connect(state); }
    bool buttonShown() const { return !control->button()->isHidden(); }
    bool spinnerShown() const { return !control->animation()->isHidden(); }

    std::shared_ptr<LoadingButton> control;
};

} // namespace

TEST_F(LoadingButtonTest, BuiltInCodeItShowsItsButtonOnly)
{
    EXPECT_TRUE(buttonShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(control->shrinkingBackground()->alphaValue(), 0);
    EXPECT_FALSE(control->widthConstraint()->isActive());
    EXPECT_EQ(control->animationState()->value(), LoadingAnimationState::notAnimating);
    EXPECT_EQ(control->alignmentRectInsets().top, 10);
    EXPECT_EQ(control->alignmentRectInsets().bottom, 10);
}

TEST_F(LoadingButtonTest, LoadingShrinksThePillIntoACircleThenRunsTheSpinnerToItsResult)
{
    control->loadingSpinnerStrokerColor->connect(Colors::highlightGreen());
    set(LoadingButtonState::loading);
    EXPECT_FALSE(buttonShown());
    EXPECT_FALSE(spinnerShown()) << "not before the shrink completes";
    EXPECT_EQ(control->shrinkingBackground()->layer()->borderWidth(), 1);
    advance(250);
    const double halfway = control->shrinkingBackground()->frame().width();
    EXPECT_LT(halfway, 200);
    EXPECT_GT(halfway, 40);
    EXPECT_LT(control->shrinkingBackground()->alphaValue(), 1);
    advance(300);
    EXPECT_DOUBLE_EQ(control->widthConstraint()->constant(), 40) << "a circle as wide as the control is tall";
    EXPECT_TRUE(spinnerShown());
    EXPECT_EQ(control->animation()->animationStrokeColor, Colors::highlightGreen());
    EXPECT_EQ(control->animationState()->value(), LoadingAnimationState::animating);

    for (int i = 0; i < 40 && control->animationState()->value() != LoadingAnimationState::readyToStop; ++i)
        advance(50);
    ASSERT_EQ(control->animationState()->value(), LoadingAnimationState::readyToStop);
    set(LoadingButtonState::loadedSuccess);
    for (int i = 0; i < 80; ++i)
        advance(50);
    EXPECT_EQ(control->animation()->resultImageView()->layer()->backgroundColor(), Colors::green())
        << "the success badge";
    EXPECT_GT(control->animation()->resultImageView()->alphaValue(), 0.9);
    EXPECT_FALSE(buttonShown()) << "the button returns only with notLoading";

    set(LoadingButtonState::notLoading);
    EXPECT_TRUE(buttonShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(control->shrinkingBackground()->alphaValue(), 0);
}

TEST_F(LoadingButtonTest, AFailureEndsInTheFailureBadgeAndNotLoadingBringsTheButtonBack)
{
    set(LoadingButtonState::loading);
    for (int i = 0; i < 60 && control->animationState()->value() != LoadingAnimationState::readyToStop; ++i)
        advance(50);
    ASSERT_EQ(control->animationState()->value(), LoadingAnimationState::readyToStop);
    set(LoadingButtonState::loadedFailure);
    for (int i = 0; i < 80; ++i)
        advance(50);
    EXPECT_EQ(control->animation()->resultImageView()->layer()->backgroundColor(), Colors::orange());

    set(LoadingButtonState::notLoading);
    EXPECT_TRUE(buttonShown());
    EXPECT_FALSE(spinnerShown());
    EXPECT_EQ(control->shrinkingBackground()->alphaValue(), 0);
    EXPECT_EQ(control->shrinkingBackground()->layer()->borderWidth(), 0);
    EXPECT_FALSE(control->widthConstraint()->isActive());
}

TEST_F(LoadingButtonTest, EndingWithinTheShrinkNeverShowsTheSpinner)
{
    struct Case {
        LoadingButtonState interruption;
        bool buttonBack;
    } cases[] = {{LoadingButtonState::notLoading, true}, {LoadingButtonState::loadedSuccess, false}};
    for (const auto& c : cases) {
        set(LoadingButtonState::notLoading);
        set(LoadingButtonState::loading);
        advance(200);
        set(c.interruption);
        EXPECT_EQ(buttonShown(), c.buttonBack) << static_cast<int>(c.interruption);
        advance(1500);
        EXPECT_FALSE(spinnerShown()) << static_cast<int>(c.interruption);
        EXPECT_EQ(control->animationState()->value(), LoadingAnimationState::notAnimating);
        EXPECT_NE(control->animation()->resultImageView()->layer()->backgroundColor(), Colors::green())
            << "no mark";
    }
    set(LoadingButtonState::notLoading);
    EXPECT_TRUE(buttonShown());
}

TEST_F(LoadingButtonTest, SettingTheSameStateAgainChangesNothing)
{
    set(LoadingButtonState::loading);
    advance(250);
    const double width = control->shrinkingBackground()->frame().width();
    set(LoadingButtonState::loading);
    advance(0);
    EXPECT_DOUBLE_EQ(control->shrinkingBackground()->frame().width(), width) << "the shrink did not restart";
}

namespace {

class SpinnerButtonTest : public ButtonWindowTest {};

} // namespace

TEST_F(SpinnerButtonTest, LoadingShowsASmallSpinnerOverTheBlueButtonHalfASecondLater)
{
    auto control = add(SpinnerButton::create(), Rect(20, 20, 160, 40));
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_TRUE(control->spinner()->isHidden());
    EXPECT_FALSE(control->button()->isHidden());
    EXPECT_EQ(control->button()->layer()->backgroundColor(), Colors::paradise());

    control->loadingState->connect(SpinnerButtonState::loading);
    EXPECT_FALSE(control->spinner()->isHidden());
    EXPECT_EQ(control->spinner()->frame(), (Rect{63, 3, 34, 34})) << "34 points square, centred";
    EXPECT_EQ(control->spinner()->width, 32);
    EXPECT_EQ(control->spinner()->strokeWidth, 2);
    clock.advance(400);
    EXPECT_FALSE(control->spinner()->isAnimating());
    clock.advance(200);
    EXPECT_TRUE(control->spinner()->isAnimating());
    control->loadingState->connect(SpinnerButtonState::loading);
    EXPECT_TRUE(control->spinner()->isAnimating()) << "the same state again changes nothing";

    control->loadingState->connect(SpinnerButtonState::notLoading);
    EXPECT_TRUE(control->spinner()->isHidden());
    EXPECT_FALSE(control->spinner()->isAnimating()) << "at once";
    EXPECT_FALSE(control->button()->isHidden()) << "the button is never hidden";
}
