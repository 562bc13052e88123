#pragma once

#include "app/ui/controls/SimpleButton.h"

namespace app {

// The side panel's circular close button, which springs into view as the panel slides in.
class SidePanelCloseButton final : public SimpleButton {
public:
    static std::shared_ptr<SidePanelCloseButton> create(const kit::Rect& frame = kit::Rect::zero());
    using SimpleButton::SimpleButton;

    void customize() override;
    // Fades in and scales up from 0.8 after `delay` seconds, dropping any spring-in still running.
    void animateIn(double delay);
};

} // namespace app
