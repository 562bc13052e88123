#pragma once

#include "platform/kit/View.h"

#include <memory>

namespace app {

class QVXLabel;

// A grey disc (216, 216, 216) with a centred white label for a person's initials. The label's text is
// its owner's to set; the view derives nothing from a name. The label ("ProximaNova-Bold" 11, centred,
// truncating in the middle) is exactly as wide as the view. Every drawing makes the layer's corner
// radius half the bounds' height: a disc when the view is square. Main thread only.
//
// Made with `create`: the label's constraints refer to the view, which needs its shared owner first.
class InitialsView : public kit::View {
public:
    class Construction {
        friend class InitialsView;
        Construction() = default;
    };

    static std::shared_ptr<InitialsView> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<InitialsView> create(const kit::Coder& coder);

    InitialsView(Construction, const kit::Rect& frame);
    InitialsView(Construction, const kit::Coder& coder);

    // Made at creation; public and replaceable.
    std::shared_ptr<QVXLabel> label;

    void draw(const kit::Rect& dirtyRect) override;

private:
    void setUp();
};

} // namespace app
