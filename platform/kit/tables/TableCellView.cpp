/*
 * Implements the cell and row views a table fills and recycles. A cell passes each new object
 * value on to an observable source, so bindings made once against its model follow the cell from
 * row to row. A row view stores its selection look and asks for a redraw when that is set, then
 * paints the background and the selection in that order.
 */
#include "platform/kit/tables/TableCellView.h"

#include "platform/kit/controllers/KeyValueObserving.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/data/KeyValueCoding.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/views/ImageView.h"

namespace kit {

TableCellView::TableCellView(const Rect& frame)
    : View(frame)
{
}

TableCellView::~TableCellView() = default;

namespace {

// The cell's object value under the key "objectValue". It keeps its own copy, so bindings that hold
// it never reach into a cell that is gone.
class ObjectValueSource final : public KeyValueObservable {
public:
    explicit ObjectValueSource(std::any value)
        : _value(std::move(value))
    {
        registerKey("objectValue", [this] { return _value; });
    }
    void set(std::any value)
    {
        // Both calls must bracket the assignment, so observers can tell the old value from the
        // new.
        willChangeValue("objectValue");
        _value = std::move(value);
        didChangeValue("objectValue");
    }

private:
    std::any _value;
};

} // namespace

void TableCellView::setObjectValue(std::any value)
{
    _objectValue = std::move(value);
    // The source exists only once bindingModel() was called, which also makes the cast valid:
    // nothing else assigns it.
    if (_objectValueSource)
        static_cast<ObjectValueSource&>(*_objectValueSource).set(_objectValue);
}

std::shared_ptr<KeyValueSource> TableCellView::bindingModel()
{
    if (!_bindingModel) {
        // Starts from the current value, so a binding made after the cell was filled shows it at
        // once.
        _objectValueSource = std::make_shared<ObjectValueSource>(_objectValue);
        _bindingModel = std::make_shared<KeyPathSource>(_objectValueSource);
    }
    return _bindingModel;
}

void TableCellView::prepareForReuse()
{
    // Not through the virtual setter: subclasses reset what they show themselves.
    _objectValue.reset();
    if (_objectValueSource)
        static_cast<ObjectValueSource&>(*_objectValueSource).set({});
}

TableRowView::TableRowView(const Rect& frame)
    : View(frame)
{
}

TableRowView::~TableRowView() = default;

void TableRowView::setSelected(bool selected)
{
    // Tiling and selection updates set this repeatedly, so an unchanged value must not cost a
    // redraw.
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
    // An emphasized row uses the system's selection colour, any other a light grey.
    context->setFillColor(_emphasized ? Color::selectedTextBackgroundColor() : Color::white(0.86));
    context->fillRect(bounds());
}

void TableRowView::draw(const Rect& dirtyRect)
{
    // The background goes first, as the selection would otherwise be painted over.
    drawBackground(dirtyRect);
    if (_selected && _style != TableViewSelectionHighlightStyle::none)
        drawSelection(dirtyRect);
}

} // namespace kit
