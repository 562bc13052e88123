#include "app/ui/controls/VerticallyCenteredTextField.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/kit/controls/TextFieldCell.h"
#include "platform/kit/drawing/CompositingOperation.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/text/AttributedString.h"

#include <memory>

namespace app {

namespace {

constexpr unsigned kDrawingOptions = kit::truncatesLastVisibleLine | kit::usesLineFragmentOrigin;

// The cell of a `VerticallyCenteredTextField`: centres the title rectangle and replaces the drawing of
// the text. `parent` is the field that installed it; the field owns its cell, so it outlives it.
class VerticallyCenteredTextFieldCell final : public kit::TextFieldCell {
public:
    explicit VerticallyCenteredTextFieldCell(VerticallyCenteredTextField* parent)
        : parent(parent)
    {
    }

    kit::Rect titleRect(const kit::Rect& bounds, const kit::TextField& field) const override
    {
        const kit::Rect title = kit::TextFieldCell::titleRect(bounds, field);
        const kit::CGFloat height =
            field.attributedStringValue().boundingRect(title.size, kDrawingOptions).height();
        return {title.minX(), bounds.minY() + (bounds.height() - height) * 0.5 - 1, title.width(), height};
    }

    void drawInterior(const kit::Rect& frame, kit::TextField& field) override
    {
        if (parent && parent->backgroundColor().alphaComponent() > 0) {
            parent->backgroundColor().setFill();
            const auto* context = kit::GraphicsContext::current();
            kit::rectFillUsingOperation(frame, context ? context->compositingOperation()
                                                       : kit::CompositingOperation::sourceOver);
        }
        field.attributedStringValue().draw(field.titleRect(frame), kDrawingOptions);
        if (parent) {
            if (const auto& backing = parent->layer())
                centerAnchorPoint(*backing);
        }
    }

    VerticallyCenteredTextField* parent = nullptr;
};

} // namespace

VerticallyCenteredTextField::VerticallyCenteredTextField(const kit::Rect& frame)
    : TextField(frame)
{
    installCell();
}

VerticallyCenteredTextField::VerticallyCenteredTextField(const kit::Coder& coder)
    : TextField(coder.frame)
{
    applyCoder(*this, coder);
    installCell();
}

void VerticallyCenteredTextField::installCell()
{
    setCell(std::make_unique<VerticallyCenteredTextFieldCell>(this));
}

} // namespace app
