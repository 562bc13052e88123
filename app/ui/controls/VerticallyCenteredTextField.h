#pragma once

#include "platform/kit/Coder.h"
#include "platform/kit/controls/TextField.h"

namespace app {

// A text field whose cell draws its text centred vertically (one point above the exact centre) and
// fills the field's background colour itself first, whatever `drawsBackground` says; a clear
// background colour fills nothing. Text taller than the title rectangle is cut to it, its last visible
// line truncated. The layer's anchor point is moved to its centre after each drawing, so the field
// scales and turns about its middle. Both initialisers install a new cell, so users make it in code
// and set font, alignment, single-line mode and colours after creation. Main thread only.
class VerticallyCenteredTextField : public kit::TextField {
public:
    explicit VerticallyCenteredTextField(const kit::Rect& frame = kit::Rect::zero());
    explicit VerticallyCenteredTextField(const kit::Coder& coder);

private:
    void installCell();
};

} // namespace app
