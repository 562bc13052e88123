#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/controls/TextFieldStateSet.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/drawing/Color.h"

#include <memory>

namespace kit {
class Image;
}

namespace app {

class LoadingAnimation;

enum class ValidatingTextFieldState { none, validating, valid, invalid };

// One look value per validation state; `normal` is the one for `none`.
template <typename T> struct ValidatingTextFieldStateSet {
    T normal;
    T validating;
    T valid;
    T invalid;

    friend bool operator==(const ValidatingTextFieldStateSet&, const ValidatingTextFieldStateSet&) = default;
};

// The inputs every validating field has; screens that restyle a validating field (other icons, colours)
// connect them. The owner connects `validatingState` to what its view model computes: the field checks
// nothing itself.
class ValidatingTextFieldProtocol {
public:
    virtual ~ValidatingTextFieldProtocol() = default;

    const std::shared_ptr<talvo::ConnectableProperty<ValidatingTextFieldState>> validatingState =
        std::make_shared<talvo::ConnectableProperty<ValidatingTextFieldState>>(
            ValidatingTextFieldState::none);
    // The icon right of the text: none, none, "textfield_checkmark", "textfield_x".
    const std::shared_ptr<
        talvo::ConnectableProperty<ValidatingTextFieldStateSet<std::shared_ptr<kit::Image>>>>
        icon;
    // The caption's colour: white, white, white, orange.
    const std::shared_ptr<talvo::ConnectableProperty<ValidatingTextFieldStateSet<kit::Color>>> labelColor;
    // The line's colour (unfocused at a lower alpha): white, white, white, orange.
    const std::shared_ptr<talvo::ConnectableProperty<ValidatingTextFieldStateSet<kit::Color>>> borderColor;

    template <typename T>
    static const T& valueFromValidatingTextFieldStateSet(ValidatingTextFieldState state,
                                                         const ValidatingTextFieldStateSet<T>& set)
    {
        switch (state) {
        case ValidatingTextFieldState::validating:
            return set.validating;
        case ValidatingTextFieldState::valid:
            return set.valid;
        case ValidatingTextFieldState::invalid:
            return set.invalid;
        case ValidatingTextFieldState::none:
            break;
        }
        return set.normal;
    }

protected:
    ValidatingTextFieldProtocol();
};

// A fancy field that shows the result of a check of its content: a spinner while `validating`, a check
// mark when `valid`, a clickable cross, the warning colour and one sideways shake when it turns
// `invalid` (a shake never restarts while one runs). Only the cross is clickable (the owner's
// `onIconButtonClicked`).
template <class Fancy> class ValidatingFancyTextField : public Fancy, public ValidatingTextFieldProtocol {
public:
    using Fancy::Fancy;

    const std::shared_ptr<LoadingAnimation>& animation() const { return _animation; }
    // Replaces the spinner the states start and stop; none switches it off (the one built in stays in
    // place, idle).
    void setLoadingAnimation(std::shared_ptr<LoadingAnimation> animation)
    {
        _animation = std::move(animation);
    }

    void customize() override;

    // The alpha of the line while the field is not being edited.
    static kit::CGFloat unfocusedBorderAlpha();

private:
    void validatingStateDidChange();

    std::shared_ptr<LoadingAnimation> _animation;
    std::shared_ptr<const talvo::Property<ButtonStateSet<std::shared_ptr<kit::Image>>>> _icon;
    std::shared_ptr<const talvo::Property<kit::Color>> _labelColor;
    std::shared_ptr<const talvo::Property<TextFieldStateSet<kit::Color>>> _borderColor;
    talvo::Lifetime _lifetime;
};

// The user-name field: its unfocused line at alpha 0.2.
class ValidatingTextField : public ValidatingFancyTextField<QVXFancyTextField> {
public:
    using ValidatingFancyTextField::ValidatingFancyTextField;
    static std::shared_ptr<ValidatingTextField> create(const kit::Rect& frame = kit::Rect::zero());
};

// The password field: its unfocused line at alpha 0.5.
class ValidatingSecureTextField : public ValidatingFancyTextField<QVXFancySecureTextField> {
public:
    using ValidatingFancyTextField::ValidatingFancyTextField;
    static std::shared_ptr<ValidatingSecureTextField> create(const kit::Rect& frame = kit::Rect::zero());
};

extern template class ValidatingFancyTextField<QVXFancyTextField>;
extern template class ValidatingFancyTextField<QVXFancySecureTextField>;

} // namespace app
