#pragma once

#include "app/ui/controls/QVXTextField.h"

namespace app {

// The chat message input: a plain input field in the chat colours whose text, field editor and drawing
// sit 5 points in from the sides and 7 from the top and bottom, and whose intrinsic height follows its
// own text as it wraps at the field's width (plus those 14 points), so the owner's layout can let it
// grow line by line. It sets no upper limit and handles no keys: what Return does, and how tall it may
// become, are its owner's.
class GrowingTextField : public QVXTextField {
public:
    using QVXTextField::QVXTextField;
    static std::shared_ptr<GrowingTextField> create(const kit::Rect& frame = kit::Rect::zero());

    void customize() override;
    kit::Rect titleRect(const kit::Rect& bounds) const override;
    kit::Size intrinsicContentSize() const override;

    static constexpr kit::CGFloat kHorizontalInset = 5;
    static constexpr kit::CGFloat kVerticalInset = 7;

protected:
    void textDidChange(kit::TextView& textView) override;
};

} // namespace app
