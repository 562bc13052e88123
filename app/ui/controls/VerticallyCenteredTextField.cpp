#include "app/ui/controls/VerticallyCenteredTextField.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/kit/drawing/CompositingOperation.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/text/AttributedString.h"

namespace app {

namespace {
constexpr unsigned kDrawingOptions = kit::truncatesLastVisibleLine | kit::usesLineFragmentOrigin;
}

VerticallyCenteredTextField::VerticallyCenteredTextField(const kit::Rect& frame)
    : TextField(frame)
{
}

VerticallyCenteredTextField::VerticallyCenteredTextField(const kit::Coder& coder)
    : TextField(coder.frame)
{
    applyCoder(*this, coder);
}

kit::Rect VerticallyCenteredTextField::titleRect(const kit::Rect& bounds) const
{
    const kit::Rect title = TextField::titleRect(bounds);
    const kit::CGFloat height = attributedStringValue().boundingRect(title.size, kDrawingOptions).height();
    return {title.minX(), bounds.minY() + (bounds.height() - height) * 0.5 - 1, title.width(), height};
}

void VerticallyCenteredTextField::draw(const kit::Rect& /*dirtyRect*/)
{
    const kit::Rect frame = bounds();
    if (backgroundColor().alphaComponent() > 0) {
        backgroundColor().setFill();
        const auto* context = kit::GraphicsContext::current();
        kit::rectFillUsingOperation(frame, context ? context->compositingOperation()
                                                   : kit::CompositingOperation::sourceOver);
    }
    if (!currentEditor())
        attributedStringValue().draw(titleRect(frame), kDrawingOptions);
    if (const auto& backing = layer())
        centerAnchorPoint(*backing);
}

} // namespace app
