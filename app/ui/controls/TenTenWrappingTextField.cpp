/*
 * Builds a text field from a frame or a coder, and lets its owner mark the intrinsic size as stale
 * after a width change.
 */
#include "app/ui/controls/TenTenWrappingTextField.h"

#include "app/ui/controls/CoderSupport.h"

namespace app {

TenTenWrappingTextField::TenTenWrappingTextField(const kit::Rect& frame)
    : TextField(frame)
{
}

TenTenWrappingTextField::TenTenWrappingTextField(const kit::Coder& coder)
    : TextField(coder.frame)
{
    applyCoder(*this, coder);
}

void TenTenWrappingTextField::recalculateWidthForIntrinsicContentSize()
{
    invalidateIntrinsicContentSize();
}

} // namespace app
