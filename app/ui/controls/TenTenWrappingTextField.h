#pragma once

#include "platform/kit/Coder.h"
#include "platform/kit/controls/TextField.h"

namespace app {

// A wrapping text field whose owner tells it when its width may have changed (the notification stack
// does so for each banner's text after every layout pass). The field then asks the layout for its
// intrinsic size again, which the kit computes from the current width. Main thread only.
class TenTenWrappingTextField : public kit::TextField {
public:
    explicit TenTenWrappingTextField(const kit::Rect& frame = kit::Rect::zero());
    explicit TenTenWrappingTextField(const kit::Coder& coder);

    void recalculateWidthForIntrinsicContentSize();
};

} // namespace app
