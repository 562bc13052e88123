/*
 * Builds the shared pieces of the phone dialogs: a white rounded card, a label in a named font,
 * and upper-cased text. The functions keep no state and don't depend on each other; the caller
 * puts the returned views into its own hierarchy and constrains them there.
 */
#include "app/phoneaudio/PhoneDialogParts.h"

#include "platform/foundation/Locale.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

std::shared_ptr<kit::View> makePhoneDialogCard(kit::Size size, const std::string& name, bool fixedHeight)
{
    auto card = std::make_shared<kit::View>(kit::Rect{{0, 0}, size});
    // Comes first because the colour and corner radius below are written to the card's layer.
    card->setWantsLayer(true);
    card->layer()->setBackgroundColor(kit::Color::white());
    card->layer()->setCornerRadius(6);
    card->setAccessibilityRole(kit::AccessibilityRole::group);
    card->setAccessibilityLabel(name);
    kit::LayoutConstraint::activate({card->widthAnchor().constraint(size.width)});
    if (fixedHeight)
        kit::LayoutConstraint::activate({card->heightAnchor().constraint(size.height)});
    return card;
}

std::shared_ptr<kit::TextField> makePhoneDialogLabel(const std::string& text, const char* font,
                                                     kit::CGFloat size, kit::Color color)
{
    auto field = kit::TextField::labelWithString(text);
    field->setFont(kit::Font::requiredNamed(font, size));
    field->setTextColor(color);
    // Otherwise the label's frame would be turned into constraints of its own, which would clash
    // with the ones the caller adds.
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    return field;
}

std::string upperCased(std::string text)
{
    // By the rules of the user's language, after localisation.
    return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
}

} // namespace app
