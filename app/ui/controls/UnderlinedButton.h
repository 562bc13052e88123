#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/text/Font.h"

#include <memory>
#include <string>

namespace app {

// The link-style button: its plain title is underlined (single) in every state. A rich title
// (`textAttributed`) shows unchanged, underlined only if its own attributes say so.
class UnderlinedButton : public SimpleButton {
public:
    static std::shared_ptr<UnderlinedButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<UnderlinedButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    kit::TextAttributes titleAttributes() const override;
    // Exactly a font, a colour and a thick underline, for owners that build a rich title.
    static kit::TextAttributes titleAttributes(const kit::Font& font, const kit::Color& color);
};

} // namespace app
