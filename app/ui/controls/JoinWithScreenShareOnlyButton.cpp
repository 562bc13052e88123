/*
 * Gives a SimpleButton its fixed look. `create` builds it through SimpleButton's `make`, and
 * `customize` connects constants to the properties, so the look follows no outside state.
 */
#include "app/ui/controls/JoinWithScreenShareOnlyButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<JoinWithScreenShareOnlyButton> JoinWithScreenShareOnlyButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<JoinWithScreenShareOnlyButton>(frame);
}

JoinWithScreenShareOnlyButton::JoinWithScreenShareOnlyButton(Construction construction,
                                                             const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

void JoinWithScreenShareOnlyButton::customize()
{
    setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    text->connect(
        foundation::localized("Join with Screen Share Only", "Join with Screen Share Only - title"));
    textLeadingPadding = 3;
    paddingX = 23;
    iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::left));
    icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("join_mode_screen_share_only")));
    textColor->connect(ButtonStateSet<kit::Color>::all(Colors::darkKnight()));
    // The values are positional: the first two states share white at 0.58 opacity and the last two
    // white at 0.8. A change to the member order of ButtonStateSet would move the shades to other
    // states without an error.
    backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>{kit::Color::white(1, 0.58), kit::Color::white(1, 0.58),
                                                  kit::Color::white(1, 0.8), kit::Color::white(1, 0.8)});
    tooltipText->connect(foundation::localized("View & share screen with no audio or video",
                                               "View & share screen with no audio or video"));
    // Kept after the font, text and colour settings above, so that it works on the final values.
    updateTextFontAndAlignment();
}

} // namespace app
