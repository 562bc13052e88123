#include "app/ui/foundation/StockDialogSupport.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/text/Font.h"

namespace app::stockdialog {

void missingOutlet(const char* name)
{
    foundation::fatalError(std::string("stock dialog outlet \"") + name + "\" is not connected");
}

namespace {

constexpr kit::CGFloat kCardWidth = 400;
constexpr kit::CGFloat kInset = 32;

std::shared_ptr<kit::TextField> makeText(const kit::Color& color, kit::CGFloat size)
{
    auto text = kit::TextField::wrappingLabelWithString("");
    text->setTranslatesAutoresizingMaskIntoConstraints(false);
    text->setAlignment(kit::TextAlignment::center);
    text->setFont(kit::Font::requiredNamed("ProximaNova-Regular", size));
    text->setTextColor(color);
    return text;
}

} // namespace

Card makeCard(const kit::Color& textColor)
{
    Card card;
    auto root = std::make_shared<RoundedBackgroundFillView>();
    root->setCornerRadius(8);
    root->setBackgroundColor(kit::Color::white());
    card.root = root;

    card.image = std::make_shared<kit::ImageView>();
    card.image->setTranslatesAutoresizingMaskIntoConstraints(false);
    card.image->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    card.message = makeText(textColor, 15);
    card.disclaimer = makeText(textColor, 12);
    root->addSubview(card.image);
    root->addSubview(card.message);
    root->addSubview(card.disclaimer);

    card.messageTop = card.message->topAnchor().constraint(card.image->bottomAnchor(), 20);
    card.disclaimerTop = card.disclaimer->topAnchor().constraint(card.message->bottomAnchor(), 12);
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(kCardWidth),
        card.image->topAnchor().constraint(root->topAnchor(), kInset),
        card.image->centerXAnchor().constraint(root->centerXAnchor()),
        card.image->widthAnchor().constraint(48),
        card.image->heightAnchor().constraint(48),
        card.messageTop,
        card.message->leadingAnchor().constraint(root->leadingAnchor(), kInset),
        card.message->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
        card.disclaimerTop,
        card.disclaimer->leadingAnchor().constraint(root->leadingAnchor(), kInset),
        card.disclaimer->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
    });
    return card;
}

void fitWrappedTexts(kit::View& view, kit::TextField& message, kit::TextField& disclaimer)
{
    message.setPreferredMaxLayoutWidth(message.frame().size.width);
    disclaimer.setPreferredMaxLayoutWidth(disclaimer.frame().size.width);
    view.layoutSubtreeIfNeeded();
}

void collapse(const std::shared_ptr<kit::TextField>& text, kit::LayoutConstraint& topSpacing)
{
    kit::LayoutConstraint::activate({zeroHeightConstraint(text)});
    topSpacing.setConstant(0);
}

std::string buttonTitle(std::string_view english, std::string_view comment)
{
    return foundation::Text::uppercased(foundation::localized(english, comment),
                                        foundation::Locale::current().identifier());
}

} // namespace app::stockdialog
