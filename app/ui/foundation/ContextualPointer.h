#pragma once

#include "platform/kit/View.h"

namespace app {

// The side of a tooltip that carries its pointer: `up` on the top edge (the tooltip hangs below its
// anchor), `down` on the bottom edge (it stands above it).
enum class ArrowDirection { up, down };

// A small white triangle filling its bounds, pointing up or down. Its owner sizes and places it by
// constraints. Main thread only.
class ContextualPointer final : public kit::View {
public:
    explicit ContextualPointer(ArrowDirection direction, const kit::Rect& frame = kit::Rect::zero());

    ArrowDirection arrowDirection() const { return _direction; }
    void setArrowDirection(ArrowDirection direction);

    void draw(const kit::Rect& dirtyRect) override;

private:
    ArrowDirection _direction;
};

} // namespace app
