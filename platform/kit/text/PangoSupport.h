#pragma once

// The shared Pango set-up of the kit's text. Include it only from sources: kit headers keep Pango out.

#include <pango/pangocairo.h>

namespace kit {
class Font;
}

namespace kit::text {

// The one Pango context every layout is made in: a Cairo font map at 72 dpi (one point is one unit),
// without hinting and with unrounded glyph positions, so that a text measures the same at every scale
// and the renderer draws exactly what layout measured. Main thread only.
PangoContext* sharedContext();

// Stops with a packaging fault when the family the face table names is not installed.
void requireInstalledFamily(const char* family);

// A new description of the font's face and size; the caller frees it.
PangoFontDescription* newFontDescription(const Font& font);

} // namespace kit::text
