/*
 * Builds a button whose fill, title colour and alert dot follow two properties, `selected` and
 * `alertViewVisible`. customize() connects the inherited title to nothing and draws its own label
 * and dot inside a container instead. The fill is derived from `selected`, while updater callbacks
 * recolour the title and show or hide the dot. The title string is kept so that a change of
 * selection can redraw it.
 */
#include "app/ui/controls/FilterButton.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

std::shared_ptr<FilterButton> FilterButton::create(const kit::Rect& frame)
{
    return make<FilterButton>(frame);
}

void FilterButton::setAttributedTitleLabel(const std::string& title, kit::Color textColor)
{
    // The colour is part of the attributed string, so the selection callback has to rebuild the
    // whole string and needs the plain title for that.
    _title = title;
    kit::ParagraphStyle paragraph;
    paragraph.alignment = kit::TextAlignment::center;
    paragraph.lineBreakMode = kit::LineBreakMode::byTruncatingTail;
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Semibold", 10);
    attributes.paragraphStyle = paragraph;
    attributes.foregroundColor = textColor;
    attributes.backgroundColor = kit::Color::clear();
    attributes.kern = 0.8;
    // The label is created in customize(), which must have run before a title is set.
    _titleLabel->setAttributedStringValue(kit::AttributedString(title, attributes));
}

void FilterButton::customize()
{
    RoundedCornerButton::customize();
    cornerRadius = CornerRadius::manual(24);
    text->connect(std::optional<std::string>());
    // The same colour goes to all button states, so only `selected` changes the fill.
    backgroundColor->connect(talvo::derive(selected, [](bool isSelected) {
        return ButtonStateSet<std::optional<kit::Color>>::all(
            isSelected ? Colors::highlightBlue() : kit::Color::fromBytes(229, 232, 236));
    }));

    auto container = std::make_shared<kit::View>();
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    container->setWantsLayer(true);
    container->setShadow(kit::Shadow{});
    addSubview(container);

    _titleLabel = kit::TextField::labelWithString("");
    _titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _titleLabel->setDrawsBackground(false);
    _titleLabel->setBordered(false);
    _titleLabel->setEditable(false);
    container->addSubview(_titleLabel);

    _alertView = std::make_shared<kit::ImageView>();
    _alertView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _alertView->setImage(kit::Image::named("pulse_new_meesage"));
    _alertView->setAccessibilityLabel(foundation::localized("Unread messages", ""));
    container->addSubview(_alertView);

    // Both callbacks dereference the label and the dot, so they are registered after those exist.
    // They capture a bare `this`; the updater is the last member declared and is therefore
    // destroyed before the title and the views they use. A transition also replaces whatever
    // colour the owner last passed with the title.
    _filterUpdater.onTransition(selected, [this](const std::optional<bool>&, bool isSelected) {
        setAttributedTitleLabel(_title, isSelected ? kit::Color::white() : Colors::fiftyShadesDarker());
    });
    _filterUpdater.keepUpToDate({alertViewVisible},
                                [this] { _alertView->setHidden(!alertViewVisible->value()); });

    // The dot and its gap put 8 + 2 = 10 points before the title, so moving the container 5 to the
    // left centres the title itself. With a title 50 wide the container is 60 wide and runs from
    // 35 left of the centre to 25 right of it, and the title from 25 left to 25 right. Changing
    // the dot's size or gap means changing the -5 too.
    kit::LayoutConstraint::activate({
        container->centerXAnchor().constraint(centerXAnchor(), -5),
        container->centerYAnchor().constraint(centerYAnchor()),
        container->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor(), 2),
        container->trailingAnchor().constraintLessThanOrEqual(trailingAnchor(), -2),
        _alertView->centerYAnchor().constraint(_titleLabel->centerYAnchor()),
        _alertView->heightAnchor().constraint(8),
    });
    const kit::VisualFormatViews views{{"alert", _alertView}, {"label", _titleLabel}};
    container->addConstraints(kit::constraintsWithVisualFormat("H:|-0-[alert(8)]-2-[label]-0-|", {}, views));
    // The label alone gives the container its height; the dot is only centred on it.
    container->addConstraints(kit::constraintsWithVisualFormat("V:|-0-[label]-0-|", {}, views));
}

} // namespace app
