#pragma once

#include "app/ui/controls/TextFieldStateSet.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"
#include "platform/kit/drawing/Color.h"

#include <functional>
#include <memory>

namespace kit {
class TextField;
}

namespace app {

// A styleable single-line input field, plain or secure: what composite fields and the screens that
// style them use without knowing which of the two they hold.
class QVXCustomizableTextField {
public:
    virtual ~QVXCustomizableTextField() = default;

    // True while the field is being edited: after an accepted focus or any typed change, until
    // editing ends. The current value, then every change; equal sets emit nothing.
    virtual std::shared_ptr<const talvo::Property<bool>> focused() const = 0;
    // The text colour; owners connect it or give it a constant.
    virtual const std::shared_ptr<talvo::ConnectableProperty<kit::Color>>& color() const = 0;
    virtual kit::Color placeholderColor() const = 0;
    // Rebuilds the placeholder with the new colour.
    virtual void setPlaceholderColor(kit::Color color) = 0;
    // Called on every focus request, also one the field refuses.
    virtual const std::function<void()>& onBecomeFirstResponder() const = 0;
    virtual void setOnBecomeFirstResponder(std::function<void()> action) = 0;
    // The field itself.
    virtual std::shared_ptr<kit::TextField> getTextField() = 0;
    // Re-applies the text colour and rebuilds the placeholder from the field's current font and
    // alignment; owners call it after changing either.
    virtual void updateTextFontAndAlignment() = 0;

    // The `focused` member while the field is being edited, else `unfocused`.
    template <typename T> const T& valueFromTextFieldStateSet(const TextFieldStateSet<T>& set) const
    {
        return focused()->value() ? set.focused : set.unfocused;
    }
};

} // namespace app
