#pragma once

#include "app/ui/controls/TextFieldStateSet.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kit {
class Control;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class LoadingAnimation;
class QVXCustomizableTextField;
class QVXLabel;
class SimpleButton;

// A composite input: a caption label on top, a borderless inner input field under it (at least 6
// points under the label's baseline), an icon button at the field's right end, shown only while it has
// an icon in some state, and a 1-point line under the text whose colour follows the inner field's focus
// (`bottomBorderColor`: white while editing, white at half opacity otherwise).
//
// The concrete classes choose the inner field (`createTextField()`): `QVXFancyTextField` a plain one,
// `QVXFancySecureTextField` a password one. Screens reach it through `textField()` (font, placeholder,
// delegate, key-view order) and `textFieldAsQVXCustomizable()` (colours and the focus action).
//
// Made with `make<Field>(...)` (or the concrete classes' `create`): set-up, then `customize()`, both
// once the object exists. Making the view first responder hands the focus to the inner field. The view
// is layer-backed (the shake moves its layer). Main thread only.
class AbstractQVXFancyTextField : public kit::View {
public:
    class Construction {
        friend class AbstractQVXFancyTextField;
        Construction() = default;
    };

    template <class Field, class... Args> static std::shared_ptr<Field> make(Args&&... args)
    {
        auto field = std::make_shared<Field>(Construction{}, std::forward<Args>(args)...);
        static_cast<AbstractQVXFancyTextField&>(*field).finishInitialization();
        return field;
    }

    AbstractQVXFancyTextField(Construction, const kit::Rect& frame);
    AbstractQVXFancyTextField(Construction, const kit::Coder& coder);

    // The line's colour while the inner field is being edited and otherwise.
    const std::shared_ptr<talvo::ConnectableProperty<TextFieldStateSet<kit::Color>>> bottomBorderColor =
        std::make_shared<talvo::ConnectableProperty<TextFieldStateSet<kit::Color>>>(
            TextFieldStateSet<kit::Color>{kit::Color::white(), kit::Color::white().withAlphaComponent(0.5)});
    // Called on a click of the icon button; nothing happens while unset.
    std::function<void()> onIconButtonClicked;

    const std::shared_ptr<kit::TextField>& textField() const { return _textField; }
    const std::shared_ptr<QVXCustomizableTextField>& textFieldAsQVXCustomizable() const
    {
        return _customizable;
    }
    const std::shared_ptr<QVXLabel>& label() const { return _label; }
    const std::shared_ptr<SimpleButton>& iconButton() const { return _iconButton; }
    const std::shared_ptr<kit::View>& bottomBorder() const { return _bottomBorder; }

    // Before `hideLabel()`: the least gap between the label's baseline and the field (the set-up
    // starts that gap at 6, not at this value's initial 14, until it is assigned); after it: the gap
    // from the top of the view.
    kit::CGFloat textFieldTopPadding() const { return _textFieldTopPadding; }
    void setTextFieldTopPadding(kit::CGFloat padding);
    // From the field's baseline to the line (after `hideBottomBorder()`: from the field's bottom edge
    // to the bottom of the view).
    kit::CGFloat textFieldBottomPadding() const { return _textFieldBottomPadding; }
    void setTextFieldBottomPadding(kit::CGFloat padding);

    // One-way: the label's space goes, the text starts `textFieldTopPadding` below the top.
    void hideLabel();
    // One-way: the line goes, the view ends `textFieldBottomPadding` below the field.
    void hideBottomBorder();

    // True while a shake runs.
    bool isAnimating() const { return _isAnimating; }

    // The inner field; each concrete class supplies one (the base stops the program).
    virtual std::shared_ptr<QVXCustomizableTextField> createTextField();
    // Empty here; runs once, after the set-up.
    virtual void customize() {}

    bool acceptsFirstResponder() const override { return true; }
    // Keeps the gaps under the label's and the field's baselines after font changes.
    void layout() override;
    bool becomeFirstResponder() override;

protected:
    // A spinner right of the text, in the icon button's place: 16 by 16, centred on the field.
    std::shared_ptr<LoadingAnimation> addLoadingAnimation();
    // Flings the view sideways and lets it spring back (velocity 1000 points per second, spring speed
    // and bounciness 20, under the key "shake"); does nothing while one runs.
    void animateShake();

private:
    void finishInitialization();
    void setUp();
    void buttonClicked(kit::Control& sender);
    void updateIconVisibility();
    void updateBottomBorderColor();
    void refreshBaselineGaps();
    static kit::CGFloat baselineFromTop(const kit::TextField& field);

    std::shared_ptr<kit::TextField> _textField;
    std::shared_ptr<QVXCustomizableTextField> _customizable;
    std::shared_ptr<QVXLabel> _label;
    std::shared_ptr<SimpleButton> _iconButton;
    std::shared_ptr<kit::View> _bottomBorder;
    std::shared_ptr<kit::LayoutConstraint> _textFieldTop;
    // Keeps the text at its least gap under the label where nothing stronger asks for more (at the
    // lowest priority while the label shows).
    std::shared_ptr<kit::LayoutConstraint> _textFieldTopHug;
    std::shared_ptr<kit::LayoutConstraint> _bottomBorderTop;
    std::shared_ptr<kit::LayoutConstraint> _bottomBorderHeight;
    bool _isAnimating = false;
    // The least gap under the label's baseline: 6 until the owner sets the top padding.
    kit::CGFloat _labelGap = 6;
    // The baselines' depths the constraints were last given.
    kit::CGFloat _labelBaseline = 0;
    kit::CGFloat _textBaseline = 0;
    kit::CGFloat _textFieldTopPadding = 14;
    kit::CGFloat _textFieldBottomPadding = 14;
    talvo::Lifetime _lifetime;
};

class QVXFancyTextField : public AbstractQVXFancyTextField {
public:
    using AbstractQVXFancyTextField::AbstractQVXFancyTextField;
    static std::shared_ptr<QVXFancyTextField> create(const kit::Rect& frame = kit::Rect::zero());
    std::shared_ptr<QVXCustomizableTextField> createTextField() override;
};

class QVXFancySecureTextField : public AbstractQVXFancyTextField {
public:
    using AbstractQVXFancyTextField::AbstractQVXFancyTextField;
    static std::shared_ptr<QVXFancySecureTextField> create(const kit::Rect& frame = kit::Rect::zero());
    std::shared_ptr<QVXCustomizableTextField> createTextField() override;
};

} // namespace app
