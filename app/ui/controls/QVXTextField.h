#pragma once

#include "app/ui/controls/QVXCustomizableTextField.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/SecureTextField.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The application's single-line input field over a kit field (`kit::TextField` or
// `kit::SecureTextField`): borderless, without background, drawing instead a layer border whose colour
// follows the focus (`borderColor`), with an optional corner radius, a placeholder in its own colour
// and font, and a reactive `focused`.
//
// Set-up, once, before `customize()`: layer-backed, editable, no border, no background; `color` and
// `focused` re-apply the text styles, `borderColor` and `focused` re-apply the border (each holding the
// field weakly); then the styles and the border once. Setters that change the look re-apply it at once.
//
// `focused` turns true on an accepted focus and on every typed change, and false when editing ends
// (Return included), so it means "being edited".
//
// Made with `make<Field>(...)` (`QVXTextField::create` for the plain field): the hooks are virtual and
// the subscriptions hold the field weakly. Main thread only.
template <class Base> class CustomizableTextField : public Base, public QVXCustomizableTextField {
public:
    class Construction {
        friend class CustomizableTextField;
        Construction() = default;
    };

    template <class Field, class... Args> static std::shared_ptr<Field> make(Args&&... args)
    {
        auto field = std::make_shared<Field>(Construction{}, std::forward<Args>(args)...);
        static_cast<CustomizableTextField&>(*field).finishInitialization();
        return field;
    }

    CustomizableTextField(Construction, const kit::Rect& frame);
    CustomizableTextField(Construction, const kit::Coder& coder);
    ~CustomizableTextField() override;

    // ---- QVXCustomizableTextField ----
    std::shared_ptr<const talvo::Property<bool>> focused() const override { return _focused; }
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>>& color() const override { return _color; }
    kit::Color placeholderColor() const override { return _placeholderColor; }
    void setPlaceholderColor(kit::Color color) override;
    const std::function<void()>& onBecomeFirstResponder() const override { return _onBecomeFirstResponder; }
    void setOnBecomeFirstResponder(std::function<void()> action) override
    {
        _onBecomeFirstResponder = std::move(action);
    }
    std::shared_ptr<kit::TextField> getTextField() override;
    void updateTextFontAndAlignment() override;

    // ---- Look ----
    // The layer border's colour while editing and otherwise; an empty member shows no colour.
    const std::shared_ptr<talvo::ConnectableProperty<TextFieldStateSet<std::optional<kit::Color>>>>&
    borderColor() const
    {
        return _borderColor;
    }
    kit::CGFloat cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(kit::CGFloat radius);
    kit::CGFloat borderWidth() const { return _borderWidth; }
    void setBorderWidth(kit::CGFloat width);
    // None: the field's own font at the time the placeholder is built.
    const std::optional<kit::Font>& placeholderFont() const { return _placeholderFont; }
    void setPlaceholderFont(std::optional<kit::Font> font);
    // Also rebuilds the styled placeholder (hides the kit field's setter).
    void setPlaceholderString(std::string placeholder);

    // Runs once at the end of construction; empty here.
    virtual void customize() {}

    bool becomeFirstResponder() override;
    // Also asks the superview to lay out again when a new font moved the baseline.
    void layout() override;

protected:
    void textDidChange(kit::TextView& textView) override;
    void textDidEndEditing(kit::TextView& textView, kit::TextMovement movement) override;

    // The styling every field shares: the text colour, and the attributed placeholder rebuilt from the
    // given colour and font (else the field's font) with the field's alignment. Without a placeholder
    // text nothing else changes (clearing the placeholder text has dropped the attributed one already).
    void updateTextAndPlaceholderStyles(kit::Color textColor, kit::Color placeholderColor,
                                        const std::optional<kit::Font>& placeholderFont);

private:
    void finishInitialization();
    void applyBorder();

    std::shared_ptr<talvo::StoredProperty<bool>> _focused =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::ConnectableProperty<kit::Color>> _color =
        std::make_shared<talvo::ConnectableProperty<kit::Color>>(kit::Color::white());
    kit::CGFloat _cornerRadius = 0;
    std::shared_ptr<talvo::ConnectableProperty<TextFieldStateSet<std::optional<kit::Color>>>> _borderColor =
        std::make_shared<talvo::ConnectableProperty<TextFieldStateSet<std::optional<kit::Color>>>>(
            TextFieldStateSet<std::optional<kit::Color>>{});
    kit::CGFloat _borderWidth = 0;
    kit::Color _placeholderColor = kit::Color::white().withAlphaComponent(0.7);
    std::optional<kit::Font> _placeholderFont;
    std::function<void()> _onBecomeFirstResponder;
    std::optional<kit::CGFloat> _baselineDepth;
    std::vector<std::pair<std::shared_ptr<const talvo::UntypedProperty>, talvo::UntypedProperty::Token>>
        _subscriptions;
};

// The plain field. Taking the focus puts the caret after the last character instead of selecting the
// whole text.
class QVXTextField : public CustomizableTextField<kit::TextField> {
public:
    using CustomizableTextField::CustomizableTextField;
    static std::shared_ptr<QVXTextField> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<QVXTextField> create(const kit::Coder& coder);
};

// The password field: bullets, an editor that refuses to copy, and the kit's whole-text selection on
// focus.
class QVXSecureTextField : public CustomizableTextField<kit::SecureTextField> {
public:
    using CustomizableTextField::CustomizableTextField;
    static std::shared_ptr<QVXSecureTextField> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<QVXSecureTextField> create(const kit::Coder& coder);
};

extern template class CustomizableTextField<kit::TextField>;
extern template class CustomizableTextField<kit::SecureTextField>;

} // namespace app
