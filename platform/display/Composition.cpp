/*
 * Shows an input method's unfinished text as marked text in the given responder, returning false
 * if that is no text view or the text is not valid UTF-8.
 */
#include "platform/display/Composition.h"

#include "platform/foundation/Text.h"
#include "platform/kit/editing/TextView.h"

#include <glib.h>

#include <algorithm>

namespace display::detail {

bool showComposition(kit::Responder* responder, const std::string& preedit, int cursorCharacters)
{
    auto* textView = dynamic_cast<kit::TextView*>(responder);
    if (!textView)
        return false;
    if (preedit.empty()) {
        // With nothing marked, an empty preedit leaves the view untouched and still counts as
        // handled.
        if (textView->hasMarkedText()) {
            textView->setMarkedText("", {0, 0});
            textView->unmarkText();
        }
        return true;
    }
    if (!g_utf8_validate(preedit.data(), static_cast<gssize>(preedit.size()), nullptr))
        return false;
    // The input method counts characters; the text view counts UTF-16 code units.
    glong characters = g_utf8_strlen(preedit.data(), static_cast<gssize>(preedit.size()));
    // Keeps the pointer walk below inside the string.
    glong cursor = std::clamp<glong>(cursorCharacters, 0, characters);
    std::size_t cursorByte =
        static_cast<std::size_t>(g_utf8_offset_to_pointer(preedit.data(), cursor) - preedit.data());
    // For "a😀b" and cursor 2, the byte offset is 5 and the UTF-16 offset 3.
    std::size_t cursorUnits = foundation::Text::utf16Offset(preedit, cursorByte).value_or(0);
    textView->setMarkedText(preedit, {cursorUnits, 0});
    return true;
}

} // namespace display::detail
