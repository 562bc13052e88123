#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Gradient.h"

#include <optional>

namespace app {

// A dark band behind the in-meeting controls: black at half opacity at the top edge, fading to clear
// at the bottom. Placed by the screens that show the controls.
class PrimaryControlGradientView final : public kit::View {
public:
    using kit::View::View;

    void draw(const kit::Rect& dirtyRect) override;

    // Made at the first draw.
    const std::optional<kit::Gradient>& gradient() const { return _gradient; }

private:
    std::optional<kit::Gradient> _gradient;
};

} // namespace app
