/*
 * Implements one input field over two kit base classes, with a single focus flag driving its look.
 * Taking the focus, typing and the end of editing write `_focused`, whose subscribers re-apply the
 * text styles and the layer border; the setters reach the same helpers directly. The subscriptions
 * are made after construction, since they need a weak pointer to the field, and are undone by
 * token in the destructor.
 */
#include "app/ui/controls/QVXTextField.h"

#include "app/ui/controls/BaselineWatch.h"
#include "app/ui/controls/CoderSupport.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/text/TextAttributes.h"

#include <type_traits>

namespace app {

template <class Base>
CustomizableTextField<Base>::CustomizableTextField(Construction, const kit::Rect& frame)
    : Base(frame)
{
}

template <class Base>
CustomizableTextField<Base>::CustomizableTextField(Construction, const kit::Coder& coder)
    : Base(coder.frame)
{
    applyCoder(*this, coder);
}

template <class Base> CustomizableTextField<Base>::~CustomizableTextField()
{
    // Each token goes back to the property that issued it. `_focused` is in the list twice, with
    // one token for the text styles and one for the border, so the list can't be keyed by
    // property.
    for (const auto& [property, token] : _subscriptions)
        property->unsubscribe(token);
}

template <class Base> void CustomizableTextField<Base>::finishInitialization()
{
    this->setWantsLayer(true);
    this->setEditable(true);
    this->setSelectable(true);
    this->setBordered(false);
    this->setDrawsBackground(false);

    // The field owns its properties, so a handler holding the field strongly would close an
    // ownership cycle and the destructor would never run.
    std::weak_ptr<CustomizableTextField> weak =
        std::dynamic_pointer_cast<CustomizableTextField>(this->shared_from_this());
    auto restyle = [weak] {
        if (auto field = weak.lock())
            field->updateTextFontAndAlignment();
    };
    auto reborder = [weak] {
        if (auto field = weak.lock())
            field->applyBorder();
    };
    _subscriptions.emplace_back(_color, _color->subscribe(restyle));
    _subscriptions.emplace_back(_focused, _focused->subscribe(restyle));
    _subscriptions.emplace_back(_borderColor, _borderColor->subscribe(reborder));
    _subscriptions.emplace_back(_focused, _focused->subscribe(reborder));
    // The first pass is made by hand, so customize() finds a field already styled from the initial
    // values and can override them.
    updateTextFontAndAlignment();
    applyBorder();
    customize();
}

template <class Base> void CustomizableTextField<Base>::setPlaceholderColor(kit::Color color)
{
    _placeholderColor = color;
    updateTextFontAndAlignment();
}

template <class Base> std::shared_ptr<kit::TextField> CustomizableTextField<Base>::getTextField()
{
    return std::static_pointer_cast<kit::TextField>(this->shared_from_this());
}

template <class Base> void CustomizableTextField<Base>::updateTextFontAndAlignment()
{
    updateTextAndPlaceholderStyles(_color->value(), _placeholderColor, _placeholderFont);
}

template <class Base> void CustomizableTextField<Base>::setCornerRadius(kit::CGFloat radius)
{
    _cornerRadius = radius;
    if (const auto& layer = this->layer())
        layer->setCornerRadius(radius);
}

template <class Base> void CustomizableTextField<Base>::setBorderWidth(kit::CGFloat width)
{
    _borderWidth = width;
    applyBorder();
}

template <class Base> void CustomizableTextField<Base>::setPlaceholderFont(std::optional<kit::Font> font)
{
    _placeholderFont = std::move(font);
    updateTextFontAndAlignment();
}

template <class Base> void CustomizableTextField<Base>::setPlaceholderString(std::string placeholder)
{
    // The new text has to be stored first, because the restyling reads placeholderString() back to
    // build the styled version.
    Base::setPlaceholderString(std::move(placeholder));
    updateTextFontAndAlignment();
}

template <class Base> void CustomizableTextField<Base>::applyBorder()
{
    const auto& layer = this->layer();
    if (!layer)
        return;
    layer->setBorderWidth(_borderWidth);
    // The set is resolved against the current focus. An empty member becomes the clear colour, so
    // the border is invisible in that state whatever its width.
    layer->setBorderColor(valueFromTextFieldStateSet(_borderColor->value()).value_or(kit::Color::clear()));
}

template <class Base>
void CustomizableTextField<Base>::updateTextAndPlaceholderStyles(
    kit::Color textColor, kit::Color placeholderColor, const std::optional<kit::Font>& placeholderFont)
{
    // The text colour is set before the early return, so a field without a placeholder still
    // follows `color`.
    this->setTextColor(textColor);
    if (this->placeholderString().empty())
        return;
    // An attributed string carries its own alignment and font, so both are copied from the field
    // here. A later change of either shows in the placeholder only after another restyling.
    kit::ParagraphStyle paragraph;
    paragraph.alignment = this->alignment();
    kit::TextAttributes attributes;
    attributes.foregroundColor = placeholderColor;
    attributes.paragraphStyle = paragraph;
    attributes.font = placeholderFont ? *placeholderFont : this->font();
    this->setPlaceholderAttributedString(kit::AttributedString(this->placeholderString(), attributes));
}

template <class Base> bool CustomizableTextField<Base>::becomeFirstResponder()
{
    // The focus handlers and the owner's action run inside this method and may drop the last
    // outside reference to the field; this local one keeps it alive until the return.
    auto keepAlive = this->shared_from_this();
    const bool accepted = Base::becomeFirstResponder();
    if (accepted)
        _focused->setValue(true);
    // Looked up after the base call, since the field has an editor only while it is being edited.
    // With 5 characters in the plain field the range becomes {5, 0}: the caret after the last one
    // and nothing selected.
    if (kit::TextView* editor = this->currentEditor()) {
        // The plain field puts the caret after the text; the password field keeps the whole text
        // selected, as the kit selects it.
        if constexpr (!std::is_base_of_v<kit::SecureTextField, Base>)
            editor->setSelectedRange({editor->length(), 0});
        editor->setInsertionPointColor(this->textColor());
    }
    if (_onBecomeFirstResponder)
        _onBecomeFirstResponder();
    return accepted;
}

template <class Base> void CustomizableTextField<Base>::layout()
{
    Base::layout();
    noteBaselineDepth(*this, _baselineDepth);
}

template <class Base> void CustomizableTextField<Base>::textDidChange(kit::TextView& textView)
{
    auto keepAlive = this->shared_from_this();
    Base::textDidChange(textView);
    _focused->setValue(true);
}

template <class Base>
void CustomizableTextField<Base>::textDidEndEditing(kit::TextView& textView, kit::TextMovement movement)
{
    auto keepAlive = this->shared_from_this();
    Base::textDidEndEditing(textView, movement);
    // The flag falls after the base class has finished, so code that the base call runs
    // synchronously still sees the field as it was during editing.
    _focused->setValue(false);
}

// The header declares these two instantiations extern, so the template bodies are compiled here
// for all users. A further base class would need a line in both places.
template class CustomizableTextField<kit::TextField>;
template class CustomizableTextField<kit::SecureTextField>;

std::shared_ptr<QVXTextField> QVXTextField::create(const kit::Rect& frame)
{
    return make<QVXTextField>(frame);
}

std::shared_ptr<QVXTextField> QVXTextField::create(const kit::Coder& coder)
{
    return make<QVXTextField>(coder);
}

std::shared_ptr<QVXSecureTextField> QVXSecureTextField::create(const kit::Rect& frame)
{
    return make<QVXSecureTextField>(frame);
}

std::shared_ptr<QVXSecureTextField> QVXSecureTextField::create(const kit::Coder& coder)
{
    return make<QVXSecureTextField>(coder);
}

} // namespace app
