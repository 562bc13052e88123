#pragma once

#include "app/ui/controls/SimpleButton.h"

namespace app {

// The "Join with Screen Share Only" offer of the joining screens (the dashboard's and the stage's).
class JoinWithScreenShareOnlyButton final : public SimpleButton {
public:
    static std::shared_ptr<JoinWithScreenShareOnlyButton> create(const kit::Rect& frame = kit::Rect::zero());
    JoinWithScreenShareOnlyButton(Construction construction, const kit::Rect& frame);
    void customize() override;
};

} // namespace app
