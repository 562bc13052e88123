#pragma once

#include "frameworks/clientcore/ShareableContent.h"

#include <memory>
#include <optional>

namespace kit {
class AttributedString;
class Font;
class Screen;
} // namespace kit

namespace app {

// Displays as sharing names them: by their position in the kit's list of screens.
std::optional<int> screenIndex(const kit::Screen& screen);
std::optional<clientcore::ShareableScreen> shareableScreen(const kit::Screen& screen);
std::shared_ptr<kit::Screen> kitScreen(const clientcore::ShareableScreen& screen);

// "Press Esc to exit screen share session" with the word "Esc" in bold; without that word in the
// sentence, the sentence alone.
kit::AttributedString pressEscText(const kit::Font& baseFont);

} // namespace app
