#pragma once

// Internal to the display layer: an input method's composition (its pre-edit text) shown in the text
// view being edited as marked text.

#include <string>

namespace kit {
class Responder;
}

namespace display::detail {

// Shows `preedit` as the marked text of `responder` when it is a text view, with the caret
// `cursorCharacters` characters (code points) into it; an empty pre-edit takes the marked text away
// (the composition was cancelled, or its result is being committed as typed text). False when the
// responder edits no text.
bool showComposition(kit::Responder* responder, const std::string& preedit, int cursorCharacters);

} // namespace display::detail
