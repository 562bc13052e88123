/*
 * Builds the views of a join-mode menu in code and registers them under nib names, so that the
 * menu can instantiate them like loaded nibs. A row gets its subviews and constraints first, then
 * `awakeFromNib`, and only then its mode, texts and delegate from the menu. Pointer events swap
 * the highlight and the divider, while a click and an accessibility press both end in `choose`,
 * which reports the mode to the delegate. The title view has just a label and handles no events.
 */
#include "app/joinui/SecondaryJoinModesListItem.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Rows and title share the width of 280, so the menu's entries line up.
constexpr kit::Size kRowSize{280, 64};
constexpr kit::Size kTitleSize{280, 36};
constexpr kit::CGFloat kIconSize = 32;
constexpr kit::CGFloat kSecondaryLineHeight = 14;

// Autoresizing is turned off because the views made here are placed by constraints alone; a mask
// translated into constraints would conflict with them.
std::shared_ptr<kit::View> plainView()
{
    auto view = std::make_shared<kit::View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

} // namespace

void SecondaryJoinModesListItem::registerNib()
{
    const std::string name(NibName);
    // The name is registered once; later calls from other menus keep the first factory.
    if (kit::Nib::isRegistered(name))
        return;
    // The factory captures nothing and makes a new row with its own subviews on every run, so rows
    // never share views.
    kit::Nib::registerNib(name, [](kit::Responder*) {
        auto row = std::make_shared<SecondaryJoinModesListItem>(kit::Rect{{0, 0}, kRowSize});
        row->background = plainView();
        // The layer has to be requested first, since the next line dereferences it to set the
        // colour.
        row->background->setWantsLayer(true);
        row->background->layer()->setBackgroundColor(Colors::veryLightMutedGrey());
        row->topDividerLine = plainView();
        row->topDividerLine->setWantsLayer(true);
        row->topDividerLine->layer()->setBackgroundColor(Colors::lightMutedGrey());
        row->icon = std::make_shared<kit::ImageView>();
        row->icon->setTranslatesAutoresizingMaskIntoConstraints(false);
        row->primaryDescription = kit::TextField::labelWithString(std::string());
        row->primaryDescription->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
        row->primaryDescription->setTextColor(Colors::darkKnight());
        row->secondaryDescription = kit::TextField::labelWithString(std::string());
        row->secondaryDescription->setMaximumNumberOfLines(2);
        // The order matters: later subviews lie above earlier ones, so the background comes first
        // and stays beneath the divider, icon and texts.
        for (const std::shared_ptr<kit::View>& view :
             {row->background, row->topDividerLine, std::shared_ptr<kit::View>(row->icon),
              std::shared_ptr<kit::View>(row->primaryDescription),
              std::shared_ptr<kit::View>(row->secondaryDescription)}) {
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            row->addSubview(view);
        }
        // Activated after the subviews are added, because a constraint between two views needs
        // them in one hierarchy. Across the 280 points, the icon spans 16 to 48, both texts start
        // at 62 (48 + 14), and the secondary text ends at 268 at the latest. The icon is centred
        // in the height of 64, from 16 to 48.
        kit::LayoutConstraint::activate({
            row->widthAnchor().constraint(kRowSize.width),
            row->heightAnchor().constraint(kRowSize.height),
            row->background->leadingAnchor().constraint(row->leadingAnchor()),
            row->background->trailingAnchor().constraint(row->trailingAnchor()),
            row->background->topAnchor().constraint(row->topAnchor()),
            row->background->bottomAnchor().constraint(row->bottomAnchor()),
            row->topDividerLine->leadingAnchor().constraint(row->leadingAnchor(), 16),
            row->topDividerLine->trailingAnchor().constraint(row->trailingAnchor(), -16),
            row->topDividerLine->topAnchor().constraint(row->topAnchor()),
            row->topDividerLine->heightAnchor().constraint(1),
            row->icon->leadingAnchor().constraint(row->leadingAnchor(), 16),
            row->icon->centerYAnchor().constraint(row->centerYAnchor()),
            row->icon->widthAnchor().constraint(kIconSize),
            row->icon->heightAnchor().constraint(kIconSize),
            row->primaryDescription->leadingAnchor().constraint(row->icon->trailingAnchor(), 14),
            row->primaryDescription->topAnchor().constraint(row->topAnchor(), 12),
            row->secondaryDescription->leadingAnchor().constraint(row->primaryDescription->leadingAnchor()),
            row->secondaryDescription->topAnchor().constraint(row->primaryDescription->bottomAnchor(), 2),
            row->secondaryDescription->trailingAnchor().constraintLessThanOrEqual(row->trailingAnchor(), -12),
        });
        // Called by hand, as no real nib loader does it here, and only now that the outlets are
        // set: it dereferences `background`.
        row->awakeFromNib();
        return std::vector<std::shared_ptr<kit::Responder>>{row};
    });
}

