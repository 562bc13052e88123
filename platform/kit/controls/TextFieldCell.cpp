/*
 * Hands measuring and drawing back to the field, and loads the field editor with the field's
 * frame, text and selection.
 */
#include "platform/kit/controls/TextFieldCell.h"

#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Event.h"

namespace kit {

Rect TextFieldCell::titleRect(const Rect& bounds, const TextField& field) const
{
    // Calling `field.titleRect` here would recurse, since that asks the cell.
    return field.standardTitleRect(bounds);
}

Size TextFieldCell::cellSize(const Rect& bounds, const TextField& field) const
{
    return field.standardCellSize(bounds);
}

void TextFieldCell::drawInterior(const Rect& frame, TextField& field)
{
    field.drawText(field.titleRect(frame));
}

void TextFieldCell::select(const Rect& frame, TextField& field, TextView& editor, TextViewDelegate* delegate,
                           std::size_t start, std::size_t length)
{
    editor.setDelegate(delegate);
    editor.setFrame(field.titleRect(frame));
    // Selecting again leaves an editor already in the field where it is.
    if (editor.superview() != &field)
        field.addSubview(editor.shared_from_this());
    editor.setString(field.stringValue());
    // Follows the string because the range indexes the new text.
    editor.setSelectedRange({start, length});
}

void TextFieldCell::edit(const Rect& frame, TextField& field, TextView& editor, TextViewDelegate* delegate,
                         const Event* event)
{
    select(frame, field, editor, delegate, 0, 0);
    // Comes last so the press lands on the text and frame just set; without an event the selection
    // stays {0, 0}.
    if (event)
        editor.mouseDown(*event);
}

} // namespace kit
