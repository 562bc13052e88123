#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/controls/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// A checkbox whose box is an image picked from `checked`: "checkbox_checked" or "checkbox_unchecked"
// in every state, left of a grey 12-point title 8 points away. It never changes `checked` itself:
// owners connect it to their model and change the model from the action. The accessibility value
// follows `checked` (1 or 0) from its first change after construction on.
class CheckboxButton final : public SimpleButton {
public:
    static std::shared_ptr<CheckboxButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<CheckboxButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> checked =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    static const ButtonStateSet<std::shared_ptr<kit::Image>>& checkedImages();
    static const ButtonStateSet<std::shared_ptr<kit::Image>>& uncheckedImages();

    std::optional<int> accessibilityValue() const { return _accessibilityValue; }

    void customize() override;

private:
    std::optional<int> _accessibilityValue;
};

// The grey label placed beside a checkbox. Made in code it is grey ("maxSteel") 13-point text, not
// editable and borderless; made from an interface file it keeps that file's looks.
class CheckboxTextView final : public kit::TextField {
public:
    explicit CheckboxTextView(const kit::Rect& frame = kit::Rect::zero());
    explicit CheckboxTextView(const kit::Coder& coder);
};

} // namespace app