SecondaryJoinModesListItem::SecondaryJoinModesListItem(const kit::Rect& frame)
    : kit::View(frame)
{
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

void SecondaryJoinModesListItem::awakeFromNib()
{
    background->setWantsLayer(true);
    background->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The highlight starts hidden and the divider visible, the same state `mouseExited` restores.
    background->setHidden(true);
    // `shared_from_this` needs a `shared_ptr` that already owns the row, so this step cannot move
    // into the constructor. `trackingInVisibleRect` ties the area to the visible part of the row
    // instead of the bounds passed here, and `trackingActiveAlways` reports the pointer whether or
    // not the window is key.
    addTrackingArea(std::make_shared<kit::TrackingArea>(
        bounds(), kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        std::static_pointer_cast<kit::Responder>(shared_from_this())));
    setAccessibilityRole(kit::AccessibilityRole::menuItem);
}

void SecondaryJoinModesListItem::setPrimaryText(std::string text)
{
    _primaryText = std::move(text);
    primaryDescription->setStringValue(_primaryText);
    // The row is announced by its primary text alone; the secondary text is not part of the label.
    setAccessibilityLabel(_primaryText);
}

void SecondaryJoinModesListItem::setSecondaryText(std::string text)
{
    _secondaryText = std::move(text);
    // The label got no font or colour when the row was built, so each new text brings its own. The
    // line height is capped at 14, which keeps two lines within 28 points.
    kit::TextAttributes attributes;
    kit::ParagraphStyle style;
    style.maximumLineHeight = kSecondaryLineHeight;
    attributes.paragraphStyle = style;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 12);
    attributes.foregroundColor = Colors::koala();
    secondaryDescription->setAttributedStringValue(kit::AttributedString(_secondaryText, attributes));
}

void SecondaryJoinModesListItem::setIconImage(std::shared_ptr<kit::Image> image)
{
    icon->setImage(std::move(image));
}

void SecondaryJoinModesListItem::resetCursorRects()
{
    addCursorRect(bounds(), kit::Cursor::pointingHand());
}

void SecondaryJoinModesListItem::mouseEntered(const kit::Event&)
{
    // The highlight fills the whole row up to its top edge, where the divider would otherwise
    // still be drawn over it.
    background->setHidden(false);
    topDividerLine->setHidden(true);
}

void SecondaryJoinModesListItem::mouseExited(const kit::Event&)
{
    background->setHidden(true);
    topDividerLine->setHidden(false);
}

void SecondaryJoinModesListItem::mouseDown(const kit::Event& event)
{
    // The highlight goes before the delegate is told, since the delegate may close the menu and
    // the row may then get no exit event of its own.
    mouseExited(event);
    choose();
}

bool SecondaryJoinModesListItem::accessibilityPerformPress()
{
    // An empty event will do, because `mouseExited` ignores its argument.
    mouseExited(kit::Event());
    choose();
    // Reports the press as handled even if `choose` found no delegate or no mode.
    return true;
}

void SecondaryJoinModesListItem::choose()
{
    // The locked pointer keeps the delegate alive during the call. If the delegate is gone or the
    // row has no mode yet, a press does nothing. `joinMode` is the row's optional member here,
    // which hides the free function of that name.
    auto target = delegate.lock();
    if (target && joinMode)
        target->selected(*joinMode);
}

void SecondaryJoinModesListTitle::registerNib()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    // No `awakeFromNib` step is needed, as the title has no outlets, highlight or tracking area.
    kit::Nib::registerNib(name, [](kit::Responder*) {
        auto title = std::make_shared<SecondaryJoinModesListTitle>(kit::Rect{{0, 0}, kTitleSize});
        auto label = kit::TextField::labelWithString(
            foundation::localized("MORE JOIN OPTIONS", "join mode menu - title row"));
        label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
        label->setTextColor(Colors::koala());
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        title->addSubview(label);
        // Sets the heading's left edge at 16, in line with the icons of the rows below.
        kit::LayoutConstraint::activate({
            title->widthAnchor().constraint(kTitleSize.width),
            title->heightAnchor().constraint(kTitleSize.height),
            label->leadingAnchor().constraint(title->leadingAnchor(), 16),
            label->centerYAnchor().constraint(title->centerYAnchor()),
        });
        return std::vector<std::shared_ptr<kit::Responder>>{title};
    });
}

SecondaryJoinModesListTitle::SecondaryJoinModesListTitle(const kit::Rect& frame)
    : kit::View(frame)
{
}

} // namespace app
