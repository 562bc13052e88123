#include "app/ui/controls/ValidatingTextField.h"

#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LoadingAnimation.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/Image.h"

#include <type_traits>

namespace app {

ValidatingTextFieldProtocol::ValidatingTextFieldProtocol()
    : icon(std::make_shared<
           talvo::ConnectableProperty<ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>>>(
          ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>{
              nullptr, nullptr, kit::Image::named("textfield_checkmark"), kit::Image::named("textfield_x")}))
    , labelColor(std::make_shared<talvo::ConnectableProperty<ValidatingTextFieldStateSet<kit::Color>>>(
          ValidatingTextFieldStateSet<kit::Color>{kit::Color::white(), kit::Color::white(),
                                                  kit::Color::white(), Colors::orange()}))
    , borderColor(std::make_shared<talvo::ConnectableProperty<ValidatingTextFieldStateSet<kit::Color>>>(
          ValidatingTextFieldStateSet<kit::Color>{kit::Color::white(), kit::Color::white(),
                                                  kit::Color::white(), Colors::orange()}))
{
}

template <class Fancy> kit::CGFloat ValidatingFancyTextField<Fancy>::unfocusedBorderAlpha()
{
    return std::is_same_v<Fancy, QVXFancySecureTextField> ? 0.5 : 0.2;
}

template <class Fancy> void ValidatingFancyTextField<Fancy>::customize()
{
    Fancy::customize();
    _animation = this->addLoadingAnimation();

    std::weak_ptr<ValidatingFancyTextField> weak =
        std::dynamic_pointer_cast<ValidatingFancyTextField>(this->shared_from_this());
    validatingState->onChange(_lifetime, [weak] {
        if (auto field = weak.lock())
            field->validatingStateDidChange();
    });

    this->iconButton()->enabledProperty->connect(
        talvo::DerivedProperty<bool>::create(validatingState, [](ValidatingTextFieldState state) {
            return state == ValidatingTextFieldState::invalid;
        }));

    _icon = talvo::DerivedProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>::create(
        icon, validatingState,
        [](const ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>& icons,
           ValidatingTextFieldState state) {
            return ButtonStateSet<std::shared_ptr<kit::Image>>::all(
                valueFromValidatingTextFieldStateSet(state, icons));
        });
    this->iconButton()->icon->connect(_icon);

    _labelColor = talvo::DerivedProperty<kit::Color>::create(
        labelColor, validatingState,
        [](const ValidatingTextFieldStateSet<kit::Color>& colors, ValidatingTextFieldState state) {
            return valueFromValidatingTextFieldStateSet(state, colors);
        });
    this->label()->color->connect(_labelColor);

    _borderColor = talvo::DerivedProperty<TextFieldStateSet<kit::Color>>::create(
        borderColor, validatingState,
        [](const ValidatingTextFieldStateSet<kit::Color>& colors, ValidatingTextFieldState state) {
            const kit::Color picked = valueFromValidatingTextFieldStateSet(state, colors);
            return TextFieldStateSet<kit::Color>{picked, picked.withAlphaComponent(unfocusedBorderAlpha())};
        });
    this->bottomBorderColor->connect(_borderColor);
}

template <class Fancy> void ValidatingFancyTextField<Fancy>::validatingStateDidChange()
{
    const ValidatingTextFieldState state = validatingState->value();
    if (_animation) {
        if (state == ValidatingTextFieldState::validating)
            _animation->start();
        else
            _animation->stopImmediately();
    }
    if (state == ValidatingTextFieldState::invalid)
        this->animateShake();
}

template class ValidatingFancyTextField<QVXFancyTextField>;
template class ValidatingFancyTextField<QVXFancySecureTextField>;

std::shared_ptr<ValidatingTextField> ValidatingTextField::create(const kit::Rect& frame)
{
    return make<ValidatingTextField>(frame);
}

std::shared_ptr<ValidatingSecureTextField> ValidatingSecureTextField::create(const kit::Rect& frame)
{
    return make<ValidatingSecureTextField>(frame);
}

} // namespace app
