#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>
#include <string>

namespace app {

// The image-only "i" button beside options whose explanation shows as a custom tooltip: the image
// "info_alert" in every state and no title, so the icon resolves to image only. Everything else keeps
// the simple button's defaults.
class InfoButton final : public SimpleButton {
public:
    static std::shared_ptr<InfoButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<InfoButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    void customize() override;
};

} // namespace app
