/*
 * Translates between the kit's screen objects and the index-based screens used for sharing, and
 * builds the styled Esc hint. Both directions read the current screen list on each call, so an
 * index is meaningful only until that list changes.
 */
#include "app/share/Picker/ShareScreens.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Screen.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

#include <string>

namespace app {

std::optional<int> screenIndex(const kit::Screen& screen)
{
    auto screens = kit::Screen::screens();
    // Identity goes first because frames need not be unique: mirrored displays can share one, and
    // comparing frames at once could pick the wrong entry.
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i].get() == &screen)
            return int(i);
    // A screen object from before the list was replaced: the one with the same frame.
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (screens[i]->frame() == screen.frame())
            return int(i);
    return std::nullopt;
}

std::optional<clientcore::ShareableScreen> shareableScreen(const kit::Screen& screen)
{
    auto index = screenIndex(screen);
    if (!index)
        return std::nullopt;
    return clientcore::ShareableScreen{*index, screen.localizedName()};
}

std::shared_ptr<kit::Screen> kitScreen(const clientcore::ShareableScreen& screen)
{
    auto screens = kit::Screen::screens();
    // An index may outlive its display: with two screens left, index 2 gives null, so callers must
    // check the result.
    if (screen.index < 0 || std::size_t(screen.index) >= screens.size())
        return nullptr;
    return screens[std::size_t(screen.index)];
}

kit::AttributedString pressEscText(const kit::Font& baseFont)
{
    std::string sentence =
        foundation::localized("Press Esc to exit screen share session", "Press esc helper text.");
    std::string bold = foundation::localized("Esc", "Bolded text that is a substring of the press Esc helper "
                                                    "text 'Press Esc to exit screen share session'.");
    kit::TextAttributes plain;
    plain.font = baseFont;
    plain.foregroundColor = Colors::darkGrey();
    kit::MutableAttributedString text(sentence, plain);
    // Without the bold word in the sentence, the sentence shows as it is.
    if (auto at = sentence.find(bold); !bold.empty() && at != std::string::npos) {
        kit::TextAttributes strong = plain;
        strong.font = kit::Font::requiredNamed("ProximaNova-Bold", 14);
        // In the English text "Esc" starts at 6 and is 3 long, giving the range {6, 3}. An empty
        // bold word would be found at 0, hence the separate test for it.
        text.setAttributes(strong, {at, bold.size()});
    }
    return text;
}

} // namespace app
