#include "platform/kit/tables/TableCellView.h"

#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/views/ImageView.h"

namespace kit {

TableCellView::TableCellView(const Rect& frame)
    : View(frame)
{
}

TableCellView::~TableCellView() = default;

void TableCellView::prepareForReuse()
{
    _objectValue.reset();
}

TableRowView::TableRowView(const Rect& frame)
    : View(frame)
{
}

TableRowView::~TableRowView() = default;

void TableRowView::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    setNeedsDisplay(true);
}

void TableRowView::setEmphasized(bool emphasized)
{
    if (_emphasized == emphasized)
        return;
    _emphasized = emphasized;
    setNeedsDisplay(true);
}

void TableRowView::setSelectionHighlightStyle(TableViewSelectionHighlightStyle style)
{
    _style = style;
    setNeedsDisplay(true);
}

void TableRowView::drawSelection(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(_emphasized ? Color::selectedTextBackgroundColor() : Color::white(0.86));
    context->fillRect(bounds());
}

void TableRowView::draw(const Rect& dirtyRect)
{
    drawBackground(dirtyRect);
    if (_selected && _style != TableViewSelectionHighlightStyle::none)
        drawSelection(dirtyRect);
}

} // namespace kit
