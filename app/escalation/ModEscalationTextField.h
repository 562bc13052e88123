#pragma once

#include "app/ui/controls/ValidatingTextField.h"

namespace app {

// The validating fields of the moderator dialogs: dark grey text (86, 98, 113) at 16 points on the
// dialog's light card, the "textfield_!" icon, a red caption and a red line while invalid, the text
// colour otherwise. The look is in place from construction.
class ModEscalationTextField final : public ValidatingTextField {
public:
    using ValidatingTextField::ValidatingTextField;
    static std::shared_ptr<ModEscalationTextField> create(const kit::Rect& frame = kit::Rect::zero());
    void customize() override;
};

class ModEscalationSecureTextField final : public ValidatingSecureTextField {
public:
    using ValidatingSecureTextField::ValidatingSecureTextField;
    static std::shared_ptr<ModEscalationSecureTextField> create(const kit::Rect& frame = kit::Rect::zero());
    void customize() override;
};

// The text colour of both fields.
kit::Color modEscalationTextColor();

} // namespace app
