#pragma once

#include "app/ui/foundation/ContextualPointer.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"

#include <memory>

namespace app {

class QVXLabel;

// The tooltip bubble: a white box with 2-point rounded corners and a soft shadow around centred grey
// text ("ProximaNova-Semibold" 12, 4 points above and below, 8 beside), and an 8 × 4 pointer on the
// top edge (`up`) or the bottom edge (`down`), centred at priority 400 so that an embedding view can
// shift it with a stronger constraint. The view sizes itself from its text; embedding code sets the
// label's text and places the view with its own constraints.
//
// Made with `create` (its parts are built once it exists). One made from an interface file has its
// pointer on top. Main thread only.
class TooltipView final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<TooltipView> create(ArrowDirection arrowDirection);
    static std::shared_ptr<TooltipView> create(const kit::Coder& coder);
    TooltipView(Token, ArrowDirection arrowDirection, const kit::Rect& frame);
    ~TooltipView() override;

    // A tooltip never takes a click: it stands over what the pointer is aimed at.
    kit::View* hitTest(kit::Point) override { return nullptr; }

    ArrowDirection arrowDirection() const { return _arrowDirection; }
    // The pointer. Replacing it after creation leaves the layout to the caller.
    const std::shared_ptr<ContextualPointer>& arrow() const { return _arrow; }
    void setArrow(std::shared_ptr<ContextualPointer> arrow) { _arrow = std::move(arrow); }
    const std::shared_ptr<kit::View>& labelContainer() const { return _labelContainer; }
    const std::shared_ptr<QVXLabel>& label() const { return _label; }

private:
    void setUp();

    ArrowDirection _arrowDirection;
    std::shared_ptr<ContextualPointer> _arrow;
    std::shared_ptr<kit::View> _labelContainer;
    std::shared_ptr<QVXLabel> _label;
};

} // namespace app
