#pragma once

#include "platform/kit/Geometry.h"

#include <cstddef>

namespace kit {

class Event;
class TextField;
class TextView;
class TextViewDelegate;

// The part of a text field that measures and draws its text and places the field editor over it. A
// field always has one; replace it with `TextField::setCell` to inset or centre the text differently
// (override `titleRect` and `cellSize` together) or to draw it another way, while the field keeps its
// behaviour. The cell reads the field's properties and keeps none of its own, so replacing it loses
// nothing of the field's.
//
// The field asks its cell through its own `titleRect` (which a field subclass may override instead);
// the cell's drawing and editing go through the field's `titleRect`, so either override is honoured.
class TextFieldCell {
public:
    virtual ~TextFieldCell() = default;

    // Where the text goes inside `bounds`: the bounds less 2 points of padding at each side (and, for a
    // vertically centred field, as high as the text, in the middle).
    virtual Rect titleRect(const Rect& bounds, const TextField& field) const;
    // The size the text needs in `bounds` (its width limits wrapping), padding included.
    virtual Size cellSize(const Rect& bounds, const TextField& field) const;
    // Draws the text (or the placeholder) in the field's title rectangle of `frame`.
    virtual void drawInterior(const Rect& frame, TextField& field);

    // Puts the field editor over the text of `frame` for `delegate` and selects `start`, `length` of it
    // (clamped), as focus does; `edit` begins in the same way with nothing selected and hands the
    // press that began it to the editor, which places the caret under it.
    virtual void select(const Rect& frame, TextField& field, TextView& editor, TextViewDelegate* delegate,
                        std::size_t start, std::size_t length);
    virtual void edit(const Rect& frame, TextField& field, TextView& editor, TextViewDelegate* delegate,
                      const Event* event);
};

} // namespace kit
