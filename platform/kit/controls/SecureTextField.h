#pragma once

#include "platform/kit/controls/TextField.h"

namespace kit {

// A password field: shows one bullet per character, edits through a secure field editor that refuses
// to copy or cut, and never puts its text in descriptions or logs. `stringValue` still answers the
// text to the code that owns the field.
class SecureTextField : public TextField {
public:
    explicit SecureTextField(const Rect& frame = Rect::zero());

protected:
    void drawText(const Rect& rect) override;
};

} // namespace kit
