/*
 * Builds the copy-link button from its own subviews and redraws them from two inputs, `copied` and
 * the hover state. `customize()` creates the blue block, the icon, the link label and the copied
 * view once, stacked in that order, and subscribes to both inputs. Every change then runs
 * `updateState()`, which works out the whole look from the current values instead of from what
 * changed. The link text enters through `configureLinkLabel()`, which ends in the same refresh.
 */
#include "app/ui/controls/CopyLinkButton.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

std::shared_ptr<kit::TextField> plainLabel(const char* face, kit::CGFloat size, kit::Color colour)
{
    auto label = kit::TextField::labelWithString(std::string());
    label->setEditable(false);
    label->setBezeled(false);
    label->setDrawsBackground(false);
    label->setFont(kit::Font::requiredNamed(face, size));
    label->setTextColor(colour);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

} // namespace

std::shared_ptr<CopyLinkButton> CopyLinkButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<CopyLinkButton>(frame);
}

void CopyLinkButton::customize()
{
    cornerRadius = CornerRadius::manual(3);
    borderColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightBlue()));
    // The inherited title stays empty, since `_linkLabel` and `_copiedLabel` show the text.
    text->connect(std::optional<std::string>());
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    setAccessibilityIdentifier("Copy Meeting Link");

    _backgroundView = std::make_shared<kit::View>();
    _backgroundView->setWantsLayer(true);
    _backgroundView->layer()->setBackgroundColor(Colors::highlightBlue());
    _backgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_backgroundView);
    // Kept in a field because `updateState()` animates its constant to grow and shrink the block.
    _backgroundViewWidth = _backgroundView->widthAnchor().constraint(kLinkIconContainerWidth);

    _linkIcon = std::make_shared<kit::ImageView>();
    _linkIcon->setImage(kit::Image::named("link"));
    _linkIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_linkIcon);

    _linkLabel = plainLabel("ProximaNova-Bold", 11, Colors::highlightBlue());
    _linkLabel->setAlignment(kit::TextAlignment::center);
    _linkLabel->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    addSubview(_linkLabel);

    _copiedView = std::make_shared<kit::View>();
    _copiedView->setAlphaValue(0); // hidden before the button is first shown
    _copiedView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_copiedView);
    auto checkmark = std::make_shared<kit::ImageView>();
    checkmark->setImage(kit::Image::named("checkmark"));
    checkmark->setTranslatesAutoresizingMaskIntoConstraints(false);
    _copiedView->addSubview(checkmark);
    _copiedLabel = plainLabel("ProximaNova-Bold", 13, kit::Color::white());
    _copiedLabel->setStringValue(
        foundation::Text::uppercased(foundation::localized("Copied!", "meeting URL copied to clipboard"),
                                     foundation::Locale::current().identifier()));
    _copiedView->addSubview(_copiedLabel);

    // The icon's centre is fixed at 57 / 2 = 28.5 points from the leading edge, so it stays put
    // while the block widens behind it. The link starts 2 points after the narrow block: in a
    // button 300 points wide it runs from 59 to 298 and is cut off at the tail if longer.
    kit::LayoutConstraint::activate({
        _backgroundView->topAnchor().constraint(topAnchor()),
        _backgroundView->bottomAnchor().constraint(bottomAnchor()),
        _backgroundView->leadingAnchor().constraint(leadingAnchor()),
        _backgroundViewWidth,
        _linkIcon->centerXAnchor().constraint(leadingAnchor(), kLinkIconContainerWidth / 2),
        _linkIcon->centerYAnchor().constraint(centerYAnchor()),
        _linkLabel->centerYAnchor().constraint(centerYAnchor()),
        _linkLabel->leadingAnchor().constraint(leadingAnchor(), kLinkIconContainerWidth + 2),
        _linkLabel->trailingAnchor().constraint(trailingAnchor(), -2),
        _copiedView->centerXAnchor().constraint(centerXAnchor()),
        _copiedView->centerYAnchor().constraint(centerYAnchor()),
        checkmark->leadingAnchor().constraint(_copiedView->leadingAnchor()),
        checkmark->centerYAnchor().constraint(_copiedView->centerYAnchor()),
        _copiedLabel->topAnchor().constraint(_copiedView->topAnchor()),
        _copiedLabel->bottomAnchor().constraint(_copiedView->bottomAnchor()),
        _copiedLabel->leadingAnchor().constraint(checkmark->trailingAnchor(), 8),
        _copiedLabel->trailingAnchor().constraint(_copiedView->trailingAnchor()),
    });

    // `shared_from_this()` needs an existing shared owner, so `customize()` cannot be called from
    // a constructor. The weak pointer keeps the callbacks from holding the button alive.
    std::weak_ptr<CopyLinkButton> weak = std::static_pointer_cast<CopyLinkButton>(shared_from_this());
    auto refresh = [weak] {
        if (auto self = weak.lock())
            self->updateState();
    };
    copied->onChange(_lifetime, refresh);
    hover()->onChange(_lifetime, refresh);
    // The callbacks cover later changes; this call sets the first look.
    updateState();
}

void CopyLinkButton::updateBorder()
{
    // The base goes first so that the width of 2 set below is the one that remains.
    SimpleButton::updateBorder();
    if (const auto& buttonLayer = layer())
        buttonLayer->setBorderWidth(2);
}

void CopyLinkButton::configureLinkLabel(const std::string& link)
{
    _linkLabel->setStringValue(link);
    // Needed for the accessibility label, which is copied from the link text and would otherwise
    // keep the previous link.
    updateState();
}

// `copied` outranks hover: it decides the colour and which content is visible, while hover alone
// only widens the block and whitens the link. Safe to repeat, as it depends on current values
// only.
void CopyLinkButton::updateState()
{
    // Until `customize()` has built the subviews there is nothing to refresh.
    if (!_backgroundView)
        return;
    const bool isCopied = copied->value();
    const bool hovering = hover()->value();
    const auto& colour = isCopied ? Colors::highlightGreen() : Colors::highlightBlue();
    borderColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(colour));
    _backgroundView->layer()->setBackgroundColor(colour);
    _linkIcon->animator().setAlphaValue(isCopied ? 0 : 1);
    _linkLabel->animator().setAlphaValue(isCopied ? 0 : 1);
    _copiedView->animator().setAlphaValue(isCopied ? 1 : 0);
    // With a width of 300 the block goes from 57 to 300 when hovered or copied, and back to 57
    // when neither holds. The width is read at each refresh.
    _backgroundViewWidth->animator().setConstant(isCopied || hovering ? bounds().width()
                                                                      : kLinkIconContainerWidth);
    // While copied, the link is faded out, so its colour is left alone; the refresh that ends the
    // copied state sets it again.
    if (!isCopied)
        _linkLabel->setTextColor(hovering ? kit::Color::white() : Colors::highlightBlue());
    // Read as what it shows: the link, or the copied text.
    accessibilityLabel->connect(
        std::optional(isCopied ? _copiedLabel->stringValue() : _linkLabel->stringValue()));
}

} // namespace app
