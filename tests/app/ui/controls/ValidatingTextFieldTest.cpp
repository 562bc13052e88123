#include "app/ui/controls/ValidatingTextField.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LoadingAnimation.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"

#include "tests/app/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace app;
using State = ValidatingTextFieldState;

namespace {

struct ValidatingTextFieldTest : ControlTest {
    std::shared_ptr<ValidatingTextField> name = ValidatingTextField::create(kit::Rect(20, 200, 240, 50));
    std::shared_ptr<ValidatingSecureTextField> password =
        ValidatingSecureTextField::create(kit::Rect(20, 120, 240, 50));

    ValidatingTextFieldTest()
    {
        window->contentView()->addSubview(name);
        window->contentView()->addSubview(password);
        clock.advance(1000);
    }

    static bool spinning(const LoadingAnimation& spinner)
    {
        return spinner.state()->value() == LoadingAnimationState::animating &&
               spinner.spinner()->alphaValue() == 1;
    }
    bool shaking() const
    {
        return kit::MotionAnimator::shared().animation(name->layer().get(), "shake") != nullptr;
    }
};

} // namespace

TEST_F(ValidatingTextFieldTest, EachStateHasItsLook)
{
    const auto check = kit::Image::named("textfield_checkmark");
    const auto cross = kit::Image::named("textfield_x");
    ASSERT_TRUE(check && cross);
    struct Case {
        State state;
        std::shared_ptr<kit::Image> icon;
        bool clickable;
        bool spinner;
        kit::Color caption;
    } cases[] = {
        {State::validating, nullptr, false, true, kit::Color::white()},
        {State::valid, check, false, false, kit::Color::white()},
        {State::invalid, cross, true, false, Colors::orange()},
        {State::none, nullptr, false, false, kit::Color::white()},
    };
    for (const auto& c : cases) {
        name->validatingState->connect(c.state);
        password->validatingState->connect(c.state);
        const int at = static_cast<int>(c.state);
        EXPECT_EQ(name->iconButton()->icon->value(), ButtonStateSet<std::shared_ptr<kit::Image>>::all(c.icon))
            << at;
        EXPECT_EQ(name->iconButton()->isHidden(), c.icon == nullptr) << at;
        EXPECT_EQ(name->iconButton()->isEnabled(), c.clickable) << at;
        EXPECT_EQ(spinning(*name->animation()), c.spinner) << at;
        EXPECT_EQ(name->label()->textColor(), c.caption) << at;
        const kit::Color line = c.state == State::invalid ? Colors::orange() : kit::Color::white();
        EXPECT_EQ(name->bottomBorder()->layer()->backgroundColor(), line.withAlphaComponent(0.2)) << at;
        EXPECT_EQ(password->bottomBorder()->layer()->backgroundColor(), line.withAlphaComponent(0.5)) << at;
    }
    window->makeFirstResponder(password.get());
    EXPECT_EQ(password->bottomBorder()->layer()->backgroundColor(), kit::Color::white())
        << "full colour while editing";
}

TEST_F(ValidatingTextFieldTest, TurningInvalidShakesOnceAtATime)
{
    name->validatingState->connect(State::invalid);
    ASSERT_TRUE(name->isAnimating());
    const auto first = kit::MotionAnimator::shared().animation(name->layer().get(), "shake");
    ASSERT_TRUE(first);
    const kit::CGFloat restX = name->layer()->position().x;
    clock.advance(30);
    EXPECT_NE(name->layer()->position().x, restX) << "flung sideways";

    name->validatingState->connect(State::valid);
    name->validatingState->connect(State::invalid);
    EXPECT_EQ(kit::MotionAnimator::shared().animation(name->layer().get(), "shake"), first)
        << "no second shake";

    clock.advance(3000);
    EXPECT_FALSE(name->isAnimating());
    EXPECT_FALSE(shaking());
    EXPECT_NEAR(name->layer()->position().x, restX, 0.01) << "back where it was";
    name->validatingState->connect(State::valid);
    name->validatingState->connect(State::invalid);
    EXPECT_TRUE(shaking()) << "shakes again once the last one ended";
}

TEST_F(ValidatingTextFieldTest, WithoutASpinnerValidatingShowsNone)
{
    const auto builtIn = name->animation();
    name->setLoadingAnimation(nullptr);
    name->validatingState->connect(State::validating);
    EXPECT_FALSE(spinning(*builtIn));
    EXPECT_TRUE(name->iconButton()->isHidden());
    name->validatingState->connect(State::valid);
    EXPECT_FALSE(name->iconButton()->isHidden());
}

TEST_F(ValidatingTextFieldTest, RestyledInputsApplyAtOnceToTheCurrentState)
{
    name->validatingState->connect(State::invalid);
    const kit::Color gold(1, 0.8, 0, 1);
    name->labelColor->connect(ValidatingTextFieldStateSet<kit::Color>{
        kit::Color::white(), kit::Color::white(), kit::Color::white(), gold});
    EXPECT_EQ(name->label()->textColor(), gold);
    name->borderColor->connect(ValidatingTextFieldStateSet<kit::Color>{
        kit::Color::white(), kit::Color::white(), kit::Color::white(), gold});
    EXPECT_EQ(name->bottomBorder()->layer()->backgroundColor(), gold.withAlphaComponent(0.2));
    name->icon->connect(
        ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>{nullptr, nullptr, nullptr, nullptr});
    EXPECT_TRUE(name->iconButton()->isHidden());
}
