/*
 * Builds the shell shared by the calendar panels in code: a half-transparent black root, a white
 * card centred in it and a wrapping title. The caller receives the views with their constraints
 * active and adds its own content to the card.
 */
#include "app/calendar/Meeting_Auth/CalendarPanel.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

CalendarPanel CalendarPanel::make(double width, std::string title, std::string identifier)
{
    CalendarPanel panel;
    auto root = std::make_shared<BackgroundFillView>();
    root->setBackgroundColor(kit::Color::black().withAlphaComponent(0.5));
    panel.root = root;
    panel.card = std::make_shared<RoundedBackgroundFillView>();
    panel.card->setCornerRadius(8);
    panel.card->setBackgroundColor(kit::Color::white());
    panel.card->setAccessibilityRole(kit::AccessibilityRole::group);
    panel.card->setAccessibilityIdentifier(std::move(identifier));
    panel.card->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(panel.card);
    // The title is copied here and moved only below, where it becomes the accessibility
    // identifier; the move must stay last.
    panel.title = kit::TextField::wrappingLabelWithString(title);
    panel.title->setAlignment(kit::TextAlignment::center);
    panel.title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 18));
    panel.title->setTextColor(Colors::fiftyShadesDarker());
    // The 48 points are the two side insets of 24 used below. A card of 420 wraps its title at
    // 372, and the label needs that width to work out its height.
    panel.title->setPreferredMaxLayoutWidth(width - 48);
    panel.title->setAccessibilityIdentifier(std::move(title));
    panel.title->setTranslatesAutoresizingMaskIntoConstraints(false);
    panel.card->addSubview(panel.title);
    // Activated only after both views are in the tree, since constraints need a common ancestor.
    // Nothing here fixes the card's height.
    kit::LayoutConstraint::activate({
        panel.card->centerXAnchor().constraint(root->centerXAnchor()),
        panel.card->centerYAnchor().constraint(root->centerYAnchor()),
        panel.card->widthAnchor().constraint(width),
        panel.title->topAnchor().constraint(panel.card->topAnchor(), 28),
        panel.title->leadingAnchor().constraint(panel.card->leadingAnchor(), 24),
        panel.title->trailingAnchor().constraint(panel.card->trailingAnchor(), -24),
    });
    return panel;
}

} // namespace app
